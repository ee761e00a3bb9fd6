/*
 * Turns a spreadsheet day count into a date or time text. ReadNumber reads the text, Convert
 * checks it against the supported range, splits it into whole days and milliseconds past midnight,
 * and adds the days to the spreadsheet's day 0.
 */
#include "engine/UExcelDateConverter.h"

#include "platform/UException.h"

#include <QDate>
#include <QTime>
#include <cmath>

namespace {

constexpr qint64 kMSecsPerDay = 86400000;
// 1 January of the year 1 and 31 December 9999 as day counts.
constexpr double kFirstDay = -693593.0;
// This bound is exclusive: a count equal to it already throws.
constexpr double kDayAfterLast = 2958466.0;

}  // namespace

double TExcelDateConverter::ReadNumber(const QString& value) const {
    bool ok = false;
    double number = value.toDouble(&ok);
    // The C-locale read is tried first. Only when it fails, and the locale separator differs from
    // ".", is that separator swapped in: "45,5" with "," reads as 45.5.
    if (!ok && !FDecimalSeparator.isEmpty() && FDecimalSeparator != u".") {
        QString pointed = value;
        pointed.replace(FDecimalSeparator, QStringLiteral("."));
        number = pointed.toDouble(&ok);
    }
    // An unreadable text gives 0, which Convert turns into "00:00:00".
    return ok ? number : 0.0;
}

QString TExcelDateConverter::Convert(const QString& value) const {
    const double days = ReadNumber(value);
    if (!std::isfinite(days) || days < kFirstDay || days >= kDayAfterLast)
        throw Exception(QStringLiteral("'") + value + QStringLiteral("' is not a valid date and time"));

    // Before day 0 the whole days count backwards while the fraction still counts forwards
    // from midnight, as spreadsheets and the platform's date type agree.
    const double wholeDays = std::trunc(days);
    // Rounding can reach a full day: 0.9999999999 rounds to 86400000 ms. That is carried into the
    // day number with the sign of the count.
    qint64 msecs = std::llround(std::fabs(days - wholeDays) * kMSecsPerDay);
    qint64 dayNumber = static_cast<qint64>(wholeDays);
    if (msecs >= kMSecsPerDay) {
        msecs -= kMSecsPerDay;
        dayNumber += days < 0 ? -1 : 1;
    }
    const QTime time = QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs));
    // Every count below 1, negatives included, gives only a time: 0.5 gives "12:00:00" and -1.25
    // gives "06:00:00".
    if (days < 1) return time.toString(QStringLiteral("HH:mm:ss"));
    const QDate date = QDate(1899, 12, 30).addDays(dayNumber);
    // Decided by the text, not the number: "45.0" gets " 00:00:00" after its date, while "45" gets
    // the date alone.
    const bool hasFraction =
        value.contains(u'.') || (!FDecimalSeparator.isEmpty() && value.contains(FDecimalSeparator));
    if (hasFraction) return date.toString(QStringLiteral("yyyy-MM-dd")) + u' ' + time.toString(QStringLiteral("HH:mm:ss"));
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}
