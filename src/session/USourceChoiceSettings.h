#pragma once

#include <QString>
#include <QStringList>

class TIniFile;

// The choice of source tables of the set kinds: SourceSchema, ShowViews and SelectedItems
// (older files: Tables, then Collections, then the selected entries of TableMaps).
struct TSourceChoiceSettings {
    QString SourceSchema;
    bool ShowViews = false;
    QStringList SelectedItems;

    void Save(TIniFile& ini, const QString& section) const;
    // defaultSchema is used when the file names no SourceSchema.
    static TSourceChoiceSettings Load(const TIniFile& ini, const QString& section, const QString& defaultSchema);

    bool operator==(const TSourceChoiceSettings& other) const = default;
};
