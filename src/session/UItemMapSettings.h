#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TIniFile;

// One table pair of the many-table kind; a DestName of "To Be Created" asks for a new table.
struct TItemMapEntry {
    bool Selected = false;
    QString SourceName;
    QString DestName;

    bool operator==(const TItemMapEntry& other) const = default;
};

// One source column of a fields map: selected;source column;destination field;format;flag.
struct TFieldsMapEntry {
    bool Selected = false;
    QString SourceColumn;
    QString DestField;
    QString Format;
    bool Flag = false;

    bool operator==(const TFieldsMapEntry& other) const = default;
};

// The table pairs and column mappings of the many-table kind: TableMaps (a bar list of
// entries, booleans as -1/0) and FieldsMaps (a delimited list of "source table=fields map").
// Older files separate the parts of an entry with "#" instead of ";".
struct TItemMapSettings {
    QList<TItemMapEntry> TableMaps;
    QList<QPair<QString, QString>> FieldsMaps;  // source table name, fields map text

    // Throws Exception, before anything is written, when a name holds a separator.
    void Save(TIniFile& ini, const QString& section) const;
    static TItemMapSettings Load(const TIniFile& ini, const QString& section);
    bool operator==(const TItemMapSettings& other) const = default;

    static QList<TItemMapEntry> ReadTableMaps(const TIniFile& ini, const QString& section);
    // The source tables of the item list: SelectedItems, else SelectedTables, else Tables.
    static QStringList ReadSourceItems(const TIniFile& ini, const QString& section);

    // Throws Exception when a part holds ";" or "|".
    static QString FormatFieldsMap(const QList<TFieldsMapEntry>& entries);
    // The flag and the format may be missing (older files). Throws Exception for an entry
    // of fewer than three parts or whose selected part is no boolean text.
    static QList<TFieldsMapEntry> ParseFieldsMap(const QString& text);
};
