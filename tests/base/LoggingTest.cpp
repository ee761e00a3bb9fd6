/*
 * Tests the logging layer. Named loggers route messages to appenders by level, and file appenders
 * write timestamped lines. The in-memory appender behind the debug log caps its text and must cope
 * with a reader and a writer on different threads. Appenders are attached only for a test's scope,
 * so the shared loggers end each test as they began.
 */
#include "base/UDebugHelper.h"
#include "base/UFileLogAppender.h"
#include "base/ULog.h"
#include "base/UMemoryLogAppender.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <atomic>
#include <thread>
#include <gtest/gtest.h>

using testsupport::TempHome;

namespace {
// Returns no lines when the file cannot be opened, so a missing log reads as zero lines. Empty
// lines are dropped, which hides the trailing newline.
QStringList FileLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Adds an appender to a logger for the scope of a test.
struct ScopedAppender {
    // AddAppender takes a pointer, so the appender must outlive this guard. Declaring the appender
    // before the guard ensures that, because locals are destroyed in reverse order.
    ScopedAppender(TLogger& logger, TLogAppender& appender) : Logger(logger), Appender(appender) {
        Logger.AddAppender(&Appender);
    }
    ~ScopedAppender() { Logger.RemoveAppender(&Appender); }
    TLogger& Logger;
    TLogAppender& Appender;
};
}  // namespace

TEST(Logging, LevelsRouteMessagesToTheRightAppenders) {
    TempHome home;
    // Each file appender has a minimum level: exception.log takes only errors, and cmdline.log
    // takes info and above. So the debug calls below reach neither file.
    TFileLogAppender exceptionLog(home.FilePath("exception.log"), TLogLevel::Error);
    TFileLogAppender cmdlineLog(home.FilePath("cmdline.log"), TLogLevel::Info);
    ScopedAppender a(TLog::GetLogger("Global"), exceptionLog);
    ScopedAppender b(TLog::GetLogger("CMDLINE"), cmdlineLog);  // names ignore case

    // Clears the debug text first so the contains checks see only this test's lines.
    TDebugHelper::ClearLog();
    // GetLogger() with no name is the Global logger, which feeds the in-memory debug text as well
    // as exception.log.
    TLog::GetLogger().Debug("only in memory");
    TLog::GetLogger().Error("global error");
    TLog::GetLogger("cmdline").Info("run started");
    TLog::GetLogger("cmdline").Debug("cmdline detail");

    EXPECT_TRUE(TDebugHelper::GetLogText().contains("[debug]\tonly in memory"));
    EXPECT_TRUE(TDebugHelper::GetLogText().contains("[error]\tglobal error"));
    EXPECT_FALSE(TDebugHelper::GetLogText().contains("run started"));  // other logger
    const QStringList exceptionLines = FileLines(home.FilePath("exception.log"));
    ASSERT_EQ(exceptionLines.size(), 1);
    EXPECT_TRUE(exceptionLines[0].endsWith("] [error]\tglobal error"));
    const QStringList cmdLines = FileLines(home.FilePath("cmdline.log"));
    ASSERT_EQ(cmdLines.size(), 1);
    EXPECT_TRUE(cmdLines[0].endsWith("] [info]\trun started"));
}

TEST(Logging, FileLineFormatAndOrder) {
    TempHome home;
    const QString path = home.FilePath("order.log");
    // Fifty lines are written back to back, many within one millisecond. The non-ASCII text checks
    // that UTF-8 survives the round trip.
    for (int i = 0; i < 50; ++i) AppendLogLine(path, QString("[info]\tline %1 ünï").arg(i));
    const QStringList lines = FileLines(path);
    ASSERT_EQ(lines.size(), 50);
    // Line format: "[yyyy-MM-dd hh:mm:ss:zzz] " followed by the message, with the milliseconds
    // after a colon.
    static const QRegularExpression format(R"(^\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d:\d{3}\] \[info\]\tline (\d+) ünï$)");
    for (int i = 0; i < 50; ++i) {
        const auto match = format.match(lines[i]);
        ASSERT_TRUE(match.hasMatch()) << lines[i].toStdString();
        EXPECT_EQ(match.captured(1).toInt(), i);  // lines within one millisecond keep order
    }
}

TEST(Logging, EmptyFileNameIsSilentAndUnwritableFileRaises) {
    TempHome home;
    TFileLogAppender silent("");
    EXPECT_NO_THROW(silent.Append("nothing"));
    // A missing folder is not created; the write raises EInOutError instead.
    EXPECT_THROW(AppendLogLine(home.FilePath("missing-folder/x.log"), "x"), EInOutError);
}

TEST(Logging, MemoryLogIsCappedOnEvery1001stAppend) {
    // The cap is 1024 characters, but it is checked only on every 1001st append. So 1000 lines of
    // 200 characters overflow it, and the 1001st append trims the text to exactly 1024 characters,
    // starting with a "......" marker and ending with the newest entry.
    TMemoryLogAppender log(1024);
    const QString longLine(200, u'x');
    for (int i = 0; i < 1000; ++i) log.Append(longLine);
    EXPECT_GT(log.GetText().size(), 1024);  // no check yet: the cap may be exceeded
    log.Append("last");
    const QString text = log.GetText();
    EXPECT_EQ(text.size(), 1024);
    EXPECT_TRUE(text.startsWith("......"));
    EXPECT_TRUE(text.endsWith("\tlast"));
    // Each entry is a timestamp, a tab and the message, and entries are joined by CRLF.
    static const QRegularExpression stamp(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d:\d{3}\tlast$)");
    EXPECT_TRUE(stamp.match(text.split("\r\n").last()).hasMatch());
}

TEST(Logging, UncappedMemoryLogKeepsEverything) {
    // A cap of 0 turns trimming off.
    TMemoryLogAppender log(0);
    for (int i = 0; i < 1500; ++i) log.Append("line");
    EXPECT_EQ(log.GetText().split("\r\n").size(), 1500);
    log.Clear();
    EXPECT_TRUE(log.GetText().isEmpty());
}

// The window reads the debug log while a worker or the tunnel thread writes to it: reading
// and clearing must not race the appends (a ThreadSanitizer build reports it when they do).
TEST(Logging, MemoryLogIsReadAndClearedWhileAnotherThreadAppends) {
    TMemoryLogAppender log(4096);
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < 3000; ++i) log.Append(QStringLiteral("line %1").arg(i));
        done = true;
    });
    int reads = 0;
    // The main thread keeps reading, and clears on every 50th read, while the writer runs. Each
    // snapshot must be empty, start with the trim marker, or start with a timestamp digit; a
    // snapshot that begins mid-entry fails.
    while (!done) {
        const QString text = log.GetText();
        if (++reads % 50 == 0) log.Clear();
        EXPECT_TRUE(text.isEmpty() || text.startsWith(u'.') || text.front().isDigit());
    }
    writer.join();
    log.Append(QStringLiteral("last"));
    EXPECT_TRUE(log.GetText().endsWith(QStringLiteral("\tlast")));
}
