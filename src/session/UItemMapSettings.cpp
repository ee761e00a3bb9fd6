/*
 * Reads and writes the TableMaps and FieldsMaps keys of a section, and formats and parses the
 * per-table fields map text. Entries join their parts with ";" and each other with "|"; FieldsMaps
 * items are "source table=map" pairs. On reading, text without any ";" has each "#" turned into
 * ";", so older files parse the same way. Save checks every entry and name before writing either
 * key.
 */
#include "session/UItemMapSettings.h"

#include "platform/UException.h"
#include "platform/UIniFile.h"
#include "session/USessionValueCodec.h"

namespace {
// Older files joined the parts with "#"; they never hold a ";".
QString NormalizeEntryList(const QString& text) {
    // Text holding any ";" is left as it is, so a "#" inside a name survives; e.g. "-1#A#B"
    // becomes "-1;A;B".
    return text.contains(u';') ? text : QString(text).replace(u'#', u';');
}
}  // namespace

void TItemMapSettings::Save(TIniFile& ini, const QString& section) const {
    QStringList maps;
    for (const TItemMapEntry& entry : TableMaps)
        maps << TSessionValueCodec::JoinEntry(
            {TSessionValueCodec::BoolText(entry.Selected), entry.SourceName, entry.DestName},
            {QString(), QStringLiteral("The source table name"), QStringLiteral("The destination table name")});
    QStringList fields;
    for (const auto& [name, map] : FieldsMaps) {
        // Load splits each item at its first "=", so a name holding one would read back cut short.
        if (name.contains(u'='))
            throw Exception(QStringLiteral("The source table name \"%1\" holds \"=\", which a session file cannot "
                                           "store. Please rename it or leave that character out.")
                                .arg(name));
        fields << name + u'=' + map;
    }
    // Both keys are written only after every entry passed its checks, so a refused entry leaves
    // the section as it was.
    TSessionValueCodec::WriteText(ini, section, QStringLiteral("TableMaps"), maps.join(u'|'));
    TSessionValueCodec::WriteText(ini, section, QStringLiteral("FieldsMaps"), TSessionValueCodec::ToCommaText(fields, QStringLiteral("FieldsMaps")));
}

TItemMapSettings TItemMapSettings::Load(const TIniFile& ini, const QString& section) {
    TItemMapSettings settings;
    settings.TableMaps = ReadTableMaps(ini, section);
    for (const QString& item :
         TSessionValueCodec::FromCommaText(ini.ReadString(section, QStringLiteral("FieldsMaps")), QStringLiteral("FieldsMaps"))) {
        // Splitting at the first "=" keeps any "=" in the map text; an item without "=" becomes a
        // table with an empty map.
        const qsizetype eq = item.indexOf(u'=');
        if (eq < 0)
            settings.FieldsMaps.append({item, QString()});
        else
            settings.FieldsMaps.append({item.left(eq), NormalizeEntryList(item.mid(eq + 1))});
    }
    return settings;
}

QList<TItemMapEntry> TItemMapSettings::ReadTableMaps(const TIniFile& ini, const QString& section) {
    QList<TItemMapEntry> entries;
    const QString value = NormalizeEntryList(ini.ReadString(section, QStringLiteral("TableMaps")));
    for (const QString& entry : TSessionValueCodec::SplitBarList(value)) {
        // Missing parts read as empty through value(), so a short entry gives empty names instead
        // of throwing, unlike ParseFieldsMap.
        const QStringList parts = entry.split(u';');
        entries << TItemMapEntry{TSessionValueCodec::ReadBoolText(parts.value(0)), parts.value(1), parts.value(2)};
    }
    return entries;
}

QStringList TItemMapSettings::ReadSourceItems(const TIniFile& ini, const QString& section) {
    // The first key whose list is non-empty wins; e.g. with SelectedItems empty and SelectedTables
    // holding two names, those two are returned and Tables is not read.
    for (const char* key : {"SelectedItems", "SelectedTables", "Tables"}) {
        const QStringList items =
            TSessionValueCodec::FromCommaText(ini.ReadString(section, QString::fromLatin1(key)), QString::fromLatin1(key));
        if (!items.isEmpty()) return items;
    }
    return {};
}

QString TItemMapSettings::FormatFieldsMap(const QList<TFieldsMapEntry>& entries) {
    QStringList out;
    for (const TFieldsMapEntry& e : entries) {
        // The labels name the parts in a refusal; those of the destination field and the format
        // also carry the column name.
        const QString of = QStringLiteral(" of column \"%1\"").arg(e.SourceColumn);
        out << TSessionValueCodec::JoinEntry(
            {TSessionValueCodec::BoolText(e.Selected), e.SourceColumn, e.DestField, e.Format,
             TSessionValueCodec::BoolText(e.Flag)},
            {QString(), QStringLiteral("The source column name"), QStringLiteral("The destination field") + of,
             QStringLiteral("The format") + of});
    }
    return out.join(u'|');
}

QList<TFieldsMapEntry> TItemMapSettings::ParseFieldsMap(const QString& text) {
    QList<TFieldsMapEntry> entries;
    for (const QString& entry : TSessionValueCodec::SplitBarList(NormalizeEntryList(text))) {
        const QStringList parts = entry.split(u';');
        bool ok = false;
        const bool selected = TSessionValueCodec::ReadBoolText(parts.value(0), &ok);
        // Only three parts are required, and ok is false when the first part is no boolean text;
        // the format and the flag come through value(), which gives an empty part when one is
        // missing.
        if (parts.size() < 3 || !ok)
            throw Exception(QStringLiteral("Invalid fields map entry \"%1\"").arg(entry));
        entries << TFieldsMapEntry{selected, parts[1], parts[2], parts.value(3),
                                   TSessionValueCodec::ReadBoolText(parts.value(4))};
    }
    return entries;
}
