/*
 * Exercises the reader decorators with an in-memory reader and the database reader against a live
 * server. TFixedReader builds every value from its current record index and the column number, so
 * a test can tell exactly which inner row a decorator is showing. TPartRowDataReader is checked
 * for how it turns a 1-based start row and a row count into a window over the inner reader, and
 * TPartColumnDataReaderAdapter for how it picks, reorders and blanks columns. TUniDBReader is
 * checked offline for its descriptions and rejected-rows file names, and against a test PostgreSQL
 * server for streamed values; the server tests skip when none is configured.
 */
#include "db/UDBLogon.h"
#include "db/UDBObjectFactory.h"
#include "db/UUniSqlExecutor.h"
#include "engine/UPartColumnDataReader.h"
#include "engine/UPartRowDataReader.h"
#include "engine/UUniDBReader.h"
#include "platform/UException.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {
// A reader over fixed rows, for the decorators.
class TFixedReader : public TDataReader {
public:
    // Rows is the record count, and records are numbered 1 to Rows.
    explicit TFixedReader(std::int64_t rows) : Rows(rows) {}
    std::int64_t Rows;
    // Opening places the reader on record 1, so HasNext is true right away unless Rows is 0.
    void Open() override { FRecordIndex = 1; }
    void Close() override {}
    // GotoIndex never moves backwards: a lower index leaves the reader where it is, and a higher
    // one jumps straight to it.
    void GotoIndex(std::int64_t index) override { FRecordIndex = std::max(FRecordIndex, index); }
    bool HasNext() const override { return FRecordIndex <= Rows; }
    void Next() override { ++FRecordIndex; }
    QString GetFieldName(int column) const override { return QString("c%1").arg(column); }
    // The value names both the row and the column, so record 11, column 0 reads "r11c0" and an
    // assertion shows which inner row a decorator exposes.
    QString GetValue(int column) const override { return QString("r%1c%2").arg(FRecordIndex).arg(column); }
    // Column 1 is always null and every other column is never null, which lets the column test
    // check that null state is passed through.
    bool IsNull(int column) const override { return column == 1; }
    QByteArray GetBytes(int) const override { return {}; }
    bool IsBinary(int) const override { return false; }
    std::int64_t GetRecordCount() const override { return Rows; }
    int GetFieldCount() const override { return 3; }
    QString GetDescription() const override { return "fixed"; }
    QString GetBadFileName() const override { return {}; }
};

// Returns null when no test server is configured, so each caller can skip its test instead of
// failing.
std::unique_ptr<TDBObjectFactory> PgFactory() {
    auto pg = testsupport::TestPgServer();
    if (!pg) return nullptr;
    auto factory = std::make_unique<TDBObjectFactory>("Postgres");
    factory->GetLogon()->LogonFromParams(TNameValueList({"server=" + pg->Host, "port=" + QString::number(pg->Port),
                                                         "database=" + pg->Database, "username=" + pg->User,
                                                         "password=" + pg->Password}));
    return factory;
}
}  // namespace

