#include "dbaccess/UDBConnection.h"
#include "dbaccess/UDBQuery.h"
#include "engine/PgDestinationTest.h"
#include "engine/QStringPrinting.h"
#include "engine/UCopyValuesExecutor.h"
#include "engine/USqlCreator.h"
#include "engine/UTableStruct.h"
#include "engine/UValuesArrayExecutor.h"
#include "platform/UException.h"
#include "support/PgTestSupport.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <optional>

namespace {

using TRow = std::vector<std::optional<QString>>;

// What a run leaves behind, as the conversion loop sees it.
struct TOutcome {
    QStringList Errors;      // one message per failed row
    QStringList FailedRows;  // FailedRowsText of every batch with failed rows
    int ErrorCount = 0;
    int RowsRead = 0;        // rows handed to the writer before the error limit stopped it
    QStringList Table;       // the destination's rows afterwards
    bool UsedCopy = false;

    bool operator==(const TOutcome& o) const {
        return Errors == o.Errors && FailedRows == o.FailedRows && ErrorCount == o.ErrorCount &&
               RowsRead == o.RowsRead && Table == o.Table;
    }
};

void PrintTo(const TOutcome& o, std::ostream* os) {
    *os << "errors " << o.ErrorCount << " read " << o.RowsRead << " copy " << o.UsedCopy << "\n";
    for (const QString& e : o.Errors) *os << "  E " << e.toStdString() << "\n";
    for (const QString& f : o.FailedRows) *os << "  F " << f.toStdString() << "\n";
    for (const QString& r : o.Table) *os << "  R " << r.toStdString() << "\n";
}

// The SQL builder and query an executor works with, set up and the executor prepared as the
// database writer does it; they must outlive the executor's work.
struct TPreparedExecutor {
    TPreparedExecutor(TDBConnection& connection, TTableStruct& dest, TValuesArrayExecutor& executor) : Query(connection) {
        Creator.SetTableStruct(dest);
        Creator.PrepareSql();
        executor.SetSqlCreator(Creator);
        executor.SetFieldNames(dest.FieldNames);
        executor.SetQuery(Query, connection);
        executor.Prepare();
    }
    TSqlCreator Creator;
    TDBQuery Query;
};

// Runs the values-array executor and the one with the COPY path over the same rows into the
// same table and compares everything the loop and the user can see.
class CopyValuesExecutorTest : public PgDestinationTest {
protected:
    CopyValuesExecutorTest() : PgDestinationTest(QStringLiteral("cp")) {}

    // The rows through one executor, as the conversion loop drives a batch writer, stopping
    // once more than errorLimit errors were counted (0: no limit).
    TOutcome Load(TValuesArrayExecutor& executor, TTableStruct& dest, const std::vector<TRow>& rows,
                  const QString& select, int errorLimit = 0) {
        TOutcome outcome;
        TPreparedExecutor prepared(*FConnection, dest, executor);
        if (auto* copy = dynamic_cast<TCopyValuesExecutor*>(&executor)) outcome.UsedCopy = copy->UsesCopy();
        int rowCounter = 0;
        // Rows of a batch that failed when it was sent come back one by one, each an error.
        auto takeLate = [&] {
            const std::vector<TLateRowFailure> failures = executor.TakeLateFailures();
            if (failures.empty()) return;
            outcome.FailedRows << executor.FailedRowsText();
            for (const TLateRowFailure& failure : failures) {
                outcome.Errors << failure.Message;
                ++outcome.ErrorCount;
            }
        };
        for (const TRow& row : rows) {
            if (errorLimit > 0 && outcome.ErrorCount > errorLimit) break;
            ++outcome.RowsRead;
            executor.StartRow(rowCounter);
            try {
                for (size_t i = 0; i < row.size(); ++i)
                    executor.SetValue(rowCounter, int(i), row[i].value_or(QString()), !row[i].has_value());
            } catch (const Exception& e) {
                outcome.Errors << e.Message();
                ++outcome.ErrorCount;
                continue;
            }
            executor.Write(rowCounter);
            ++rowCounter;
            takeLate();
        }
        executor.SendPendingRows();
        takeLate();
        executor.Finish();
        outcome.Table = Rows(select);
        return outcome;
    }

