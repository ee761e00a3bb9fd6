// The conversion loop over an in-memory reader and a scripted writer: error reports and their
// cut-offs, rows lost with a failed commit or a failed end, and the rows read always being the
// rows written plus the rows rejected.

#include "base/ULog.h"
#include "base/UMemoryLogAppender.h"
#include "engine/PartsConverter.h"
#include "engine/QStringPrinting.h"
#include "engine/RowsReader.h"
#include "engine/UBadFileCreator.h"
#include "platform/UException.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

// Writes rows of (ID, NAME) in blocks that become durable only when committed, every
// CommitEvery rows and at the end, like a destination with transactions. Rows whose ID is in
// FailIds are refused by Write; commit number FailCommit (1-based; the end's commit counts)
// fails and loses its whole block; AfterWorkFails fails the end without losing rows.
class TScriptedWriter : public TDataWriter {
public:
    QSet<QString> FailIds;
    int CommitEvery = 0;  // 0: no commits but the one at the end
    int FailCommit = 0;
    bool AfterWorkFails = false;
    QStringList Durable;  // IDs committed, in order

    QStringList GetFieldNames() const override { return {QStringLiteral("ID"), QStringLiteral("NAME")}; }
    void StartRecord() override { FId.clear(); }
    void SetValue(int column, const QString& value, bool) override {
        if (column == 0) FId = value;
    }
    void Write() override {
        if (FailIds.contains(FId)) throw Exception(QStringLiteral("refused ") + FId);
        FBlock << FId;
        if (CommitEvery > 0 && FBlock.size() == CommitEvery) Commit(1);
    }
    void AfterWork() override {
        if (AfterWorkFails) throw Exception(QStringLiteral("the writer could not finish"));
        if (!FBlock.isEmpty()) Commit(0);
    }
    std::int64_t UncommittedRowCount() const override { return FBlock.size(); }
    TLostRows TakeLostRows() override { return std::exchange(FLost, {}); }

private:
    void Commit(int failingRows) {
        if (++FCommits == FailCommit) {
            FLost.Rows += FBlock.size() - failingRows;
            FLost.Message = QStringLiteral("commit refused");
            FBlock.clear();
            throw Exception(QStringLiteral("commit refused"));
        }
        Durable << FBlock;
        FBlock.clear();
    }

    QString FId;
    QStringList FBlock;
    int FCommits = 0;
    TLostRows FLost;
};

QList<QList<std::optional<QString>>> Rows(int count) {
    QList<QList<std::optional<QString>>> rows;
    for (int i = 1; i <= count; ++i) rows.append({QString::number(i), QStringLiteral("row \"%1\"").arg(i)});
    return rows;
}

// Messages of a logger while the object lives, at the level and above.
struct TCapturedLog {
    explicit TCapturedLog(TLogLevel level) : Appender(0, level) { TLog::GetLogger().AddAppender(&Appender); }
    ~TCapturedLog() { TLog::GetLogger().RemoveAppender(&Appender); }
    QStringList Lines() const { return Appender.GetText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts); }
    TMemoryLogAppender Appender;
};

struct TOutcome {
    std::int64_t Read = 0;
    std::int64_t Converted = 0;
    std::int64_t Errors = 0;
    bool ReportsErrors = false;
    bool Finished = false;
    QStringList ErrorTexts;
    QStringList BadLines;
    QString StopMessage;
};

class ConvertLoop : public ::testing::Test {
protected:
    TOutcome Run(TScriptedWriter& writer, int rows, std::int64_t errorsToAllow = 0) {
        testsupport::TRowsReader reader(QStringLiteral("T"), {QStringLiteral("ID"), QStringLiteral("NAME")}, Rows(rows));
        TBadFileCreator badFile;
        testsupport::TPartsConverter converter(reader, writer, badFile, errorsToAllow);
        TOutcome outcome;
        converter.Status().OnError = [&outcome](TConvertStatus& s) { outcome.ErrorTexts << s.LastError; };
        converter.Status().OnFinish = [&outcome](TConvertStatus&) { outcome.Finished = true; };
        converter.Execute();
        outcome.Read = converter.ProcessedCount();
        outcome.Converted = converter.Status().ConvertedRows;
        outcome.Errors = converter.Status().ErrorCount;
        outcome.ReportsErrors = converter.ReportsErrors();
        outcome.StopMessage = converter.Status().StopMessage;
        const QByteArray bad = QFile::exists(badFile.FileName()) ? testsupport::ReadAll(badFile.FileName()) : QByteArray();
        if (!bad.isEmpty()) {
            // UTF-8 without a mark, which COPY ... (FORMAT csv) would read as part of the first value.
            EXPECT_FALSE(bad.startsWith(kUtf8Bom));
            outcome.BadLines = QString::fromUtf8(bad).split(QStringLiteral("\r\n"));
            EXPECT_EQ(outcome.BadLines.takeLast(), QString()) << "every line ends with CR LF";
        }
        return outcome;
    }

