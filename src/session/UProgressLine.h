#pragma once

#include <QString>
#include <cstdint>

// The live line a command-line run keeps on a terminal for the item it converts.
class TProgressLine {
public:
    // "<item>  <done> of <total> rows (<n>%)  <rate> rows/s  elapsed hh:mm:ss  remaining
    // hh:mm:ss  rejected <n>"; without the total, the share and the remaining time when the
    // total is unknown (below 0). done counts the rows written and rejected.
    static QString Format(const QString& item, std::int64_t done, std::int64_t total, std::int64_t elapsedMs,
                          std::int64_t rejected);
    // Only a person at a terminal wants the line: never into a file, a pipe or a scheduler's
    // capture, and not when the run was told progress=0.
    static bool Wanted(int fd, bool switchedOn);
    // 1234567 as "1,234,567".
    static QString Grouped(std::int64_t n);
    // Seconds as "hh:mm:ss" (hours may grow past 99).
    static QString Clock(std::int64_t seconds);
};
