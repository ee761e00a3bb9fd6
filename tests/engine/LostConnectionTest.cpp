/*
 * Drives a conversion into PostgreSQL while a hook ends one of the two database connections in
 * mid-run, then checks the error message and the row counts the run ends with. THookReader sits
 * between the source reader and the converter and fires a callback once, at a chosen record index.
 * Terminate is run from that callback and ends the backend of the chosen connection. MessageOfRun
 * runs the converter and returns the thrown message, and CountsOf parses the row tally at its end.
 * Each case then compares the four counts with the size of the source and with the rows actually
 * stored.
 */
#include "engine/PartsConverter.h"
#include "engine/PgDestinationTest.h"
#include "engine/QStringPrinting.h"
#include "engine/RowsReader.h"
#include "engine/UBadFileCreator.h"
#include "engine/UFilterDataReader.h"
#include "engine/UGridDataConverter.h"
#include "engine/UPostgresWriter.h"
#include "engine/UUniDBReader.h"
#include "platform/UException.h"
#include "support/PgTestSupport.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

namespace {

using testsupport::TPartsConverter;


// Calls a hook once, when the record of the given index is reached.
class THookReader : public TFilterDataReader {
public:
    // `at` is compared with GetRecordIndex after each Next, so the hook runs right after that
    // record has been fetched and before the converter sees the next one.
    THookReader(TDataReader& inner, std::int64_t at, std::function<void()> hook)
        : TFilterDataReader(&inner), FAt(at), FHook(std::move(hook)) {}
    void Next() override {
        TFilterDataReader::Next();
        // std::exchange clears the hook before calling it, so it fires at most once, even if the
        // call re-enters Next or the same index comes up again.
        if (FHook && GetRecordIndex() == FAt) std::exchange(FHook, nullptr)();
    }

private:
    std::int64_t FAt;
    std::function<void()> FHook;
};

struct TLostCounts {
    // Each count starts at -1, so a message without the tally fails the equality and sum checks
    // instead of passing as zeros. For example, a missing tally gives Rejected -1, not 0.
    qint64 Written = -1, Rejected = -1, NotWritten = -1, NotReached = -1;
};

// The message the run ended with; empty when it ended without an error.
QString MessageOfRun(TGridDataConverter& converter) {
    try {
        // Only Exception is caught; any other exception escapes and fails the test.
        converter.Execute();
    } catch (const Exception& e) {
        return e.Message();
    }
    return {};
}

TLostCounts CountsOf(const QString& message) {
    // The pattern is static, so it is built once, and the $ pins the tally to the very end of the
    // message. For example, "... Rows: 200 written, 0 rejected, 50 not written, 750 not reached."
    // gives {200, 0, 50, 750}, and any other ending returns the -1 defaults.
    static const QRegularExpression pattern(
        QStringLiteral("Rows: (\\d+) written, (\\d+) rejected, (\\d+) not written, (\\d+) not reached\\.$"));
    const QRegularExpressionMatch m = pattern.match(message);
    if (!m.hasMatch()) return {};
    return {m.captured(1).toLongLong(), m.captured(2).toLongLong(), m.captured(3).toLongLong(), m.captured(4).toLongLong()};
}

class LostConnectionTest : public PgDestinationTest {
protected:
    LostConnectionTest() : PgDestinationTest(QStringLiteral("lc")) {}

    // Ends the backend of a connection and waits until it is gone.
    void Terminate(TDBConnection& connection) {
        // The pid is read over the connection to be ended, while the terminate call goes through
        // the fixture's Run. The second argument makes PostgreSQL wait up to 10000 ms for that
        // backend to exit.
        const QString pid = testsupport::RowsOf(connection, "select pg_backend_pid()").value(0);
        Run("select pg_terminate_backend(" + pid + ", 10000)");
    }

