/*
 * Keeps the run settings in one INI section. Save writes through a buffered file that reaches the
 * disk only at UpdateFile, and Load reads the values back with their defaults. Equals compares all
 * four fields.
 */
#include "session/UConvertMiscOptions.h"

#include "platform/UIniFile.h"
#include "session/USessionValueCodec.h"

#include <algorithm>
#include <utility>

void TConvertMiscOptions::Save(const QString& fileName, const QString& section) {
    TIniFile ini(fileName, TIniFile::Buffered);
    ini.WriteInteger(section, QStringLiteral("ErrorsToAllow"), ErrorsToAllow);
    TSessionValueCodec::WriteText(ini, section, QStringLiteral("LogFile"), LogFile);
    // Written only when set, so that a session that never had them is saved as before.
    for (const auto& [key, value] : {std::pair{QStringLiteral("StatementTimeout"), StatementTimeout},
                                     std::pair{QStringLiteral("LockTimeout"), LockTimeout}}) {
        // A timeout of zero or below removes the key instead of writing it.
        if (value > 0)
            ini.WriteInteger(section, key, value);
        else
            ini.DeleteKey(section, key);
    }
    ini.UpdateFile();
}

void TConvertMiscOptions::Load(const QString& fileName, const QString& section) {
    const TIniFile ini(fileName);
    // 50 when the key is missing.
    ErrorsToAllow = ini.ReadInteger(section, QStringLiteral("ErrorsToAllow"), 50);
    LogFile = ini.ReadString(section, QStringLiteral("LogFile"));
    // Negative values read as 0, meaning no limit, which matches what Save leaves out.
    StatementTimeout = std::max(ini.ReadInteger(section, QStringLiteral("StatementTimeout"), 0), 0);
    LockTimeout = std::max(ini.ReadInteger(section, QStringLiteral("LockTimeout"), 0), 0);
}

bool TConvertMiscOptions::Equals(const TDataConvertModel& other) const {
    const auto* o = dynamic_cast<const TConvertMiscOptions*>(&other);
    return o && ErrorsToAllow == o->ErrorsToAllow && LogFile == o->LogFile && StatementTimeout == o->StatementTimeout &&
           LockTimeout == o->LockTimeout;
}
