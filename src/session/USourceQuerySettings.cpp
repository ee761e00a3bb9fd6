/*
 * Stores the query under the Sql key, encoded by the session value codec so its line breaks
 * survive, decodes it on load, and compares queries with blanks at either end ignored.
 */
#include "session/USourceQuerySettings.h"

#include "platform/UIniFile.h"
#include "session/USessionValueCodec.h"

void TSourceQuerySettings::Save(TIniFile& ini, const QString& section) const {
    TSessionValueCodec::WriteText(ini, section, QStringLiteral("Sql"), TSessionValueCodec::EncodeQuery(Sql));
}

TSourceQuerySettings TSourceQuerySettings::Load(const TIniFile& ini, const QString& section) {
    return {TSessionValueCodec::DecodeQuery(ini.ReadString(section, QStringLiteral("Sql")))};
}

bool TSourceQuerySettings::operator==(const TSourceQuerySettings& other) const {
    return Sql.trimmed() == other.Sql.trimmed();
}
