/*
 * Writes a moment by walking the mask from left to right. At each position the mask elements are
 * tested case-insensitively in a fixed order, and the first one that matches writes its part of
 * the moment and skips its length. Anything else is copied one character at a time. The order
 * matters wherever one element is a prefix of another.
 */
#include "engine/UDateMaskFormatter.h"

#include <QStringView>

namespace {

// Indexed by month() - 1 and dayOfWeek() - 1. Qt counts Monday as day 1.
const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
const char* const kDays[] = {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};

QString TwoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

// A 24-hour value becomes 1 to 12: 0 gives 12, 12 gives 12 and 13 gives 1.
int Hour12(int hour) {
    const int h = hour % 12;
    return h == 0 ? 12 : h;
}

}  // namespace

QString TDateMaskFormatter::Format(const QDateTime& moment, const QString& mask) {
    const QString& source = mask.isEmpty() ? kDefaultMask : mask;
    const QDate date = moment.date();
    const QTime time = moment.time();
    // The offset is in seconds. An offset of -12600 gives the sign "-" and 210 minutes, so TZH
    // writes "-03" and TZM writes "30".
    const int offset = moment.offsetFromUtc();
    const QString offsetSign = offset < 0 ? QStringLiteral("-") : QStringLiteral("+");
    const int offsetMinutes = std::abs(offset) / 60;

    QString result;
    result.reserve(source.size() + 8);
    const QStringView text(source);
    qsizetype i = 0;
    // Compares from the current position only, so "yyyy" and "hh24" match as their upper-case
    // forms do.
    auto at = [&](const char* token) { return text.mid(i).startsWith(QLatin1String(token), Qt::CaseInsensitive); };
    while (i < text.size()) {
        // A quoted run is copied without its quotes. An unclosed quote copies the rest of the
        // mask, and i then passes the end, which ends the loop.
        if (text[i] == u'"') {
            const qsizetype close = text.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? text.size() : close;
            result += text.mid(i + 1, end - i - 1);
            i = end + 1;
        } else if (at("YYYY")) {
            result += QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
            i += 4;
        } else if (at("YY") || at("RR")) {
            result += TwoDigits(date.year() % 100);
            i += 2;
        } else if (at("MON")) {
            result += QLatin1String(kMonths[date.month() - 1]);
            i += 3;
        } else if (at("MM")) {
            result += TwoDigits(date.month());
            i += 2;
        } else if (at("MI")) {
            result += TwoDigits(time.minute());
            i += 2;
        } else if (at("DY")) {
            result += QLatin1String(kDays[date.dayOfWeek() - 1]);
            i += 2;
        } else if (at("DD")) {
            result += TwoDigits(date.day());
            i += 2;
        } else if (at("HH24")) {
            result += TwoDigits(time.hour());
            i += 4;
        } else if (at("HH12")) {
            result += TwoDigits(Hour12(time.hour()));
            i += 4;
        } else if (at("HH")) {
            result += TwoDigits(Hour12(time.hour()));
            i += 2;
        } else if (at("SS")) {
            result += TwoDigits(time.second());
            i += 2;
        } else if (at("FF")) {
            // An optional digit from 1 to 9 after FF sets the width: "FF3" writes "000". A bare
            // "FF" writes six zeros.
            i += 2;
            int width = 6;
            if (i < text.size() && text[i] >= u'1' && text[i] <= u'9') {
                width = text[i].digitValue();
                ++i;
            }
            result += QString(width, u'0');
        } else if (at("A.M.") || at("P.M.")) {
            result += time.hour() < 12 ? QStringLiteral("A.M.") : QStringLiteral("P.M.");
            i += 4;
        } else if (at("AM") || at("PM")) {
            result += time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            i += 2;
        } else if (at("TZH")) {
            result += offsetSign + TwoDigits(offsetMinutes / 60);
            i += 3;
        } else if (at("TZM")) {
            result += TwoDigits(offsetMinutes % 60);
            i += 3;
        } else if (at("TZR")) {
            // The offset with both hours and minutes, for example "+05:30". TZM alone carries no
            // sign.
            result += offsetSign + TwoDigits(offsetMinutes / 60) + u':' + TwoDigits(offsetMinutes % 60);
            i += 3;
        } else {
            result += text[i];
            ++i;
        }
    }
    return result;
}
