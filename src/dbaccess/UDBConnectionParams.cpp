/*
 * Keeps provider options as an ordered list of name/value pairs, each found by a linear
 * case-insensitive search in Find.
 */
#include "dbaccess/UDBConnectionParams.h"

namespace {
qsizetype Find(const QList<QPair<QString, QString>>& items, const QString& name) {
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i].first.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}
}  // namespace

QString TDBSpecificOptions::Value(const QString& name, const QString& defaultValue) const {
    const qsizetype i = Find(FItems, name);
    return i < 0 ? defaultValue : FItems[i].second;
}

bool TDBSpecificOptions::Contains(const QString& name) const { return Find(FItems, name) >= 0; }

void TDBSpecificOptions::SetValue(const QString& name, const QString& value) {
    const qsizetype i = Find(FItems, name);
    // A new name is appended; an existing one keeps its first spelling and only its value changes.
    if (i < 0)
        FItems.append({name, value});
    else
        FItems[i].second = value;
}

void TDBSpecificOptions::Remove(const QString& name) {
    const qsizetype i = Find(FItems, name);
    if (i >= 0) FItems.removeAt(i);
}

bool TDBSpecificOptions::BoolValue(const QString& name, bool defaultValue) const {
    const qsizetype i = Find(FItems, name);
    if (i < 0) return defaultValue;
    // Surrounding spaces are ignored, so " 1 " counts as true; any other text such as "yes" gives
    // false, not defaultValue.
    const QString v = FItems[i].second.trimmed();
    return v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || v == QLatin1String("1") ||
           v == QLatin1String("-1");
}
