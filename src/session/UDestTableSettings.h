#pragma once

#include <QList>
#include <QString>

class TIniFile;

// One mapped destination field as stored in DestFields: name;database type;format;NULLIF.
struct TDestFieldEntry {
    QString Name;
    QString DBType;
    QString Format;
    QString NullIf;

    bool operator==(const TDestFieldEntry& other) const = default;
};

// The one destination table of the one-table kinds: DestSchema, DestTable, LoadType,
// UpdateKey, SaveToSqlFile, SqlToSqlEncoding and DestFields (older files: Schema, Table,
// Fields).
//
// LoadType is stored as a number: 0 "Append", 1 "Replace", 2 "Update", 3 "Upsert",
// 4 "Struct Only"; an empty load type is stored as an empty value and reads back empty, a
// missing key reads as "Append"; the names themselves are read too, and any other value is
// refused, naming it. UpdateKey is written for "Update" and "Upsert" only, so an
// older key stays in the file otherwise.
struct TDestTableSettings {
    QString DestSchema;
    QString DestTable;
    QString LoadType;
    QString UpdateKey;
    QString SaveToSqlFile;
    QString SqlToSqlEncoding;
    QList<TDestFieldEntry> Fields;

    // Throws Exception, before anything is written, when a field part holds ";" or "|".
    void Save(TIniFile& ini, const QString& section) const;
    // Throws "TTableDestOptions.LoadFromFile, Parse Fields Error." for a field entry of
    // fewer than three parts.
    static TDestTableSettings Load(const TIniFile& ini, const QString& section, const QString& defaultSchema);
    // The load type a stored LoadType value stands for; raises for an unknown one.
    static QString LoadTypeOf(const QString& value);

    bool operator==(const TDestTableSettings& other) const = default;
};
