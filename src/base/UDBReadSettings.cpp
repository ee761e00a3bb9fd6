/*
 * Reads the rows fetched per round trip from config.ini, with [Unload] as a second source. Any
 * warning about a rejected value is kept for the run's log; Load resets both the value and the
 * warning.
 */
#include "base/UDBReadSettings.h"

#include "platform/UIniFile.h"

namespace {
constexpr int kDefaultReadBuffer = 50;
}

int TDBReadSettings::FReadBuffer = kDefaultReadBuffer;
QString TDBReadSettings::FWarning;

namespace {
// The section's value; a text that is no number reads as the default and leaves a warning.
int ReadValue(const TIniFile& config, const QString& section, QString& warning) {
    const QString text = config.ReadString(section, QStringLiteral("ReadBuffer")).trimmed();
    if (text.isEmpty()) return kDefaultReadBuffer;
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (ok && TDBReadSettings::Clamp(value) == value) return value;
    if (!warning.isEmpty()) warning += u' ';
    warning += QStringLiteral("config.ini: [%1] ReadBuffer=%2 is not a number from 1 to 65535; %3 is used.")
                  .arg(section, text)
                  .arg(kDefaultReadBuffer);
    // An out-of-range number is kept as read: for example 0 stays 0, and EffectiveReadBuffer later
    // turns it into 50. Only text that is not a number becomes the default here.
    return ok ? value : kDefaultReadBuffer;
}
}  // namespace

void TDBReadSettings::Load(const TIniFile& config) {
    FWarning.clear();
    QString warning;
    int value = ReadValue(config, QStringLiteral("DBRead"), warning);
    // A [DBRead] result of exactly 50, whether written, defaulted or replacing bad text, lets
    // [Unload] replace it. A warning from [DBRead] stays and is joined by a space to any warning
    // from [Unload].
    if (value == kDefaultReadBuffer) value = ReadValue(config, QStringLiteral("Unload"), warning);
    FReadBuffer = value;
    FWarning = warning;
}

QString TDBReadSettings::Warning() { return FWarning; }

int TDBReadSettings::ReadBuffer() { return FReadBuffer; }

int TDBReadSettings::EffectiveReadBuffer() { return Clamp(FReadBuffer); }

int TDBReadSettings::Clamp(int readBuffer) {
    return (readBuffer <= 0 || readBuffer > 65535) ? kDefaultReadBuffer : readBuffer;
}
