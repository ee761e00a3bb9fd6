#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TIniFile;

// The column choice every source stores: Columns (1-based positions in selection order),
// SelectedColumnNames and MapColumns.
struct TSourceColumnsSettings {
    QList<int> Positions;  // 0-based
    QStringList Names;
    bool MapColumns = false;
    // The names came from the older UnloadFields key and are the source query's column list.
    bool NamesFromUnloadFields = false;

    void Save(TIniFile& ini, const QString& section) const;
    // A table source of an "Unload" section without SelectedColumnNames falls back to the
    // older SelectedFields, then UnloadFields keys (comma-separated names).
    // Throws Exception when Columns holds something other than numbers.
    static TSourceColumnsSettings Load(const TIniFile& ini, const QString& section, bool tableSource);

    bool operator==(const TSourceColumnsSettings& other) const;
};