TEST(PartRowDataReader, SkipAndLimit) {
    // skip is the number of rows before the window, so the reader starts at row skip+1. The
    // expected count is min(load, max(0, rows-skip)): 25 rows with skip 10 leave 15 rows, under
    // the limit of 20. A skip of 30 is past the end, so the count is 0. The last case needs counts
    // wider than 32 bits.
    struct Case { std::int64_t rows, skip, load, expected; } cases[] = {
        {100, 10, 20, 20}, {25, 10, 20, 15}, {25, 30, 20, 0}, {5'000'000'000LL, 0, 4'000'000'000LL, 4'000'000'000LL}};
    for (const auto& c : cases) {
        TFixedReader inner(c.rows);
        TPartRowDataReader reader(&inner, c.skip + 1, c.load);
        EXPECT_EQ(reader.GetRecordCount(), c.expected) << c.rows << "/" << c.skip;
    }
    TFixedReader inner(100);
    TPartRowDataReader reader(&inner, 11, 20);
    reader.Open();
    // GotoIndex(1) on the decorator moves the inner reader to its start row, 11, while the
    // decorator still reports its own index as 1.
    reader.GotoIndex(1);
    EXPECT_EQ(inner.GetRecordIndex(), 11);
    EXPECT_EQ(reader.GetRecordIndex(), 1);
    EXPECT_EQ(reader.GetValue(0), "r11c0");
}

// A window of no rows is never skipped to (nothing to read), so the reader stands on the
// inner reader's first row; it hands out none, nor any row past the window.
TEST(PartRowDataReader, HandsOutNoRecordOutsideTheWindow) {
    TFixedReader empty(10);
    TPartRowDataReader none(&empty, 6, 0);
    none.Open();
    EXPECT_EQ(none.GetRecordCount(), 0);
    EXPECT_FALSE(none.HasNext());
    TFixedReader inner(10);
    // The window holds inner rows 4 and 5.
    TPartRowDataReader two(&inner, 4, 2);
    two.Open();
    EXPECT_FALSE(two.HasNext()) << "leading rows not skipped yet";
    // The leading rows are skipped only here, which is why HasNext was false just after Open.
    two.GotoIndex(1);
    QStringList seen;
    for (; two.HasNext(); two.Next()) seen << two.GetValue(0);
    EXPECT_EQ(seen, (QStringList{"r4c0", "r5c0"}));
}

TEST(PartColumnDataReader, ChosenColumnsAndEmptyOnes) {
    TFixedReader inner(3);
    TPartColumnDataReaderAdapter adapter;
    // Each entry is an inner column number, and "-1" makes an empty column. The reader gets one
    // field per entry, so four here, in the listed order.
    TDataReader* reader = adapter.GetReader(&inner, {"2", "-1", "0", "1"});
    reader->Open();
    EXPECT_EQ(reader->GetFieldCount(), 4);
    EXPECT_EQ(reader->GetValue(0), "r1c2");
    // The "-1" column gives empty text and is null. Column 3 maps to inner column 1, which
    // TFixedReader always reports as null.
    EXPECT_EQ(reader->GetValue(1), "");
    EXPECT_TRUE(reader->IsNull(1));
    EXPECT_EQ(reader->GetFieldName(2), "c0");
    EXPECT_TRUE(reader->IsNull(3));
    EXPECT_FALSE(reader->IsNull(0));
}

TEST(DBReader, DescriptionsAndSafeRejectedRowsFileNames) {
    testsupport::TempHome home;
    TUniDBReader reader;
    reader.StoreType = "Table";
    reader.SchemaName = "hr";
    reader.TableName = "Emp";
    EXPECT_EQ(reader.GetDescription(), "From Table: hr.Emp");
    reader.SchemaName = "";
    EXPECT_EQ(reader.GetDescription(), "From Table: Emp");
    // The file name is the lower-cased table name plus "_bad.csv", placed under the temporary
    // home.
    EXPECT_EQ(reader.GetBadFileName(), home.FilePath("home/Documents/Tarnlight/emp_bad.csv"));
    reader.TableName = "../../etc/Pass\nwd";
    // Dots, slashes and the newline each become an underscore, so "../../" becomes six underscores
    // and no path step can leave the folder.
    EXPECT_EQ(reader.GetBadFileName(), home.FilePath("home/Documents/Tarnlight/______etc_pass_wd_bad.csv"));
    reader.StoreType = "Query";
    reader.SQL = "select " + QString(280, u'x') + " from t";
    // A long query is shortened to its first 40 and last 20 characters, joined by a fixed
    // separator.
    EXPECT_EQ(reader.GetDescription(), "From Query: " + reader.SQL.left(40) + "   ......   " + reader.SQL.right(20));
}

TEST(DBReader, StreamsRowsWithExactTextsAndNulls) {
    auto factory = PgFactory();
    if (!factory) GTEST_SKIP() << "no test PostgreSQL; run under scripts/with-test-servers.sh";
    // The id decides the text column: ids divisible by 3 get null, ids with remainder 1 get empty
    // text, and the rest get 'ü' followed by the id.
    TUniSqlExecutor(&factory->GetConnection())
        .Execute("drop table if exists reader_src; create table reader_src (id bigint, t text, b bytea, n numeric(38,10), "
                 "ts timestamp(6)); insert into reader_src select g, case when g % 3 = 0 then null when g % 3 = 1 "
                 "then '' else 'ü' || g end, '\\x01ab', 12345678901234567890.0123456789, "
                 "timestamp '2020-01-02 03:04:05.007' from generate_series(1, 1000) g");
    TUniDBReader reader;
    reader.SetConnection(&factory->GetConnection());
    // A fetch size of 7 spreads the 1000 rows over many fetches, so the values are also checked
    // across fetch boundaries.
    reader.SetFetchRows(7);
    reader.StoreType = "Table";
    reader.SQL = "select * from reader_src order by id";
    reader.Open();
    EXPECT_EQ(reader.GetRecordCount(), 1000);
    EXPECT_EQ(reader.GetFieldCount(), 5);
    reader.GotoIndex(1);
    std::int64_t rows = 0;
    for (; reader.HasNext(); reader.Next()) {
        ++rows;
        const int id = reader.GetValue(0).toInt();
        // Null and empty text must stay distinct: only ids divisible by 3 are null.
        EXPECT_EQ(reader.IsNull(1), id % 3 == 0);
        if (id % 3 == 1) {
            EXPECT_EQ(reader.GetValue(1), "");
        }
        if (id == 2) {
            EXPECT_EQ(reader.GetValue(1), QStringLiteral("ü2"));
            EXPECT_EQ(reader.GetBytes(2), QByteArray("\x01\xab", 2));
            EXPECT_TRUE(reader.IsBinary(2));
            EXPECT_EQ(reader.GetValue(3), "12345678901234567890.0123456789");
            // The timestamp's fraction always comes out with six digits.
            EXPECT_EQ(reader.GetValue(4), "2020-01-02 03:04:05.007000");
        }
    }
    EXPECT_EQ(rows, 1000);
    reader.Close();
    EXPECT_THROW(reader.GotoIndex(1), Exception);  // "Query is nil": a closed reader cannot go back to the start

    // A count that cannot be taken is an error, never a silent empty run.
    reader.SQL = "select * from reader_src where id = 1/0";
    // The division by zero fails while the row count is taken, and Open must throw instead of
    // reporting zero rows.
    EXPECT_THROW(reader.Open(), Exception);

    reader.SQL = "select * from reader_src order by id";
    // OpenFirst adds a limit clause to SQL itself, so the stored text changes as the next line
    // checks.
    reader.OpenFirst(10);
    EXPECT_EQ(reader.SQL, "select * from reader_src order by id limit 10");
    EXPECT_EQ(reader.GetRecordCount(), 10);
    reader.Close();
    TUniSqlExecutor(&factory->GetConnection()).Execute("drop table reader_src");
}
