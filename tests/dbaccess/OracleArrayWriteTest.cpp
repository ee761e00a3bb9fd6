// Oracle array writes against the stand-in OCI library: the rows of a batch go in one
// execution, and a conversion gives the same rows, commits, errors, messages, rejected rows and
// error-limit stop as writing row by row.

#include "OciStandInTest.h"
#include "dbaccess/UDBConnection.h"
#include "engine/PartsConverter.h"
#include "engine/QStringPrinting.h"
#include "engine/RowsReader.h"
#include "engine/UArrayDMLExecutor.h"
#include "engine/UBadFileCreator.h"
#include "engine/UGridDataConverter.h"
#include "engine/UOracleWriter.h"
#include "engine/UTableStruct.h"
#include "platform/UException.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <cstring>

namespace {

const char* const kUnique = "ORA-00001: unique constraint (SCOTT.PK_T) violated";

using testsupport::TPartsConverter;

// What a conversion leaves behind that row-by-row and array writing must share.
struct TRunResult {
    QStringList Stored;  // the stand-in's row outcomes and commits, in order
    QStringList Errors;  // LastError at every error event
    std::int64_t ErrorCount = 0;
    std::int64_t ConvertedRows = 0;
    std::int64_t ProcessedCount = 0;
    std::int64_t Unmatched = 0;
    QString StopMessage;
    QByteArray BadFile;
    // Iteration count of each OCIStmtExecute logged during the run, read from its iters= field;
    // row-by-row writing gives one entry per row.
    QList<int> ExecuteIterations;
};

// Adds conversion helpers on top of OciStandInTest, whose connection is already open when a test
// body starts.
class OracleArrayWriteTest : public OciStandInTest {
protected:
    // Row N has ID N and NAME "row N", so the values given to FailRows and UnmatchedRows pick rows
    // by number; their first argument is the bind position the value is matched at.
    static QList<QList<std::optional<QString>>> Rows(int count) {
        QList<QList<std::optional<QString>>> rows;
        for (int i = 1; i <= count; ++i) rows.append({QString::number(i), QStringLiteral("row %1").arg(i)});
        return rows;
    }

    // Converts the rows into the table with the given writer and collects the outcome.
    TRunResult Convert(TUniDBWriter& writer, const QList<QList<std::optional<QString>>>& rows, std::int64_t errorsToAllow,
                       const QString& table, const QString& loadType = QStringLiteral("Append")) {
        // A fresh destination for each run, so the two writers being compared start from the same
        // table description.
        auto dest = OracleDest(loadType);
        writer.SetConnection(*FConnection);
        writer.SetTableStruct(*dest);
        testsupport::TRowsReader reader(table, {QStringLiteral("ID"), QStringLiteral("NAME")}, rows);
        TBadFileCreator badFile;
        TPartsConverter converter(reader, writer, badFile, errorsToAllow);
        TRunResult result;
        converter.Status().OnError = [&result](TConvertStatus& status) { result.Errors << status.LastError; };
        const qsizetype mark = qsizetype(std::strlen(Log()));
        converter.Execute();
        // Keeps row outcome lines, rejections and commits in the order logged; this sequence must
        // match between the two writers.
        for (const QString& line : LogSince(mark)) {
            if (line.startsWith(QStringLiteral("  row ")) || line.startsWith(QStringLiteral("  rejected ")) ||
                line == QStringLiteral("OCITransCommit"))
                result.Stored << line;
            // A line such as "OCIStmtExecute iters=1000 mode=128" yields 1000: the text after the
            // first '=', up to the next space.
            if (line.startsWith(QStringLiteral("OCIStmtExecute iters=")))
                result.ExecuteIterations << line.section(u'=', 1).section(u' ', 0, 0).toInt();
        }
        result.ErrorCount = converter.Status().ErrorCount;
        result.ConvertedRows = converter.Status().ConvertedRows;
        result.ProcessedCount = converter.ProcessedCount();
        result.Unmatched = converter.Status().UnmatchedRows;
        result.StopMessage = converter.Status().StopMessage;
        // When nothing was rejected the file may not open and BadFile stays empty; the file is
        // removed so it does not outlive the run.
        QFile file(badFile.FileName());
        if (file.open(QIODevice::ReadOnly)) result.BadFile = file.readAll();
        file.close();
        QFile::remove(badFile.FileName());
        return result;
    }

