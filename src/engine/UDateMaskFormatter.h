#pragma once

#include <QDateTime>
#include <QString>

// Writes a moment in the shape of an Oracle date mask ("YYYY-MM-DD HH24:MI:SS.FF6"), so that
// the same mask reads it back. Month and day names are English; fractions are written as
// zeros of the mask's width; TZH and TZM give the moment's offset from UTC. Text in double
// quotes and characters that are no mask element are copied as they stand.
class TDateMaskFormatter {
public:
    // The mask used for an empty mask.
    static inline const QString kDefaultMask = QStringLiteral("YYYY-MM-DD HH24:MI:SS");

    static QString Format(const QDateTime& moment, const QString& mask);
};
