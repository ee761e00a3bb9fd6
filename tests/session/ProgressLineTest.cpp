#include "session/UProgressLine.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

TEST(ProgressLine, ShowsRowsRateTimesAndRejectedRows) {
    struct Case {
        const char* Item;
        std::int64_t Done, Total, ElapsedMs, Rejected;
        const char* Expected;
    } cases[] = {
        // A quarter of ten million in 50 s: 50,000 rows/s, 150 s to go.
        {"public.orders", 2'500'000, 10'000'000, 50'000, 3,
         "public.orders  2,500,000 of 10,000,000 rows (25%)  50,000 rows/s  elapsed 00:00:50  remaining 00:02:30  rejected 3"},
        // The total unknown (a query): neither share nor remaining time.
        {"report", 1'234, -1, 2'000, 0, "report  1,234 rows  617 rows/s  elapsed 00:00:02  rejected 0"},
        // No time measured yet: no rate, and so no remaining time either.
        {"t", 0, 500, 0, 0, "t  0 of 500 rows (0%)  0 rows/s  elapsed 00:00:00  remaining --:--:--  rejected 0"},
        // Done: nothing remains, whatever the rate.
        {"t", 500, 500, 1'000, 12, "t  500 of 500 rows (100%)  500 rows/s  elapsed 00:00:01  remaining 00:00:00  rejected 12"},
        // An estimate below what was read: never more than 100%, nothing remains.
        {"t", 120, 100, 1'000, 0, "t  120 of 100 rows (100%)  120 rows/s  elapsed 00:00:01  remaining 00:00:00  rejected 0"},
        // An empty table.
        {"t", 0, 0, 10, 0, "t  0 of 0 rows (100%)  0 rows/s  elapsed 00:00:00  remaining 00:00:00  rejected 0"},
        // Past a day the hours keep counting.
        {"big", 1'000, 2'000, 100'000'000, 0,
         "big  1,000 of 2,000 rows (50%)  0 rows/s  elapsed 27:46:40  remaining 27:46:40  rejected 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TProgressLine::Format(QString::fromUtf8(c.Item), c.Done, c.Total, c.ElapsedMs, c.Rejected).toStdString(),
                  c.Expected);
}

TEST(ProgressLine, GroupsThousands) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {123456789, "123,456,789"}, {-4500, "-4,500"}};
    for (const auto& [n, text] : cases) EXPECT_EQ(TProgressLine::Grouped(n).toStdString(), text);
}

// Only a terminal gets the line: a pipe or a file (cron, a scheduler's capture) never does,
// and progress=0 turns it off on a terminal too.
TEST(ProgressLine, IsWantedOnATerminalOnly) {
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    EXPECT_TRUE(TProgressLine::Wanted(slave, true));
    EXPECT_FALSE(TProgressLine::Wanted(slave, false));
    EXPECT_FALSE(TProgressLine::Wanted(pipeEnds[1], true));
    EXPECT_FALSE(TProgressLine::Wanted(-1, true));
    for (int fd : {master, slave, pipeEnds[0], pipeEnds[1]}) close(fd);
}
