/*
 * Checks the static helpers of TProgressFormat: the refresh step for a total, hh:mm:ss durations,
 * remaining-time estimates, progress and percent texts, and the finish message and notice built
 * from a TConvertStatus. Each test feeds fixed numbers and compares exact values or strings.
 */
#include "engine/UConvertStatus.h"
#include "ui/wizard/UProgressFormat.h"

#include "UiTestSupport.h"

#include <gtest/gtest.h>

TEST(ProgressFormat, StepRefreshesAboutAHundredTimesPerItemAndEveryHundredthRecordAboveTenThousand) {
    const struct {
        std::int64_t Total;
        std::int64_t Step;
    } cases[] = {{-1, 1}, {0, 1}, {99, 1}, {100, 1}, {101, 2}, {200, 2}, {250, 3}, {10000, 100}, {10001, 100},
                 {1000000, 100}};
    for (const auto& c : cases) EXPECT_EQ(TProgressFormat::StepFor(c.Total), c.Step) << c.Total;
}

TEST(ProgressFormat, DurationsShowHoursMinutesAndRoundedSeconds) {
    EXPECT_EQ(TProgressFormat::Duration(3600000 + 2 * 60000 + 5000), "01:02:05");
    EXPECT_EQ(TProgressFormat::Duration(0), "00:00:00");
    EXPECT_EQ(TProgressFormat::Duration(499), "00:00:00");
    // Seconds are rounded: 499 ms shows as 0 seconds and 1500 ms as 2 seconds. A negative time
    // shows as zero.
    EXPECT_EQ(TProgressFormat::Duration(1500), "00:00:02");
    EXPECT_EQ(TProgressFormat::Duration(-2500), "00:00:00");
}

TEST(ProgressFormat, RemainingTimeIsNeverNegativeAndNeverDividesByZero) {
    const struct {
        std::int64_t Done, Total, Elapsed, Remaining;
    } cases[] = {
        {25, 100, 1000, 3000},   // the pace so far
        {3, 10, 65000, 151666},  // 2:31.67
        {0, 100, 1000, 0},       // nothing done yet
        {10, 0, 1000, 0},        // nothing expected
        {10, -1, 1000, 0},       // count unknown
        {150, 100, 1000, 0},     // more than counted
        {100, 100, 1000, 0},     // done
        {50, 100, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TProgressFormat::Remaining(c.Done, c.Total, c.Elapsed), c.Remaining)
            << c.Done << "/" << c.Total << " in " << c.Elapsed;
}

TEST(ProgressFormat, ProgressMessagesAndPercents) {
    EXPECT_EQ(TProgressFormat::ProgressMessage(0, 200, "records", 0),
              "0 records / 200 records    Elapsed: 00:00:00    Remaining: 00:00:00");
    EXPECT_EQ(TProgressFormat::ProgressMessage(0, -1, "records", 0),
              "0 records / > 0 records    Elapsed: 00:00:00    Remaining: 00:00:00");
    EXPECT_EQ(TProgressFormat::ProgressMessage(7, -1, "records", 2000),
              "7 records / > 7 records    Elapsed: 00:00:02    Remaining: 00:00:00");
    EXPECT_EQ(TProgressFormat::ProgressMessage(3, 10, "tables", 65000),
              "3 tables / 10 tables    Elapsed: 00:01:05    Remaining: 00:02:32");
    EXPECT_EQ(TProgressFormat::Percent(0, 200), "0 %");
    EXPECT_EQ(TProgressFormat::Percent(74, 200), "37 %");
    // 2 of 3 is 66.7 %, rounded to 67; a total of zero or less gives an empty text.
    EXPECT_EQ(TProgressFormat::Percent(2, 3), "67 %");
    EXPECT_EQ(TProgressFormat::Percent(5, 0), "");
    EXPECT_EQ(TProgressFormat::Percent(5, -1), "");
}

TEST(ProgressFormat, FinishMessageAndNotice) {
    TConvertStatus status;
    status.ConvertedRows = 1000;
    status.ErrorCount = 3;
    status.SourceDescription = "DB: src, Table: public.orders";
    status.DestDescription = "DB: dst, Table: public.ORDERS";
    EXPECT_EQ(TProgressFormat::FinishMessage(status),
              "1000 records,    Elapsed: 00:00:00.    DB: src, Table: public.orders,    DB: dst, Table: public.ORDERS.    "
              "3 rows can not convert.");
    status.ErrorCount = 0;
    status.DestDescription.clear();
    // With no errors and the target description cleared, neither description nor the error
    // sentence appears.
    EXPECT_EQ(TProgressFormat::FinishMessage(status), "1000 records,    Elapsed: 00:00:00.    ");

    EXPECT_EQ(TProgressFormat::FinishNotice(status), "");
    status.LastError = "Write Data Error, at:  Row 4";
    status.StopMessage = "Maxinum error count (50) exceeded. ";
    // A last error puts "Error, please see log." in front of the stop message.
    EXPECT_EQ(TProgressFormat::FinishNotice(status), "Error, please see log.    Maxinum error count (50) exceeded. ");
    status.LastError.clear();
    EXPECT_EQ(TProgressFormat::FinishNotice(status), "Maxinum error count (50) exceeded. ");
}