    // Row-by-row writing is the reference. ExecuteIterations is left out, as the number of
    // executions is the one thing meant to differ.
    void ExpectSameOutcome(const TRunResult& rows, const TRunResult& arrays) {
        EXPECT_EQ(arrays.Stored, rows.Stored) << "rows written, refused and committed";
        EXPECT_EQ(arrays.Errors, rows.Errors);
        EXPECT_EQ(arrays.ErrorCount, rows.ErrorCount);
        EXPECT_EQ(arrays.ConvertedRows, rows.ConvertedRows);
        EXPECT_EQ(arrays.ProcessedCount, rows.ProcessedCount);
        EXPECT_EQ(arrays.Unmatched, rows.Unmatched);
        EXPECT_EQ(arrays.StopMessage, rows.StopMessage);
        EXPECT_EQ(arrays.BadFile, rows.BadFile);
    }

    testsupport::TempHome FHome;
};

TEST_F(OracleArrayWriteTest, OneExecutionPerThousandRowsCommittingAtTheSamePoints) {
    TRowByRowOracleWriter byRow;
    const TRunResult rows = Convert(byRow, Rows(2500), 0, QStringLiteral("T"));
    TOracleWriter byArray;
    const TRunResult arrays = Convert(byArray, Rows(2500), 0, QStringLiteral("T"));
    // A batch holds at most 1000 rows, so 2500 rows take three executions, the last with the
    // remaining 500.
    EXPECT_EQ(arrays.ExecuteIterations, (QList<int>{1000, 1000, 500}));
    EXPECT_EQ(rows.ExecuteIterations.size(), 2500);
    ExpectSameOutcome(rows, arrays);
    EXPECT_EQ(arrays.Stored.filter(QStringLiteral("OCITransCommit")).size(), 3);
    // Index 1000 in Stored means exactly 1000 row lines come before the first commit, as in
    // row-by-row writing.
    EXPECT_EQ(arrays.Stored.indexOf(QStringLiteral("OCITransCommit")), 1000) << "after the 1000th row";
    EXPECT_EQ(arrays.ConvertedRows, 2500);
    EXPECT_TRUE(arrays.BadFile.isEmpty());
}

TEST_F(OracleArrayWriteTest, FailuresInFirstMiddleAndLastRowOfABatchAreReportedRowByRow) {
    // Rows 1, 500 and 1000 are the first, middle and last rows of the first batch; 2500 is the
    // last row of the last batch.
    for (const char* id : {"1", "500", "1000", "2500"}) FailRows(1, id, 1, kUnique);
    TRowByRowOracleWriter byRow;
    const TRunResult rows = Convert(byRow, Rows(2500), 0, QStringLiteral("T"));
    TOracleWriter byArray;
    const TRunResult arrays = Convert(byArray, Rows(2500), 0, QStringLiteral("T"));
    ExpectSameOutcome(rows, arrays);
    EXPECT_EQ(arrays.ErrorCount, 4);
    EXPECT_EQ(arrays.ConvertedRows, 2496);
    // After three failures the next batch makes up the three rows missing to the commit point.
    EXPECT_EQ(arrays.ExecuteIterations, (QList<int>{1000, 3, 1000, 497}));
    ASSERT_EQ(arrays.Errors.size(), 5) << "four rows and the rejected-rows notice";
    // Errors[0] is row 1 and Errors[1] row 500: the message lists each column's index, value and
    // length, then a blank line and the server's text.
    EXPECT_TRUE(arrays.Errors[1].startsWith(QStringLiteral("Write Data Error, at:  Row 500\r\nCol: 0  Value: 500  Length: 3\r\n"
                                                           "Col: 1  Value: row 500  Length: 7\r\n")))
        << arrays.Errors[1].toStdString();
    EXPECT_TRUE(arrays.Errors[1].endsWith(QStringLiteral("\r\n\r\n") + QLatin1String(kUnique)));
    const QString bad = QString::fromUtf8(arrays.BadFile);
    // Each failed row appears in the bad file as quoted comma-separated fields.
    for (const char* id : {"\"1\",\"row 1\"", "\"500\",\"row 500\"", "\"1000\",\"row 1000\"", "\"2500\",\"row 2500\""})
        EXPECT_TRUE(bad.contains(QLatin1String(id))) << id << "\n" << bad.toStdString();
}

TEST_F(OracleArrayWriteTest, ErrorLimitStopsAtTheSameRow) {
    // With three errors allowed, the fourth failure, row 1002, ends the conversion; row 1500 is
    // never reached.
    for (const char* id : {"1", "500", "1000", "1002", "1500"}) FailRows(1, id, 1, kUnique);
    TRowByRowOracleWriter byRow;
    const TRunResult rows = Convert(byRow, Rows(2500), 3, QStringLiteral("T"));
    TOracleWriter byArray;
    const TRunResult arrays = Convert(byArray, Rows(2500), 3, QStringLiteral("T"));
    ExpectSameOutcome(rows, arrays);
    EXPECT_EQ(arrays.StopMessage, QStringLiteral("Maxinum error count (3) exceeded. "));
    EXPECT_EQ(arrays.ErrorCount, 4);
    // The second batch holds rows 1001 to 1003, the three missing to the commit point; stopping at
    // row 1002 must still leave row 1003 unwritten and uncounted.
    EXPECT_EQ(arrays.ProcessedCount, 1002);
    EXPECT_FALSE(arrays.Stored.contains(QStringLiteral("  row 1003|row 1003"))) << "nothing past the stopping row";
}

TEST_F(OracleArrayWriteTest, ReadAndValueErrorsKeepTheirPlaceAmongWriteErrors) {
    FailRows(1, "2", 1, kUnique);
    auto rows = Rows(8);
    // Row 5 fails when its ID is set, before any write, while row 2 fails at the server; the error
    // list must keep row order across both kinds.
    rows[4][0] = QStringLiteral("five");  // not a number: refused when set
    TRowByRowOracleWriter byRow;
    const TRunResult one = Convert(byRow, rows, 50, QStringLiteral("T"));
    TOracleWriter byArray;
    const TRunResult arrays = Convert(byArray, rows, 50, QStringLiteral("T"));
    ExpectSameOutcome(one, arrays);
    ASSERT_EQ(arrays.Errors.size(), 3) << "two rows and the rejected-rows notice";
    EXPECT_TRUE(arrays.Errors[0].startsWith(QStringLiteral("Write Data Error, at:  Row 2")));
    EXPECT_TRUE(arrays.Errors[1].startsWith(QStringLiteral("Set Value Error, at  Row 5")));
}

// With batch errors, failing rows come with OCI_SUCCESS_WITH_INFO; OCI_ERROR is a failure of
// the whole statement, so every row of the batch fails with it.
TEST_F(OracleArrayWriteTest, AnErrorStatusFailsTheWholeBatch) {
    BatchStatus(-1);
    for (const char* id : {"1", "7", "10"}) FailRows(1, id, 1, kUnique);
    TOracleWriter byArray;
    const TRunResult arrays = Convert(byArray, Rows(10), 0, QStringLiteral("T"));
    EXPECT_EQ(arrays.ExecuteIterations, (QList<int>{10}));
    // All 10 rows count as errors, not just the three scripted ones, because the status fails the
    // whole statement.
    EXPECT_EQ(arrays.ErrorCount, 10);
}

// Rows of an Update whose key matches nothing are counted apart, in arrays as row by row,
// and are not converted rows.
TEST_F(OracleArrayWriteTest, UpdateRowsThatMatchNoKeyAreCountedApart) {
    SetResult("", "", 1);  // a single-row update affects its row
    // The update statement binds NAME first and the key ID second.
    for (const char* id : {"3", "7", "1500"}) UnmatchedRows(2, id);
    // Bind position 2 is ID in the update statement, so row 9 fails.
    FailRows(2, "9", 1, kUnique);
    TRowByRowOracleWriter byRow;
    const TRunResult rows = Convert(byRow, Rows(2000), 0, QStringLiteral("T"), QStringLiteral("Update"));
    TOracleWriter byArray;
    const TRunResult arrays = Convert(byArray, Rows(2000), 0, QStringLiteral("T"), QStringLiteral("Update"));
    ExpectSameOutcome(rows, arrays);
    EXPECT_EQ(arrays.Unmatched, 3);
    EXPECT_EQ(arrays.ErrorCount, 1);
    // 2000 rows less 3 unmatched and 1 failed gives 1996 converted.
    EXPECT_EQ(arrays.ConvertedRows, 1996);
}

// A commit that fails rolls back its whole block: every row of it is rejected with its own
// record, the rows of the next block go on, and the rows read are the rows written and the
// rows rejected.
TEST_F(OracleArrayWriteTest, AFailedCommitRejectsEveryRowOfItsBlock) {
    // The same expectations hold for both writers, so one loop body checks each in turn.
    for (bool arrays : {false, true}) {
        SCOPED_TRACE(arrays ? "arrays" : "row by row");
        TRowByRowOracleWriter byRow;
        TOracleWriter byArray;
        TUniDBWriter& writer = arrays ? static_cast<TUniDBWriter&>(byArray) : byRow;
        TRunResult result;
        {
            auto dest = OracleDest();
            writer.SetConnection(*FConnection);
            writer.SetTableStruct(*dest);
            testsupport::TRowsReader reader(QStringLiteral("T"), {QStringLiteral("ID"), QStringLiteral("NAME")}, Rows(2500));
            TBadFileCreator badFile;
            TPartsConverter converter(reader, writer, badFile, 0);
            // The first commit came with the 1000th row; the next one, with the 2000th, fails.
            converter.Status().OnProgress = [&](TConvertStatus&) {
                // Arming when the 1000th record has been read places the scripted failure on the
                // next commit, the one after row 2000.
                if (reader.GetRecordIndex() == 1000) FailNext("OCITransCommit", 2091, "ORA-02091: transaction rolled back");
            };
            converter.Execute();
            result.ErrorCount = converter.Status().ErrorCount;
            result.ConvertedRows = converter.Status().ConvertedRows;
            result.ProcessedCount = converter.ProcessedCount();
            EXPECT_TRUE(converter.ReportsErrors());
            result.BadFile = testsupport::ReadAll(badFile.FileName());
            QFile::remove(badFile.FileName());
        }
        // 2500 read equals 1500 written plus 1000 rejected, the rows 1001 to 2000 of the
        // rolled-back block.
        EXPECT_EQ(result.ProcessedCount, 2500);
        EXPECT_EQ(result.ErrorCount, 1000);
        EXPECT_EQ(result.ConvertedRows, 1500);
        ASSERT_FALSE(result.BadFile.startsWith("\xEF\xBB\xBF"));
        // Bad-file records are separated by CRLF; the first and last records bound the rolled-back
        // block.
        const QStringList bad = QString::fromUtf8(result.BadFile).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        ASSERT_EQ(bad.size(), 1000);
        EXPECT_EQ(bad.first(), QStringLiteral("\"1001\",\"row 1001\""));
        EXPECT_EQ(bad.last(), QStringLiteral("\"2000\",\"row 2000\""));
    }
}

// Drives the writer by hand to see what a failed batch execution hands back as late row failures.
TEST_F(OracleArrayWriteTest, AFailingExecutionFailsEveryRowOfItsBatch) {
    TOracleWriter writer;
    auto dest = OracleDest();
    writer.SetConnection(*FConnection);
    writer.SetTableStruct(*dest);
    writer.BeforeWork();
    // The writer holds rows back for an array, so Write only queues them and PendingRowCount
    // grows.
    ASSERT_TRUE(writer.HoldsRowsBack());
    for (int i = 1; i <= 5; ++i) {
        writer.StartRecord();
        writer.SetValue(0, QString::number(i));
        writer.SetValue(1, QStringLiteral("x"));
        writer.Write();
    }
    EXPECT_EQ(writer.PendingRowCount(), 5);
    FailNext("OCIStmtExecute", 1653, "ORA-01653: unable to extend table SCOTT.T by 128 in tablespace USERS");
    // The scripted failure hits the one execution that sends all five pending rows.
    writer.SendPendingRows();
    const std::vector<TLateRowFailure> failures = writer.TakeLateFailures();
    ASSERT_EQ(failures.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        // Pending is each failure's index among the pending rows, 0 to 4, in the order written.
        EXPECT_EQ(failures[size_t(i)].Pending, i);
        EXPECT_TRUE(failures[size_t(i)].Message.endsWith(
            QStringLiteral("\r\n\r\nORA-01653: unable to extend table SCOTT.T by 128 in tablespace USERS")));
    }
    // No row counts as written, since the whole batch failed.
    EXPECT_EQ(writer.RowCounter(), 0);
    writer.AfterWork();
}

TEST_F(OracleArrayWriteTest, WriterUsedAloneCommitsAfterEveryThousandRows) {
    TOracleWriter writer;
    auto dest = OracleDest();
    writer.SetConnection(*FConnection);
    writer.SetTableStruct(*dest);
    const qsizetype mark = qsizetype(std::strlen(Log()));
    writer.BeforeWork();
    // Without a conversion around it, the writer still chooses the array executor once BeforeWork
    // has run.
    EXPECT_EQ(writer.ExecutorName(), TUniDBWriter::kArrayDML);
    for (int i = 1; i <= 2500; ++i) {
        writer.StartRecord();
        writer.SetValue(0, QString::number(i));
        writer.SetValue(1, QStringLiteral("row"));
        writer.Write();
    }
    writer.AfterWork();
    EXPECT_EQ(writer.RowCounter(), 2500);
    QStringList calls;
    for (const QString& line : LogSince(mark))
        if (line.startsWith(QStringLiteral("OCIStmtExecute")) || line == QStringLiteral("OCITransCommit")) calls << line;
    // Each array execution is followed by its own commit; AfterWork sends and commits the last 500
    // rows.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("OCIStmtExecute iters=1000 mode=128"), QStringLiteral("OCITransCommit"),
                                  QStringLiteral("OCIStmtExecute iters=1000 mode=128"), QStringLiteral("OCITransCommit"),
                                  QStringLiteral("OCIStmtExecute iters=500 mode=128"), QStringLiteral("OCITransCommit")}));
    // A single prepare serves all three executions.
    EXPECT_EQ(LogSince(mark).filter(QStringLiteral("OCIStmtPrepare2")).size(), 1) << "prepared once";
}

TEST_F(OracleArrayWriteTest, LargeObjectColumnsGoRowByRow) {
    TOracleWriter writer;
    auto dest = OracleDest(QStringLiteral("Append"), true);
    writer.SetConnection(*FConnection);
    writer.SetTableStruct(*dest);
    const qsizetype mark = qsizetype(std::strlen(Log()));
    writer.BeforeWork();
    // The CLOB column turns off holding rows back, so each Write is sent at once.
    EXPECT_FALSE(writer.HoldsRowsBack());
    for (int i = 1; i <= 3; ++i) {
        writer.StartRecord();
        writer.SetValue(0, QString::number(i));
        writer.SetValue(1, QStringLiteral("row"));
        writer.SetValue(2, QStringLiteral("long text"));
        writer.Write();
    }
    writer.AfterWork();
    // Three single-iteration executions, one per row, and no three-row array execution.
    EXPECT_EQ(LogSince(mark).filter(QStringLiteral("OCIStmtExecute iters=1 ")).size(), 3);
    EXPECT_TRUE(LogSince(mark).filter(QStringLiteral("OCIStmtExecute iters=3")).isEmpty());
}

}  // namespace
