#pragma once

#include <QString>

class TIniFile;

// The table of a table source: SourceSchema, ShowViews, SourceTable (older files: Schema,
// Table).
struct TSourceTableSettings {
    QString SourceSchema;
    bool ShowViews = false;
    QString SourceTable;

    void Save(TIniFile& ini, const QString& section) const;
    // defaultSchema is used when neither SourceSchema nor Schema names one.
    static TSourceTableSettings Load(const TIniFile& ini, const QString& section, const QString& defaultSchema);

    bool operator==(const TSourceTableSettings& other) const = default;
};
