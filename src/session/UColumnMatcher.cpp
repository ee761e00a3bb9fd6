#include "session/UColumnMatcher.h"

#include <algorithm>
#include <functional>

int TColumnMatcher::IndexOfName(const QStringList& targets, const QString& name) {
    const qsizetype exact = targets.indexOf(name);
    if (exact >= 0) return int(exact);
    for (qsizetype i = 0; i < targets.size(); ++i)
        if (targets[i].compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

QString TColumnMatcher::NormalisedName(QString name) {
    for (QChar c : {u'.', u':', u'\\', u'/'}) name.replace(c, u'_');
    return name;
}

TColumnMatcher::TMatch TColumnMatcher::Match(const QStringList& sources, const QStringList& targets) {
    TMatch match;
    match.Targets = QList<int>(sources.size(), -1);
    // Each field takes one column. The rules are tried in turn over every column, so that "id"
    // and "ID" of one source go to "id" and "ID" of the destination, and a column matched only
    // ignoring case never takes the field another column is named exactly after.
    QList<bool> taken(targets.size(), false);
    // Names are tried as written over every column before they are tried trimmed: a column
    // whose name ends in a blank is a column of its own.
    const auto pair = [&](const std::function<bool(const QString&, const QString&)>& same) {
        for (const bool trim : {false, true})
            for (qsizetype s = 0; s < sources.size(); ++s) {
                if (match.Targets[s] >= 0) continue;
                const QString name = trim ? sources[s].trimmed() : sources[s];
                for (qsizetype t = 0; t < targets.size(); ++t) {
                    if (taken[t] || !same(name, targets[t])) continue;
                    match.Targets[s] = int(t);
                    taken[t] = true;
                    break;
                }
            }
    };
    pair([](const QString& a, const QString& b) { return a == b; });
    // Upper-cased as a whole as well as letter by letter: a created Oracle column holds "ß" as
    // "SS".
    pair([](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0 || a.toUpper() == b.toUpper(); });
    pair([](const QString& a, const QString& b) { return NormalisedName(a) == b; });
    pair([](const QString& a, const QString& b) { return NormalisedName(a).compare(b, Qt::CaseInsensitive) == 0; });
    // Oracle refuses ROWID as a column name even quoted; a table created for such a column
    // holds it as ROWID_.
    pair([](const QString& a, const QString& b) {
        return a.compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0 &&
               b.compare(QLatin1String("rowid_"), Qt::CaseInsensitive) == 0;
    });
    const bool anyName = std::any_of(match.Targets.cbegin(), match.Targets.cend(), [](int t) { return t >= 0; });
    if (!anyName && !sources.isEmpty() && sources.size() == targets.size()) {
        match.ByPosition = true;
        for (int i = 0; i < match.Targets.size(); ++i) match.Targets[i] = i;
    }
    return match;
}
