/*
 * Reads and writes the one-table destination keys of a section: schema, table, load type, update
 * key, SQL file, its encoding and the field list. Load also accepts the older keys Schema, Table
 * and Fields, and load types given as numbers or names. Save writes the load type as its index in
 * kLoadTypes and the fields as one bar-separated text.
 */
#include "session/UDestTableSettings.h"

#include "platform/UException.h"
#include "platform/UIniFile.h"
#include "session/USessionValueCodec.h"

namespace {
// The index is the number stored in the file (Append 0 to Struct Only 4), so the order decides how
// existing files read.
const QStringList kLoadTypes = {QStringLiteral("Append"), QStringLiteral("Replace"), QStringLiteral("Update"),
                                QStringLiteral("Upsert"), QStringLiteral("Struct Only")};

// Each field is joined from name, database type, format and NULLIF, with labels for JoinEntry's
// messages; entries are then joined with "|".
QString FormatFields(const QList<TDestFieldEntry>& fields) {
    QStringList entries;
    for (const TDestFieldEntry& field : fields) {
        const QString of = QStringLiteral(" of field \"%1\"").arg(field.Name);
        entries << TSessionValueCodec::JoinEntry(
            {field.Name, field.DBType, field.Format, field.NullIf},
            {QStringLiteral("The destination field name"), QStringLiteral("The database type") + of,
             QStringLiteral("The format") + of, QStringLiteral("The NULLIF text") + of});
    }
    return entries.join(u'|');
}

QList<TDestFieldEntry> ParseFields(const QString& value) {
    // ';' wins when present; otherwise the first of ',', '#', '*' found is used, so "ID,NUMBER,,X"
    // splits on commas.
    QChar separator = u';';
    if (!value.contains(separator))
        for (QChar candidate : {u',', u'#', u'*'})
            if (value.contains(candidate)) {
                separator = candidate;
                break;
            }
    QList<TDestFieldEntry> fields;
    for (const QString& entry : TSessionValueCodec::SplitBarList(value)) {
        const QStringList parts = entry.split(separator);
        // An entry with no separator gives one part and raises. Three parts are name, type and
        // NULLIF, with an empty format. Parts beyond the fourth are ignored.
        if (parts.size() < 3) throw Exception(QStringLiteral("TTableDestOptions.LoadFromFile, Parse Fields Error."));
        if (parts.size() == 3)
            fields << TDestFieldEntry{parts[0], parts[1], QString(), parts[2]};
        else
            fields << TDestFieldEntry{parts[0], parts[1], parts[2], parts[3]};
    }
    return fields;
}
}  // namespace

void TDestTableSettings::Save(TIniFile& ini, const QString& section) const {
    const QString fields = FormatFields(Fields);
    TSessionValueCodec::WriteText(ini, section, QStringLiteral("DestSchema"), DestSchema);
    TSessionValueCodec::WriteText(ini, section, QStringLiteral("DestTable"), DestTable);
    // Empty is written as an empty value. A text outside kLoadTypes writes nothing, leaving any
    // key already there. "Upsert" is written as 3.
    if (LoadType.isEmpty())
        ini.WriteString(section, QStringLiteral("LoadType"), QString());
    else if (const qsizetype number = kLoadTypes.indexOf(LoadType); number >= 0)
        ini.WriteInteger(section, QStringLiteral("LoadType"), int(number));
    // UpdateKey is written only for Update and Upsert; otherwise any key in the file stays.
    if (LoadType == QLatin1String("Update") || LoadType == QLatin1String("Upsert"))
        TSessionValueCodec::WriteText(ini, section, QStringLiteral("UpdateKey"), UpdateKey);
    TSessionValueCodec::WriteText(ini, section, QStringLiteral("SaveToSqlFile"), SaveToSqlFile);
    TSessionValueCodec::WriteText(ini, section, QStringLiteral("SqlToSqlEncoding"), SqlToSqlEncoding);
    TSessionValueCodec::WriteText(ini, section, QStringLiteral("DestFields"), fields);
}

TDestTableSettings TDestTableSettings::Load(const TIniFile& ini, const QString& section,
                                            const QString& defaultSchema) {
    TDestTableSettings settings;
    settings.DestSchema = ini.ReadString(section, QStringLiteral("DestSchema"));
    if (settings.DestSchema.isEmpty()) settings.DestSchema = ini.ReadString(section, QStringLiteral("Schema"));
    if (settings.DestSchema.isEmpty()) settings.DestSchema = defaultSchema;
    settings.DestTable = ini.ReadString(section, QStringLiteral("DestTable"));
    if (settings.DestTable.isEmpty()) settings.DestTable = ini.ReadString(section, QStringLiteral("Table"));

    // A missing key means Append; a key that exists but is empty gives an empty load type.
    if (!ini.ValueExists(section, QStringLiteral("LoadType")))
        settings.LoadType = kLoadTypes[0];
    else
        settings.LoadType = LoadTypeOf(ini.ReadString(section, QStringLiteral("LoadType")));

    settings.UpdateKey = ini.ReadString(section, QStringLiteral("UpdateKey"));
    settings.SaveToSqlFile = ini.ReadString(section, QStringLiteral("SaveToSqlFile"));
    settings.SqlToSqlEncoding = ini.ReadString(section, QStringLiteral("SqlToSqlEncoding"));
    QString fields = ini.ReadString(section, QStringLiteral("DestFields"));
    // A DestFields of only blanks also falls back to Fields.
    if (fields.trimmed().isEmpty()) fields = ini.ReadString(section, QStringLiteral("Fields"));
    settings.Fields = ParseFields(fields);
    return settings;
}

QString TDestTableSettings::LoadTypeOf(const QString& value) {
    const QString text = value.trimmed();
    if (text.isEmpty()) return {};
    bool number = false;
    const int index = text.toInt(&number);
    // "2" gives Update. An out-of-range number such as "7" is not tried as a name and raises. "
    // upsert " gives "Upsert".
    if (number && index >= 0 && index < kLoadTypes.size()) return kLoadTypes[int(index)];
    if (!number)
        for (const QString& known : kLoadTypes)
            if (text.compare(known, Qt::CaseInsensitive) == 0) return known;
    // Read as a number, any other text would have been Append, and a mistyped Replace or
    // Update would have inserted rows silently.
    throw Exception(QStringLiteral("LoadType \"%1\" is not a load type: use 0 (Append), 1 (Replace), 2 (Update), "
                                   "3 (Upsert) or 4 (Struct Only).")
                        .arg(text));
}
