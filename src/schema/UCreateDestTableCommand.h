#pragma once

#include "platform/UNameValueList.h"
#include "schema/UTableInfoMapper.h"

#include <QString>
#include <memory>

class TSqlExecutor;
class TTableCreator;

// Creates a missing destination table without a dialog, before its rows are loaded, and its
// indexes afterwards. Errors of the reader, the mapper and the statements pass to the caller.
class TCreateDestTableCommand {
public:
    // The executor of the destination side (not owned); destDBType chooses the table creator;
    // the reader gives source table descriptions. Throws when no creator exists for the type.
    TCreateDestTableCommand(TSqlExecutor* executor, const QString& destDBType, TTableInfoReader sourceReader);
    ~TCreateDestTableCommand();

    // Creates the destination table from the source table's description with translated types
    // and keeps its index statements for CreateIndexes. Returns the table name as passed.
    QString CreateFromSourceTable(const QString& sourceType, const QString& sourceSchema, const QString& destTable,
                                  const QString& destSchema, const QString& destType, const QString& sourceTable);
    // Creates a table of the given columns (name = type; a line without "=" or with an empty type
    // gets the creator's default type), with normalized names, no key and no index. Returns the
    // normalized table name.
    QString CreateFromFieldList(const QString& destSchema, const QString& destTable, const TNameValueList& fields);
    // The index statements kept by the last CreateFromSourceTable.
    void CreateIndexes();
    // Names follow the limit of the destination server of this version text (Oracle: 30 or
    // 128 bytes).
    void SetServerVersion(const QString& versionText);

    TTableCreator& Creator() { return *FCreator; }

private:
    TTableInfoReader FSourceReader;
    std::unique_ptr<TTableCreator> FCreator;
};
