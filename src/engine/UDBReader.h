#pragma once

#include "engine/UDataReader.h"

#include <QStringList>

// A reader over a statement of a database: a table ("Table") or a query ("Query").
class TDBReader : public TDataReader {
public:
    QString StoreType;  // "Table" or "Query"
    QString SQL;
    QString SchemaName;
    QString TableName;

    std::int64_t GetRecordCount() const override { return FRecordCount; }
    int GetFieldCount() const override { return int(FFieldNames.size()); }
    // "From Table: schema.table", or "From Query: " + the statement (long ones shortened).
    QString GetDescription() const override;
    // <documents>/Tarnlight/<table>_bad.csv; the table name cannot lead out of that folder.
    QString GetBadFileName() const override;
    virtual void SetFetchRows(int rows) = 0;
    virtual int GetFetchRows() const = 0;

    // A table name made safe as a file name: path separators, "..", control characters and
    // characters no file system takes become "_".
    static QString SafeFileName(const QString& name);

protected:
    std::int64_t FRecordCount = 0;
    QStringList FFieldNames;
};
