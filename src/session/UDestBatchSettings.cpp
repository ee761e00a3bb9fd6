#include "session/UDestBatchSettings.h"

#include "platform/UException.h"
#include "platform/UIniFile.h"
#include "session/USessionValueCodec.h"

void TDestBatchSettings::Save(TIniFile& ini, const QString& section) const {
    TSessionValueCodec::WriteText(ini, section, QStringLiteral("DestSchema"), DestSchema);
    TSessionValueCodec::WriteText(ini, section, QStringLiteral("LoadType"), LoadType);
}

TDestBatchSettings TDestBatchSettings::Load(const TIniFile& ini, const QString& section,
                                            const QString& defaultSchema) {
    TDestBatchSettings settings;
    settings.DestSchema = ini.ReadString(section, QStringLiteral("DestSchema"));
    if (settings.DestSchema.isEmpty()) settings.DestSchema = ini.ReadString(section, QStringLiteral("Schema"));
    if (settings.DestSchema.isEmpty()) settings.DestSchema = defaultSchema;
    settings.LoadType = LoadTypeOf(ini.ReadString(section, QStringLiteral("LoadType")));
    return settings;
}

QString TDestBatchSettings::LoadTypeOf(const QString& value) {
    const QString text = value.trimmed();
    if (text.isEmpty()) return {};
    // The older numeric form of this kind: "0" is Replace and "1" Append (not the numbers of
    // the one-table kinds).
    if (text == u"0") return QStringLiteral("Replace");
    if (text == u"1") return QStringLiteral("Append");
    for (const QString& known : {QStringLiteral("Append"), QStringLiteral("Replace"), QStringLiteral("Struct Only")})
        if (text.compare(known, Qt::CaseInsensitive) == 0) return known;
    const QString use = QStringLiteral(": use 0 (Replace), 1 (Append) or Struct Only.");
    bool number = false;
    text.toInt(&number);
    // The numbers of the one-table kinds (2 Update, 3 Upsert, 4 Struct Only) and the words
    // Update and Upsert mean nothing here: guessing would insert rows, or empty tables.
    if (number || text.compare(u"Update", Qt::CaseInsensitive) == 0 || text.compare(u"Upsert", Qt::CaseInsensitive) == 0)
        throw Exception(QStringLiteral("LoadType %1 is not available when several tables go each into a table of their own")
                            .arg(text) +
                        use);
    throw Exception(QStringLiteral("LoadType \"%1\" is not a load type").arg(text) + use);
}