    // Both executors over the same rows into freshly emptied copies of the same table.
    void ExpectSameOutcome(const QString& table, const std::vector<TRow>& rows, int errorLimit = 0,
                           const QString& prepare = {}) {
        const QString select = "select * from " + table + " order by 1";
        auto dest = Dest(table);
        Run("truncate " + table);
        if (!prepare.isEmpty()) Run(prepare);
        TValuesArrayExecutor statements;
        const TOutcome expected = Load(statements, *dest, rows, select, errorLimit);
        Run("truncate " + table);
        if (!prepare.isEmpty()) Run(prepare);
        TCopyValuesExecutor copy;
        const TOutcome actual = Load(copy, *dest, rows, select, errorLimit);
        EXPECT_TRUE(actual.UsedCopy);
        EXPECT_EQ(actual, expected);
        FLast = actual;
    }

    TOutcome FLast;
};

TEST(CopyField, EscapesWhatCopyTextReadsSpecially) {
    QByteArray out;
    TCopyValuesExecutor::AppendCopyField(out, QStringLiteral("a\tb\nc\rd\\e \\N é😀 'x'"));
    EXPECT_EQ(out, QByteArray("a\\tb\\nc\\rd\\\\e \\\\N \xC3\xA9\xF0\x9F\x98\x80 'x'"));
    out.clear();
    TCopyValuesExecutor::AppendCopyField(out, QString());
    EXPECT_TRUE(out.isEmpty());
    // Characters of every UTF-8 length, and lone surrogates, come out as Qt's conversion has them.
    const QChar lone[] = {QChar(0xD83D), QChar(u'x'), QChar(0xDE00)};
    const QString wide = QStringLiteral("ǅ日本\U0010FFFF") + QString(lone, 3) + QChar(0xD800);
    out = "kept|";
    TCopyValuesExecutor::AppendCopyField(out, wide);
    EXPECT_EQ(out, "kept|" + wide.toUtf8());
}

TEST_F(CopyValuesExecutorTest, MixedTypesGiveTheSameRowsAsStatements) {
    const QString t = Table("t");
    Run("create table " + t +
        " (id int primary key, big int8, exact numeric(40,10), dbl float8, flt real, txt text, vc varchar(12), "
        "ts timestamp(6), tstz timestamptz, d date, tm time, flag boolean, js jsonb)");
    std::vector<TRow> rows;
    const QString texts[] = {"", "null", "NULL", "\\N", "a\tb", "line\r\nbreak", "back\\slash", "O'Brien", "é😀 ünï",
                             "'&x", ") ,\r\n (", "  padded  "};
    const QString numbers[] = {"9007199254740993", "-9007199254740993", "0", "-0", "12345678901234567890.0123456789",
                               "1e3", "-0.0", "(12)", "N/A", "nan", "+5", ".5"};
    for (int i = 0; i < 250; ++i) {
        const int k = i % 12;
        TRow row;
        row.push_back(QString::number(i + 1));
        row.push_back(i % 7 == 0 ? std::nullopt : std::optional<QString>(QString::number(qint64(i) * 1000000007LL)));
        row.push_back(numbers[k] == "9007199254740993" ? std::optional<QString>("0.0000000001") : numbers[k]);
        row.push_back(k == 1 ? std::optional<QString>("-0") : std::optional<QString>(QString::number(i) + ".25"));
        row.push_back(k == 2 ? std::nullopt : std::optional<QString>("0.1"));
        row.push_back(i % 13 == 0 ? std::nullopt : std::optional<QString>(texts[k]));
        row.push_back(texts[(k + 3) % 12].left(12));
        row.push_back(k == 4 ? std::optional<QString>("1900-01-01")
                             : std::optional<QString>(QString("2020-01-%1 01:02:03.%2").arg(k + 1, 2, 10, QChar('0')).arg(i * 3, 6, 10, QChar('0'))));
        row.push_back(k == 5 ? std::nullopt : std::optional<QString>("2021-06-01 12:00:00+02"));
        row.push_back(k == 6 ? std::optional<QString>("") : std::optional<QString>("2000-02-29"));
        row.push_back(QStringLiteral("23:59:59.999999"));
        row.push_back(k == 7 ? std::optional<QString>("") : std::optional<QString>(i % 2 ? "1" : "0"));
        row.push_back(k == 8 ? std::nullopt : std::optional<QString>(R"({"a": "b\tc", "n": [1, 2.50]})"));
        rows.push_back(row);
    }
    ExpectSameOutcome(t, rows);
    // "(12)" and "N/A" are no numeric text (numeric is not a number column here): 2 rows in 12
    // fail, spread over every batch, and go the statement way.
    EXPECT_EQ(FLast.ErrorCount, 42);
    EXPECT_EQ(FLast.Table.size(), 208);
    // NULL, the word null and the empty text stay apart; "\N" is text like any other.
    EXPECT_EQ(Rows("select coalesce(txt, '<null>') from " + t + " where id in (1, 2, 4, 13) order by id"),
              (QStringList{"<null>", "null", "\\N", ""}));
    EXPECT_EQ(Rows("select big::text, exact::text from " + t + " where id = 1"), QStringList{"<null>|0.0000000001"});
    // Minus zero keeps its sign by COPY and by statements alike.
    EXPECT_EQ(Rows("select count(*) from " + t + " where dbl::text = '-0'"), QStringList{"21"});
    EXPECT_EQ(Rows("select ts::text from " + t + " where id = 2"), QStringList{"2020-01-02 01:02:03.000003"});
}

TEST_F(CopyValuesExecutorTest, FailuresInTheFirstMiddleAndLastRowOfABatch) {
    const QString t = Table("t");
    Run("create table " + t + " (id int primary key, code varchar(6) check (code <> 'bad'), amount int)");
    std::vector<TRow> rows;
    for (int i = 1; i <= 250; ++i) {
        QString code = "ok" + QString::number(i % 1000);
        // First (1, 101), middle (50, 150) and last (100, 200, 250) rows of batches.
        if (i == 1 || i == 100 || i == 250) code = "much too long";
        if (i == 50 || i == 101) code = "bad";
        QString id = QString::number(i);
        if (i == 150 || i == 200) id = "7";  // duplicate key
        rows.push_back({id, code, i == 120 ? "1.5" : QString::number(i)});
    }
    ExpectSameOutcome(t, rows);
    EXPECT_EQ(FLast.ErrorCount, 7);
    EXPECT_EQ(FLast.FailedRows.size(), 3) << "the three batches of 100, 100 and 50 rows each had failures";
    EXPECT_EQ(FLast.Table.size(), 243) << "rows read = rows written + rows rejected";
    // The server rounds 1.5 given as a number literal; the resent batch keeps that.
    EXPECT_EQ(Rows("select amount from " + t + " where id = 120"), QStringList{"2"});
}

// The COPY of a batch starts before its last row; a statement run on the connection in the
// middle of the batch must neither see rows of it nor lose them.
TEST_F(CopyValuesExecutorTest, AStatementInTheMiddleOfABatchSeesNoneOfItAndLosesNothing) {
    const QString t = Table("t");
    Run("create table " + t + " (id int primary key, code text)");
    auto dest = Dest(t);
    TCopyValuesExecutor executor;
    TPreparedExecutor prepared(*FConnection, *dest, executor);
    ASSERT_TRUE(executor.UsesCopy());
    QStringList seen;
    for (int row = 0; row < 150; ++row) {
        executor.StartRow(row);
        executor.SetValue(row, 0, QString::number(row + 1), false);
        executor.SetValue(row, 1, QStringLiteral("code\t%1").arg(row), false);
        executor.Write(row);
        if (row == 40 || row == 120) seen << Rows("select count(*) from " + t);
    }
    executor.Finish();
    EXPECT_EQ(seen, (QStringList{"0", "100"}));
    EXPECT_EQ(Rows("select count(*), count(distinct code), max(code) from " + t), QStringList{"150|150|code\t99"});
}

TEST_F(CopyValuesExecutorTest, TheErrorLimitStopsAtTheSameRow) {
    const QString t = Table("t");
    Run("create table " + t + " (id int, code varchar(6))");
    std::vector<TRow> rows;
    for (int i = 1; i <= 250; ++i) rows.push_back({QString::number(i), i % 10 == 0 ? "much too long" : "ok"});
    ExpectSameOutcome(t, rows, 3);
    EXPECT_EQ(FLast.RowsRead, 100);
    EXPECT_EQ(FLast.ErrorCount, 10);
    EXPECT_EQ(FLast.Table.size(), 90);
}

TEST_F(CopyValuesExecutorTest, ValuesTheColumnRefusesAreRejectedBeforeTheBatch) {
    const QString t = Table("t");
    Run("create table " + t + " (id int primary key, amount int, flag boolean)");
    ExpectSameOutcome(t, {{"1", "5", "1"}, {"2", "abc", "0"}, {"3", "7", "1"}, {"4", "8", ""}, {"5", "2.5", "0"}});
    EXPECT_EQ(FLast.Errors.size(), 1);
    EXPECT_EQ(FLast.Table, (QStringList{"1|5|True", "3|7|True", "4|8|<null>", "5|3|False"}));
}

TEST_F(CopyValuesExecutorTest, StatementsWhereCopyWouldStoreSomethingElse) {
    const QString plain = Table("plain");
    const QString ruled = Table("ruled");
    const QString dated = Table("dated");
    const QString secured = Table("secured");
    Run("create table " + plain + " (id int primary key, name text)");
    Run("create table " + ruled + " (id int primary key, name text)");
    Run("create rule " + ruled + "_r as on insert to " + ruled + " where new.name = 'x' do instead nothing");
    Run("create table " + dated + " (id int primary key, d date)");
    Run("create table " + secured + " (id int primary key, name text)");
    Run("alter table " + secured + " enable row level security");
    const QString view = plain + "_v";
    FViews << view;
    Run("create view " + view + " as select * from " + plain);
    struct TCase {
        QString Table;
        QString DateFormat;
        bool Copy;
    } cases[] = {{plain, {}, true}, {ruled, {}, false}, {dated, "DD.MM.YYYY", false}, {dated, {}, true},
                 {secured, {}, false}, {view, {}, false}};
    for (const TCase& c : cases) {
        auto dest = Dest(c.Table);
        if (!c.DateFormat.isEmpty()) dest->DateFormats.SetValue("d", c.DateFormat);
        TCopyValuesExecutor executor;
        TPreparedExecutor prepared(*FConnection, *dest, executor);
        EXPECT_EQ(executor.UsesCopy(), c.Copy) << c.Table.toStdString() << " " << c.DateFormat.toStdString();
    }
}

TEST_F(CopyValuesExecutorTest, TheRuleOfATableStillApplies) {
    const QString t = Table("t");
    Run("create table " + t + " (id int primary key, name text)");
    Run("create rule " + t + "_r as on insert to " + t + " where new.name = 'x' do instead nothing");
    auto dest = Dest(t);
    TCopyValuesExecutor copy;
    const TOutcome outcome = Load(copy, *dest, {{"1", "x"}, {"2", "y"}}, "select * from " + t + " order by 1");
    EXPECT_FALSE(outcome.UsedCopy);
    EXPECT_EQ(outcome.Table, QStringList{"2|y"});
}

}  // namespace
