#include "base/UDBReadSettings.h"

#include "platform/UIniFile.h"

namespace {
constexpr int kDefaultReadBuffer = 50;
}

int TDBReadSettings::FReadBuffer = kDefaultReadBuffer;

void TDBReadSettings::Load(const TIniFile& config) {
    int value = config.ReadInteger(QStringLiteral("DBRead"), QStringLiteral("ReadBuffer"), kDefaultReadBuffer);
    if (value == kDefaultReadBuffer)
        value = config.ReadInteger(QStringLiteral("Unload"), QStringLiteral("ReadBuffer"), kDefaultReadBuffer);
    FReadBuffer = value;
}

int TDBReadSettings::ReadBuffer() { return FReadBuffer; }

int TDBReadSettings::EffectiveReadBuffer() { return Clamp(FReadBuffer); }

int TDBReadSettings::Clamp(int readBuffer) {
    return (readBuffer <= 0 || readBuffer > 65535) ? kDefaultReadBuffer : readBuffer;
}
