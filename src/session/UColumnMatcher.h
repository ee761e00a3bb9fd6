#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The automatic pairing of source columns with destination fields, the one rule the column
// map and a run without a stored column map both follow: a source column goes to the field
// of its name (case ignored, an exact match first), else to the field of its name with every
// ".", ":", "\" and "/" as "_"; a field takes at most one column. Only when no column pairs by
// name and both sides have as many columns do they pair by position; a table that merely
// shares some names is not guessed at.
class TColumnMatcher {
public:
    struct TMatch {
        QList<int> Targets;       // per source column: the index of its field, or -1
        bool ByPosition = false;  // no name in common: paired by position
    };

    static TMatch Match(const QStringList& sources, const QStringList& targets);
    // The index of the target the name stands for (exact, then ignoring case), or -1.
    static int IndexOfName(const QStringList& targets, const QString& name);
    // The name with ".", ":", "\" and "/" written as "_".
    static QString NormalisedName(QString name);
};
