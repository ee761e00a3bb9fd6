#pragma once

#include "session/UDataConvertModel.h"

struct TDestTableSettings;

// The destination table of a one-table destination and how it is loaded: a copy of the
// schema, the table, the load type ("Append", "Replace", "Update", "Upsert",
// "Struct Only"), the update key, and the SQL file (with its encoding) that receives the
// statements instead of the database when named.
class TDestTableOptions : public TDataConvertModel {
public:
    // Writes its keys; the mapped fields already in the file stay as they are.
    void Save(const QString& fileName, const QString& section) override;
    void Load(const QString& fileName, const QString& section) override;
    // The five texts after the schema.
    bool Equals(const TDataConvertModel& other) const override;

    void ToSettings(TDestTableSettings& settings) const;
    void FromSettings(const TDestTableSettings& settings);

    QString DestSchema;
    QString DestTable;
    QString LoadType;
    QString UpdateKey;
    QString SaveToSqlFile;
    QString SqlToSqlEncoding;
};