    testsupport::TempHome FHome;
};

// A lost destination once went on reading every row and rejecting each with "Connection is
// not open". The item now ends at once; nothing becomes a rejected row, and the counts add
// up to the rows of the source, with the written ones really in the table.
TEST_F(LostConnectionTest, ALostDestinationEndsTheItemAtOnceAndCountsEveryRow) {
    const QString t = Table("t");
    Run("create table " + t + " (id int, name text)");
    auto pg = testsupport::TestPgServer();
    // Each load type gets emptied table contents and a new connection, because the previous pass
    // ended its connection's backend.
    for (const char* loadType : {"Append", "Update"}) {  // batches (COPY) and row by row
        SCOPED_TRACE(loadType);
        Run("delete from " + t);
        auto connection = testsupport::ConnectPg(*pg);
        auto dest = Dest(t, loadType, "id");
        TPostgresWriter writer;
        writer.SetConnection(*connection);
        writer.SetTableStruct(*dest);
        QList<QList<std::optional<QString>>> rows;
        for (int i = 1; i <= 1000; ++i) rows.append({QString::number(i), QStringLiteral("row %1").arg(i)});
        // For Update the table is first filled with the same ids, all named 'old', so each update
        // has a row to change and changed rows can be told apart by name.
        if (QString(loadType) == "Update") Run("insert into " + t + " select g, 'old' from generate_series(1, 1000) g");
        testsupport::TRowsReader inner(t, {"id", "name"}, rows);
        // The destination connection is ended when the reader reaches record 250, so some of the
        // 1000 rows are fetched before the loss and the rest are never read.
        THookReader reader(inner, 250, [&] { Terminate(*connection); });
        TBadFileCreator badFile;
        TPartsConverter converter(reader, writer, badFile, 0);
        int errorEvents = 0;
        // OnError fires for each rejection; a lost connection must raise none.
        converter.Status().OnError = [&](TConvertStatus&) { ++errorEvents; };
        const QString message = MessageOfRun(converter);
        EXPECT_TRUE(message.startsWith("The destination connection was lost at Row ")) << message.toStdString();
        const TLostCounts counts = CountsOf(message);
        EXPECT_EQ(counts.Rejected, 0) << message.toStdString();
        EXPECT_EQ(converter.Status().ErrorCount, 0);
        EXPECT_EQ(errorEvents, 0) << "no row was reported as rejected";
        EXPECT_FALSE(badFile.HasBadRows());
        EXPECT_GT(counts.NotReached, 0) << message.toStdString();
        // The four counts must cover all 1000 source rows exactly; with the -1 defaults, a missing
        // tally makes this sum wrong.
        EXPECT_EQ(counts.Written + counts.Rejected + counts.NotWritten + counts.NotReached, 1000) << message.toStdString();
        // Written rows are checked against the table: for Append that is every row, for Update it
        // is the rows no longer named 'old'.
        const QString stored = QString(loadType) == "Update" ? "select count(*) from " + t + " where name <> 'old'"
                                                             : "select count(*) from " + t;
        EXPECT_EQ(Rows(stored), QStringList{QString::number(counts.Written)}) << message.toStdString();
        // The bad file is removed on each pass, whether or not it got rows.
        QFile::remove(badFile.FileName());
    }
}

// A lost source ends the item too: the rows read are written first, the rest not reached.
TEST_F(LostConnectionTest, ALostSourceWritesWhatWasReadAndEndsTheItem) {
    const QString src = Table("src");
    const QString dst = Table("dst");
    Run("create table " + src + " (id int, name text)");
    // 5000 rows read in id order, so a loss at record 100 leaves most of them not reached.
    Run("insert into " + src + " select g, 'row ' || g from generate_series(1, 5000) g");
    Run("create table " + dst + " (id int, name text)");
    auto pg = testsupport::TestPgServer();
    auto sourceConnection = testsupport::ConnectPg(*pg);
    TUniDBReader source;
    source.SetConnection(sourceConnection.get());
    source.StoreType = "Table";
    source.TableName = src;
    source.SQL = "select id, name from " + src + " order by id";
    // Only the source connection is ended, at record 100; the writer uses the fixture's
    // FConnection, which stays open.
    THookReader reader(source, 100, [&] { Terminate(*sourceConnection); });
    auto dest = Dest(dst);
    TPostgresWriter writer;
    writer.SetConnection(*FConnection);
    writer.SetTableStruct(*dest);
    TBadFileCreator badFile;
    TPartsConverter converter(reader, writer, badFile, 0);
    const QString message = MessageOfRun(converter);
    EXPECT_TRUE(message.startsWith("The source connection was lost at Row ")) << message.toStdString();
    const TLostCounts counts = CountsOf(message);
    EXPECT_EQ(counts.Rejected, 0) << message.toStdString();
    // Rows already read are written, so none are left as not written. With rejected and not
    // written both 0, written plus not reached alone must equal 5000.
    EXPECT_EQ(counts.NotWritten, 0) << message.toStdString();
    EXPECT_GT(counts.NotReached, 0) << message.toStdString();
    EXPECT_EQ(counts.Written + counts.NotReached, 5000) << message.toStdString();
    EXPECT_EQ(Rows("select count(*) from " + dst), QStringList{QString::number(counts.Written)}) << message.toStdString();
    EXPECT_FALSE(badFile.HasBadRows());
    QFile::remove(badFile.FileName());
}

}  // namespace
