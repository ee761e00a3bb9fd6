#include "session/UConvertMiscOptions.h"

#include "platform/UIniFile.h"
#include "session/USessionValueCodec.h"

void TConvertMiscOptions::Save(const QString& fileName, const QString& section) {
    TIniFile ini(fileName, TIniFile::Buffered);
    ini.WriteInteger(section, QStringLiteral("ErrorsToAllow"), ErrorsToAllow);
    TSessionValueCodec::WriteText(ini, section, QStringLiteral("LogFile"), LogFile);
    ini.UpdateFile();
}

void TConvertMiscOptions::Load(const QString& fileName, const QString& section) {
    const TIniFile ini(fileName);
    ErrorsToAllow = ini.ReadInteger(section, QStringLiteral("ErrorsToAllow"), 50);
    LogFile = ini.ReadString(section, QStringLiteral("LogFile"));
}

bool TConvertMiscOptions::Equals(const TDataConvertModel& other) const {
    const auto* o = dynamic_cast<const TConvertMiscOptions*>(&other);
    return o && ErrorsToAllow == o->ErrorsToAllow && LogFile == o->LogFile;
}