    testsupport::TempHome FHome;
};

TEST_F(ConvertLoop, FortyFailingWritesLogTwentyPositionsOneCutOffLineAndFiveErrors) {
    TScriptedWriter writer;
    for (int i = 1; i <= 40; ++i) writer.FailIds << QString::number(i);
    TCapturedLog debug(TLogLevel::Debug);
    TCapturedLog errors(TLogLevel::Error);
    const TOutcome outcome = Run(writer, 40);
    const QStringList positions = debug.Lines().filter(QStringLiteral("TGridDataConverter.ConvertOneRecord DataWriter.Write  Row "));
    ASSERT_EQ(positions.size(), 20);
    EXPECT_TRUE(positions.first().endsWith(QStringLiteral("DataWriter.Write  Row 1: refused 1")));
    EXPECT_TRUE(positions.last().endsWith(QStringLiteral("DataWriter.Write  Row 20: refused 20")));
    EXPECT_EQ(debug.Lines().filter(QStringLiteral("TGridDataConverter.ConvertOneRecord DataWriter.Write Error Count>20")).size(), 1);
    EXPECT_EQ(errors.Lines().filter(QStringLiteral("\trefused ")).size(), 5) << "five record errors reach the error log";
    EXPECT_EQ(outcome.Errors, 40);
    EXPECT_EQ(outcome.BadLines.size(), 40);
}

TEST_F(ConvertLoop, ErrorLimitStopsAfterTheErrorThatPassesIt) {
    TScriptedWriter writer;
    for (int i = 1; i <= 10; ++i) writer.FailIds << QString::number(i);
    const TOutcome outcome = Run(writer, 10, 3);
    EXPECT_EQ(outcome.Read, 4);
    EXPECT_EQ(outcome.Errors, 4);
    EXPECT_EQ(outcome.StopMessage, QStringLiteral("Maxinum error count (3) exceeded. "));
}

// Three rejected rows give a rejected-rows file of exactly three CSV records, in reader
// column order, quotes doubled, nothing else in it.
TEST_F(ConvertLoop, RejectedRowsFileHoldsOneCsvRecordPerRejectedRow) {
    TScriptedWriter writer;
    writer.FailIds = {QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("9")};
    const TOutcome outcome = Run(writer, 10);
    EXPECT_EQ(outcome.BadLines, (QStringList{"\"2\",\"row \"\"2\"\"\"", "\"5\",\"row \"\"5\"\"\"", "\"9\",\"row \"\"9\"\"\""}));
    EXPECT_EQ(outcome.Read, outcome.Converted + outcome.Errors);
}

// A commit that fails loses its whole block: the row that committed fails with it, and every
// other row of the block is rejected too, with its own record, so that the rows read are the
// rows written and the rows rejected.
TEST_F(ConvertLoop, AFailedCommitRejectsEveryRowOfItsBlock) {
    struct TCase {
        const char* Name;
        int CommitEvery;
        int FailCommit;
        QStringList Durable;
        QStringList Rejected;
    } cases[] = {
        // Blocks 1-3 and 5-7 (row 4 is refused on its own); the second commit, at row 7, fails.
        {"a block inside the run", 3, 2, {"1", "2", "3", "8", "9", "10"}, {"4", "5", "6", "7"}},
        // Blocks 1-5 and 6-9, then row 10 alone, whose commit at the end fails.
        {"the last commit at the end", 4, 3, {"1", "2", "3", "5", "6", "7", "8", "9"}, {"4", "10"}},
    };
    for (const TCase& c : cases) {
        TScriptedWriter writer;
        writer.CommitEvery = c.CommitEvery;
        writer.FailCommit = c.FailCommit;
        writer.FailIds = {QStringLiteral("4")};
        const TOutcome outcome = Run(writer, 10);
        EXPECT_EQ(writer.Durable, c.Durable) << c.Name;
        QStringList rejectedIds;
        for (const QString& line : outcome.BadLines) rejectedIds << line.section(u'"', 1, 1);
        EXPECT_EQ(rejectedIds, c.Rejected) << c.Name;
        EXPECT_EQ(outcome.Errors, c.Rejected.size()) << c.Name;
        EXPECT_EQ(outcome.Converted, c.Durable.size()) << c.Name;
        EXPECT_EQ(outcome.Read, outcome.Converted + outcome.Errors) << c.Name;
        EXPECT_TRUE(outcome.ReportsErrors) << c.Name;
        EXPECT_TRUE(outcome.Finished) << c.Name;
    }
}

