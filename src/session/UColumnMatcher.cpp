#include "session/UColumnMatcher.h"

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
    bool anyName = false;
    for (const QString& source : sources) {
        const QString name = source.trimmed();
        int target = IndexOfName(targets, name);
        if (target < 0) target = IndexOfName(targets, NormalisedName(name));
        anyName = anyName || target >= 0;
        match.Targets << target;
    }
    if (!anyName && !sources.isEmpty() && sources.size() == targets.size()) {
        match.ByPosition = true;
        for (int i = 0; i < match.Targets.size(); ++i) match.Targets[i] = i;
    }
    return match;
}
