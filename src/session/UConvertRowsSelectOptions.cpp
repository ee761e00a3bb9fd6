#include "session/UConvertRowsSelectOptions.h"

#include "platform/UIniFile.h"
#include "session/USessionValueCodec.h"

bool TConvertRowsSelectOptions::IsPart() const {
    return LoadRowsType.compare(QLatin1String("part"), Qt::CaseInsensitive) == 0;
}

void TConvertRowsSelectOptions::Save(const QString& fileName, const QString& section) {
    TIniFile ini(fileName, TIniFile::Buffered);
    TSessionValueCodec::WriteText(ini, section, QStringLiteral("LoadRowsType"), LoadRowsType);
    ini.WriteInteger(section, QStringLiteral("LoadRows"), LoadRows);
    ini.WriteInteger(section, QStringLiteral("SkipRows"), SkipRows);
    ini.UpdateFile();
}

void TConvertRowsSelectOptions::Load(const QString& fileName, const QString& section) {
    const TIniFile ini(fileName);
    LoadRowsType = ini.ReadString(section, QStringLiteral("LoadRowsType"));
    LoadRows = ini.ReadInteger(section, QStringLiteral("LoadRows"), 0);
    SkipRows = ini.ReadInteger(section, QStringLiteral("SkipRows"), 0);
}

bool TConvertRowsSelectOptions::Equals(const TDataConvertModel& other) const {
    const auto* o = dynamic_cast<const TConvertRowsSelectOptions*>(&other);
    return o && LoadRowsType == o->LoadRowsType && LoadRows == o->LoadRows && SkipRows == o->SkipRows;
}