// A writer that cannot finish leaves the item failed even when no row failed; the failure is
// reported at record level and the counts are still given.
TEST_F(ConvertLoop, AFailureInsideAfterWorkIsReportedAndTheItemIsNotClean) {
    TScriptedWriter writer;
    writer.AfterWorkFails = true;
    const TOutcome outcome = Run(writer, 5);
    EXPECT_TRUE(outcome.ReportsErrors);
    ASSERT_FALSE(outcome.ErrorTexts.isEmpty());
    // The position is that of the last row of the five, not one past the end.
    EXPECT_EQ(outcome.ErrorTexts.last(), QStringLiteral("On record index 5, the writer could not finish"));
    EXPECT_TRUE(outcome.Finished) << "the counts are reported";
    EXPECT_EQ(outcome.Read, 5);
}

// Rejected rows that cannot be written anywhere are not lost silently: the failure is logged
// as an error naming the file, once, and the item does not end as a success.
TEST_F(ConvertLoop, AnUnwritableRejectedRowsFileIsAnErrorOfTheItem) {
    // Both the reader's folder and the fallback folder of the documents are regular files.
    testsupport::WriteAll(FHome.FilePath("blocked"), "a file, not a folder");
    QDir().mkpath(FHome.FilePath("home/Documents"));
    testsupport::WriteAll(FHome.FilePath("home/Documents/Tarnlight"), "a file, not a folder");
    struct TBlockedReader : testsupport::TRowsReader {
        using TRowsReader::TRowsReader;
        QString FBadFile;
        QString GetBadFileName() const override { return FBadFile; }
    } reader(QStringLiteral("T"), {QStringLiteral("ID"), QStringLiteral("NAME")}, Rows(5));
    reader.FBadFile = FHome.FilePath("blocked/t_bad.csv");
    TScriptedWriter writer;
    writer.FailIds = {QStringLiteral("2"), QStringLiteral("4")};
    TBadFileCreator badFile;
    testsupport::TPartsConverter converter(reader, writer, badFile, 0);
    QStringList reports;
    converter.Status().OnError = [&reports](TConvertStatus& s) { reports << s.LastError; };
    TCapturedLog errors(TLogLevel::Error);
    converter.Execute();
    EXPECT_TRUE(converter.ReportsErrors());
    EXPECT_EQ(converter.Status().ErrorCount, 2);
    const QStringList named = errors.Lines().filter(QStringLiteral("Cannot write the rejected rows to \"") + reader.FBadFile + "\": ");
    EXPECT_FALSE(named.isEmpty()) << errors.Lines().join('\n').toStdString();
    EXPECT_EQ(errors.Lines().filter(QStringLiteral("Create bad file error: ")).size(), 1) << "tried once";
    EXPECT_TRUE(reports.last().contains("Cannot write the rejected rows to")) << reports.join('\n').toStdString();
}

}  // namespace

namespace {
// A cancel that comes from the window while the item is still being prepared.
class TCancelledWhilePrepared : public testsupport::TPartsConverter {
public:
    using TPartsConverter::TPartsConverter;

protected:
    void Init() override {
        TPartsConverter::Init();
        Cancel();
    }
};
}  // namespace

TEST_F(ConvertLoop, ACancelThatComesWhileTheItemIsPreparedEndsItBeforeItsFirstRecord) {
    TScriptedWriter writer;
    testsupport::TRowsReader reader(QStringLiteral("T"), {QStringLiteral("ID"), QStringLiteral("NAME")}, Rows(5));
    TBadFileCreator badFile;
    TCancelledWhilePrepared converter(reader, writer, badFile, 0);
    converter.Execute();
    EXPECT_EQ(converter.ProcessedCount(), 0);
    EXPECT_EQ(converter.Status().ConvertedRows, 0);
    EXPECT_TRUE(writer.Durable.isEmpty());
    EXPECT_EQ(converter.Status().TotalRows, 5) << "a cancelled run keeps the count";

    // The cancel holds until the owner of the runs forgets it.
    testsupport::TPartsConverter again(reader, writer, badFile, 0);
    again.Cancel();
    again.Execute();
    EXPECT_EQ(again.ProcessedCount(), 0);
    again.ResetCancel();
    again.Execute();
    EXPECT_EQ(again.ProcessedCount(), 5);
    EXPECT_EQ(writer.Durable.size(), 5);
}

