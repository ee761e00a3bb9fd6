/*
 * Builds the text of the terminal progress line from plain counts and milliseconds. Format joins
 * the row counts, the percent, the rate, the elapsed time, the remaining time and the rejected
 * count, using Grouped for numbers and Clock for times. Wanted decides whether the line is shown
 * at all.
 */
#include "session/UProgressLine.h"

#include <unistd.h>

QString TProgressLine::Grouped(std::int64_t n) {
    QString digits = QString::number(n < 0 ? -n : n);
    // Commas are inserted from the right in steps of three: "1234567" gets one at 4 ("1234,567"),
    // then one at 1 ("1,234,567"); four digits or fewer get none.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, u',');
    return n < 0 ? u'-' + digits : digits;
}

QString TProgressLine::Clock(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString TProgressLine::Format(const QString& item, std::int64_t done, std::int64_t total, std::int64_t elapsedMs,
                              std::int64_t rejected) {
    // A negative elapsed time counts as 0, which leaves the rate at 0.
    const double seconds = double(std::max<std::int64_t>(elapsedMs, 0)) / 1000.0;
    // The first moments of an item say little about its speed; a rate needs a measurable time.
    const double rate = seconds >= 0.001 ? double(done) / seconds : 0.0;
    const bool totalKnown = total >= 0;
    QString line = item + QStringLiteral("  ") + Grouped(done);
    if (totalKnown) {
        // The percent is capped at 100 when done exceeds total. A known total of 0 shows 100%,
        // e.g. "0 of 0 rows (100%)".
        const std::int64_t percent = total > 0 ? std::min<std::int64_t>(done * 100 / total, 100) : 100;
        line += QStringLiteral(" of %1 rows (%2%)").arg(Grouped(total)).arg(percent);
    } else {
        line += QStringLiteral(" rows");
    }
    // The rate is rounded to the nearest whole row; the elapsed clock drops the fraction of a
    // second.
    line += QStringLiteral("  %1 rows/s  elapsed %2").arg(Grouped(std::int64_t(rate + 0.5)), Clock(std::int64_t(seconds)));
    if (totalKnown) {
        const std::int64_t left = std::max<std::int64_t>(total - done, 0);
        line += QStringLiteral("  remaining ") +
                (left == 0 ? Clock(0) : rate > 0 ? Clock(std::int64_t(double(left) / rate + 0.5)) : QStringLiteral("--:--:--"));
    }
    line += QStringLiteral("  rejected ") + Grouped(rejected);
    return line;
}

// isatty returns 1 only for a terminal, so a file, a pipe or an invalid descriptor all give false.
bool TProgressLine::Wanted(int fd, bool switchedOn) { return switchedOn && isatty(fd) == 1; }
