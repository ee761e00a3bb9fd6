#pragma once

#include <QString>
#include <cstdint>

class TConvertStatus;

// The texts and numbers of the progress display, worked out without a window.
class TProgressFormat {
public:
    // How often the record display is refreshed for an expected count: every record below
    // 100, about 100 times up to 10000 (the count / 100 rounded up), every 100th above.
    static std::int64_t StepFor(std::int64_t total);
    // "hh:mm:ss" of a number of milliseconds; a negative number shows as 00:00:00.
    static QString Duration(std::int64_t milliseconds);
    // The time still needed at the pace so far: elapsed / (done / total) - elapsed. 0 when
    // nothing is done yet, the total is unknown or reached (never negative).
    static std::int64_t Remaining(std::int64_t done, std::int64_t total, std::int64_t elapsedMs);
    // "%.0f %%" of done out of total: "37 %".
    static QString Percent(std::int64_t done, std::int64_t total);
    // "n records / N records    Elapsed: hh:mm:ss    Remaining: hh:mm:ss"; with an unknown
    // (or 0) total the total reads "> n".
    static QString ProgressMessage(std::int64_t done, std::int64_t total, const QString& unitName,
                                   std::int64_t elapsedMs);
    // The message of a finished item: counts, elapsed time, source and destination, rows
    // rejected.
    static QString FinishMessage(const TConvertStatus& status);
    // The notice of a finished item: "Error, please see log.    " when a record failed,
    // then the stop message (empty when neither).
    static QString FinishNotice(const TConvertStatus& status);
};