namespace {
// Rows of (ID, DATA) whose DATA is binary: the bytes 0x0A, 0xFF and the row's number. Counts
// how often a binary value was asked for as text.
class TBinaryReader : public TDataReader {
public:
    explicit TBinaryReader(int rows) : FRows(rows) {}
    mutable int HexReads = 0;

    void Open() override { FRecordIndex = 1; }
    void Close() override {}
    void GotoIndex(std::int64_t index) override { FRecordIndex = index; }
    bool HasNext() const override { return FRecordIndex <= FRows; }
    void Next() override { ++FRecordIndex; }
    QString GetFieldName(int column) const override { return column == 0 ? QStringLiteral("ID") : QStringLiteral("DATA"); }
    QString GetValue(int column) const override {
        if (column == 0) return QString::number(FRecordIndex);
        ++HexReads;
        return QString::fromLatin1(GetBytes(1).toHex().toUpper());
    }
    bool IsNull(int) const override { return false; }
    QByteArray GetBytes(int column) const override {
        return column == 1 ? QByteArray("\x0a\xff", 2) + char(FRecordIndex) : QByteArray();
    }
    bool IsBinary(int column) const override { return column == 1; }
    std::int64_t GetRecordCount() const override { return FRows; }
    int GetFieldCount() const override { return 2; }
    QString GetDescription() const override { return QStringLiteral("BIN"); }
    QString GetBadFileName() const override { return TUserFolders::DocumentsDataFolder() + QStringLiteral("bin_bad.csv"); }

private:
    int FRows;
};

// Holds rows back and sends them three at a time; the row whose ID is FailId fails when sent.
class THoldingWriter : public TDataWriter {
public:
    QString FailId;
    int BytesSeen = 0;

    QStringList GetFieldNames() const override { return {QStringLiteral("ID"), QStringLiteral("DATA")}; }
    void SetValue(int column, const QString& value, bool) override {
        if (column == 0) FId = value;
    }
    void SetBytes(int, const QByteArray& bytes) override { BytesSeen += int(bytes.size()); }
    void Write() override {
        FPending << FId;
        if (FPending.size() == 3) SendPendingRows();
    }
    bool HoldsRowsBack() const override { return true; }
    std::int64_t PendingRowCount() const override { return FPending.size(); }
    void SendPendingRows() override {
        for (qsizetype i = 0; i < FPending.size(); ++i)
            if (FPending[i] == FailId) FFailures.push_back({std::int64_t(i), QStringLiteral("refused ") + FailId});
        FPending.clear();
    }
    std::vector<TLateRowFailure> TakeLateFailures() override { return std::exchange(FFailures, {}); }

private:
    QString FId;
    QStringList FPending;
    std::vector<TLateRowFailure> FFailures;
};
}  // namespace

// A binary value travels as its bytes; its hexadecimal text, four times its size, is made only
// for a row that is reported, not for every row a writer holds back.
TEST_F(ConvertLoop, BinaryValuesBecomeTextOnlyWhenTheirRowIsReported) {
    TBinaryReader reader(6);
    THoldingWriter writer;
    writer.FailId = QStringLiteral("2");
    TBadFileCreator badFile;
    testsupport::TPartsConverter converter(reader, writer, badFile, 0);
    QStringList errors;
    converter.Status().OnError = [&errors](TConvertStatus& s) { errors << s.LastError; };
    converter.Execute();
    EXPECT_EQ(writer.BytesSeen, 6 * 3);
    EXPECT_EQ(reader.HexReads, 0) << "no row's bytes were made into text by the reader";
    EXPECT_EQ(converter.Status().ErrorCount, 1);
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_TRUE(errors.first().contains(QStringLiteral("Col: 1  Value: 0AFF02  Length: 6"))) << errors.first().toStdString();
    const QString bad = QString::fromUtf8(testsupport::ReadAll(badFile.FileName()));
    EXPECT_TRUE(bad.contains(QStringLiteral("0AFF02"))) << bad.toStdString();
}
