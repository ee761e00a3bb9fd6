/*
 * Turns setting text into a bool: trimmed "true" or "false" in any case, else any integer, with
 * non-zero meaning true; other text gives the default.
 */
#include "platform/UBoolText.h"

bool BoolFromText(const QString& text, bool defaultValue) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return defaultValue;
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    bool ok = false;
    const long long value = t.toLongLong(&ok);
    return ok ? value != 0 : defaultValue;
}
