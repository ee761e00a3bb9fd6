/*
 * Tests the PostgreSQL writer against a live test server, and each test creates its own tables
 * through the PgDestinationTest fixture. The two Load helpers feed rows straight into a writer.
 * They start it with BeforeWork, then for each row call StartRecord, SetValue per column and
 * Write, and end with SendPendingRows and AfterWork. Other tests run the whole loop through
 * TPartsConverter, with a TRowsReader source and a TBadFileCreator, and check the error count, the
 * converted rows and the rejected-rows file. Stored results are read back with Rows and compared
 * as text.
 */
#include "dbaccess/UDBConnection.h"
#include "dbaccess/UDBQuery.h"
#include "engine/PartsConverter.h"
#include "engine/PgDestinationTest.h"
#include "engine/QStringPrinting.h"
#include "engine/RowsReader.h"
#include "engine/UBadFileCreator.h"
#include "engine/UDBConvertObjectFactory.h"
#include "engine/UDBWriteExecutor.h"
#include "engine/UPostgresWriter.h"
#include "engine/UTableStruct.h"
#include "platform/UException.h"
#include "support/PgTestSupport.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>
#include <optional>

namespace {

using TRow = std::vector<std::optional<QString>>;

// Fixture that gives every table the prefix wr. The base class skips each test when no test
// PostgreSQL server is configured.
class PostgresWriterTest : public PgDestinationTest {
protected:
    PostgresWriterTest() : PgDestinationTest(QStringLiteral("wr")) {}

    // Writes the rows as the conversion loop does; the messages of rows that failed, whether
    // Write refused them or they failed when the writer sent them later.
    QStringList Load(TPostgresWriter& writer, const std::vector<TRow>& rows) {
        QStringList errors;
        // Runs after every row and again after the final send. A row that failed when its batch
        // was sent later is collected as soon as the writer reports it, next to the messages
        // thrown by Write.
        auto takeLate = [&] {
            for (const TLateRowFailure& failure : writer.TakeLateFailures()) errors << failure.Message;
        };
        // BeforeWork has to come first, and it may throw.
        // RunsWithoutColumnsOrWithAnUnusableKeyStopBeforeTheFirstRow shows that it refuses an
        // unusable key or a structure without columns.
        writer.BeforeWork();
        for (const TRow& row : rows) {
            writer.StartRecord();
            try {
                // A nullopt cell is sent as an empty text with the null flag set, so NULL and the
                // empty string reach the writer as two different things.
                for (size_t i = 0; i < row.size(); ++i)
                    writer.SetValue(int(i), row[i].value_or(QString()), !row[i].has_value());
                writer.Write();
            } catch (const Exception& e) {
                errors << e.Message();
            }
            takeLate();
        }
        // Sends the rows still held back for a batch before late failures are collected for the
        // last time, so failures from the final partial batch are part of the result.
        writer.SendPendingRows();
        takeLate();
        writer.AfterWork();
        return errors;
    }

    // Builds the destination structure from the live table's columns with the given load type and
    // key, then runs a fresh writer over the rows. No writer state carries from one call to the
    // next.
    QStringList Load(const QString& table, const QString& loadType, const QString& key, const std::vector<TRow>& rows) {
        auto dest = Dest(table, loadType, key);
        TPostgresWriter writer;
        writer.SetConnection(*FConnection);
        writer.SetTableStruct(*dest);
        return Load(writer, rows);
    }

};

TEST_F(PostgresWriterTest, LoadTypesGiveExactlyTheExpectedRows) {
    const QString t = Table("t");
    Run("create table " + t + " (id int primary key, name varchar(20), note text, big int8, amount numeric(40,10))");
    Run("insert into " + t + " values (1, 'one', 'x', 1, 1), (2, 'two', 'y', 2, 2)");
    const QString select = "select id, name, note, big, amount from " + t + " order by id";

    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so the expected text proves the
    // value was carried as exact digits. numeric(40,10) pads the old amount 1 to 1.0000000000.
    EXPECT_EQ(Load(t, "Append", {}, {{"3", std::nullopt, "", "9007199254740993", "12345678901234567890.0123456789"}}),
              QStringList());
    EXPECT_EQ(Rows(select), (QStringList{"1|one|x|1|1.0000000000", "2|two|y|2|2.0000000000",
                                         "3|<null>||9007199254740993|12345678901234567890.0123456789"}));

    // The lower-case "replace" still empties the table before inserting, so only row 5 is left,
    // and nullopt in note becomes NULL.
    EXPECT_EQ(Load(t, "replace", {}, {{"5", "five", std::nullopt, "-9007199254740993", "-0.5"}}), QStringList());
    EXPECT_EQ(Rows(select), QStringList{"5|five|<null>|-9007199254740993|-0.5000000000"});

    // Row by row with bound parameters: the same NULL, '' and exact numbers.
    EXPECT_EQ(Load(t, "Update", "ID", {{"5", "", std::nullopt, "9007199254740995", "98765432109876543210.9876543211"}}),
              QStringList());
    // The key is given as "ID" while the column is id, and row 5 is still found and changed in
    // place. The empty name stays an empty string, and note becomes NULL.
    EXPECT_EQ(Rows(select), QStringList{"5||<null>|9007199254740995|98765432109876543210.9876543211"});

    // Upsert updates the existing row 5 and inserts the new row 6 in the same load, with no error
    // for either.
    EXPECT_EQ(Load(t, "Upsert", "id", {{"5", "five", "", "7", "3"}, {"6", std::nullopt, "six", "8", "1.5"}}),
              QStringList());
    EXPECT_EQ(Rows(select), (QStringList{"5|five||7|3.0000000000", "6|<null>|six|8|1.5000000000"}));
}

// Minus zero of a floating-point column keeps its sign by every executor: COPY, the multi-row
// INSERT a refused batch falls back to, and bound parameters (Upsert).
TEST_F(PostgresWriterTest, MinusZeroKeepsItsSignOnEveryPath) {
    const QString t = Table("t");
    Run("create table " + t + " (id int primary key, d float8, r real, n numeric)");
    const QString select = "select id, d::text, r::text, n::text from " + t + " order by id";
    // Rows 2 and 3 make the batch fail on its key, so it goes again as statements.
    EXPECT_EQ(Load(t, "Append", {}, {{"1", "-0", "-0", "-0"}}), QStringList());
    // Both rows carry id 2, so exactly one error comes back and one row 2 is stored. Both rows
    // hold negative zeros, so either row gives the same expected text.
    EXPECT_EQ(Load(t, "Append", {}, {{"2", "-0", "-0.0", "0"}, {"2", "-0", "-0", "0"}}).size(), 1);
    EXPECT_EQ(Load(t, "Upsert", "id", {{"3", "-0", "-0", "-0"}}), QStringList());
    // numeric has no negative zero, so n reads 0 on every row, while float8 and real keep -0.
    EXPECT_EQ(Rows(select), (QStringList{"1|-0|-0|0", "2|-0|-0|0", "3|-0|-0|0"}));
    // Replace empties the table first and gets zero spelt as "-0.0", "-0e0" and "-0"; the float
    // columns still store the sign.
    EXPECT_EQ(Load(t, "Replace", {}, {{"4", "-0.0", "-0e0", "-0"}}), QStringList());
    EXPECT_EQ(Rows(select), (QStringList{"4|-0|-0|0"}));
}

// The rejected-rows file is CSV that PostgreSQL's COPY reads back to exactly the rejected
// values: line breaks of every kind, quotes, commas, a backslash, "\." alone, blanks at either
// end, NULL apart from the empty text.
TEST_F(PostgresWriterTest, TheRejectedRowsFileLoadsBackWithCopyToTheSameValues) {
    testsupport::TempHome home;
    // Row 3's "\." has to come out quoted, because in CSV mode COPY treats an unquoted line
    // holding only that as the end of data.
    const QList<QList<std::optional<QString>>> rows = {
        {"1", "two\r\nlines", "a\nb\rc", "Say \"hi\", then, go"},
        {"2", std::nullopt, "", " spaced "},
        {"3", "\\.", "\\", QString::fromUtf8("Z\u00fcrich \U0001F600\ttab")},
        {"4", "\"", "\r\n", std::nullopt},
    };
    // TRowsReader builds its rejected-rows file name from this description, lowercased.
    testsupport::TRowsReader reader("rejected", {"ID", "A", "B", "C"}, rows);
    TBadFileCreator bad;
    bad.StartCreate();
    reader.Open();
    bad.SetReader(reader);
    // Copies each record in turn and advances with Next after each write, so all four rows reach
    // the file in source order, including the null and empty values.
    for (; reader.HasNext(); reader.Next()) bad.WriteCurrentRecord();
    bad.FinishBadFile();
    const QByteArray file = testsupport::ReadAll(bad.FileName());
    ASSERT_FALSE(file.isEmpty());
    EXPECT_FALSE(file.startsWith("\xEF\xBB\xBF")) << "COPY would read a mark as part of the first value";

    const QString t = Table("t");
    Run("create table " + t + " (id text, a text, b text, c text)");
    // In CSV mode, COPY reads an unquoted empty field as NULL and a quoted empty field as an empty
    // string. The file therefore has to keep row 2's NULL and '' apart.
    FConnection->CopyIn("copy " + t + " from stdin (format csv)", file);
    QStringList expected;
    for (const auto& row : rows) {
        QStringList values;
        // The expected rows use the same '<null>' spelling as Rows, so a NULL that came back as ''
        // would not match.
        for (const auto& value : row) values << value.value_or("<null>");
        expected << values.join('|');
    }
    EXPECT_EQ(Rows("select id, a, b, c from " + t + " order by id"), expected);
}

TEST_F(PostgresWriterTest, ExecutorFollowsLoadTypeAndBinaryColumns) {
    const QString plain = Table("plain");
    const QString binary = Table("bin");
    Run("create table " + plain + " (id int primary key, name text)");
    Run("create table " + binary + " (id int primary key, data bytea)");
    struct TCase {
        QString Table;
        const char* LoadType;
        QString Executor;
    } cases[] = {
        {plain, "Append", TUniDBWriter::kValuesArray},  {plain, "REPLACE", TUniDBWriter::kValuesArray},
        {plain, "Update", TUniDBWriter::kOneByOne},     {plain, "Upsert", TUniDBWriter::kOneByOne},
        {plain, "Replace ", TUniDBWriter::kOneByOne},   {binary, "Append", TUniDBWriter::kOneByOne},
    };
    // Append and Replace in any letter case go as multi-row value lists. "Replace " with a
    // trailing blank, Update, Upsert and any table with a bytea column go one row at a time.
    for (const TCase& c : cases) {
        auto dest = Dest(c.Table, c.LoadType, "id");
        TPostgresWriter writer;
        writer.SetConnection(*FConnection);
        writer.SetTableStruct(*dest);
        writer.BeforeWork();
        EXPECT_EQ(writer.ExecutorName(), c.Executor) << c.LoadType;
        // A writer counts as a batch writer exactly when its executor is not the one-by-one
        // executor.
        EXPECT_EQ(writer.IsBatchWriter(), c.Executor != TUniDBWriter::kOneByOne);
        writer.AfterWork();
    }
}

TEST_F(PostgresWriterTest, BinaryColumnsReceiveTheBytes) {
    const QString t = Table("t");
    Run("create table " + t + " (id int primary key, data bytea)");
    auto dest = Dest(t, "Append");
    TPostgresWriter writer;
    writer.SetConnection(*FConnection);
    writer.SetTableStruct(*dest);
    writer.BeforeWork();
    writer.StartRecord();
    writer.SetValue(0, "1");
    // Three raw bytes, including a zero byte, go through SetBytes. encode(..., 'hex') reads them
    // back as 00ff41, so no byte is dropped at the zero.
    writer.SetBytes(1, QByteArray("\x00\xff\x41", 3));
    writer.Write();
    writer.StartRecord();
    writer.SetValue(0, "2");
    // An empty value with the null flag set gives NULL in the bytea column.
    writer.SetValue(1, {}, true);
    writer.Write();
    // There is no SendPendingRows call here. The bytea table takes the one-by-one executor, as
    // ExecutorFollowsLoadTypeAndBinaryColumns checks.
    writer.AfterWork();
    EXPECT_EQ(Rows("select id, encode(data, 'hex') from " + t + " order by id"), (QStringList{"1|00ff41", "2|<null>"}));
}

TEST_F(PostgresWriterTest, TwoHundredFiftyRowsGoAsInsertsOfHundredHundredAndFifty) {
    const QString t = Table("t");
    const QString log = Table("log");
    Run("create table " + log + " (n int, rows int)");
    Run("create table " + t + " (id int primary key, name text)");
    // A statement-level trigger with a transition table logs one entry per INSERT statement,
    // holding the number of rows that statement added, numbered 1, 2, 3 in order.
    Run("create function " + t + "_count() returns trigger language plpgsql as $$ begin insert into " + log +
        " select coalesce(max(n), 0) + 1, (select count(*) from added) from " + log + "; return null; end $$");
    Run("create trigger " + t + "_count after insert on " + t + " referencing new table as added for each statement "
        "execute function " + t + "_count()");
    std::vector<TRow> rows;
    for (int i = 1; i <= 250; ++i) rows.push_back({QString::number(i), "row " + QString::number(i)});
    EXPECT_EQ(Load(t, "Append", {}, rows), QStringList());
    // 250 rows in batches of 100 give three INSERT statements: 100, 100, and the remaining 50 sent
    // at the end.
    EXPECT_EQ(Rows("select rows from " + log + " order by n"), (QStringList{"100", "100", "50"}));
    // The sum of 1 to 250 is 250 * 251 / 2 = 31375, so every id arrived exactly once.
    EXPECT_EQ(Rows("select count(*), sum(id) from " + t), QStringList{"250|31375"});
    // The fixture does not track the function, so it is dropped here; cascade removes the trigger
    // with it.
    Run("drop function " + t + "_count() cascade");
}

// The rows of a failed batch are sent again one by one: the others go in, and the one that
// fails comes back to the loop with its own record, which the rejected-rows file holds as one
// CSV record (not the statement's value list).
TEST_F(PostgresWriterTest, AFailedBatchInsertsTheOtherRowsAndRejectsTheFailingRecord) {
    testsupport::TempHome home;
    const QString t = Table("t");
    Run("create table " + t + " (id int primary key, name text)");
    // Id 42 already exists, so the batch that holds row 42 collides on the primary key.
    Run("insert into " + t + " values (42, 'already there')");
    QList<QList<std::optional<QString>>> rows;
    // Row 7 holds the text that separates rows in the statement; it must still go in whole.
    for (int i = 1; i <= 100; ++i)
        rows.append({QString::number(i), i == 42 ? "dup 'it' \"q\"" : i == 7 ? ") ,\r\n (" : "row"});
    auto dest = Dest(t, "Append");
    TPostgresWriter writer;
    writer.SetConnection(*FConnection);
    writer.SetTableStruct(*dest);
    testsupport::TRowsReader reader("Source", {"ID", "NAME"}, rows);
    TBadFileCreator bad;
    testsupport::TPartsConverter converter(reader, writer, bad, 0);
    QStringList errors;
    // OnError fires with LastError set for each message the status reports. This includes a notice
    // as well as row failures, so the list holds two entries while ErrorCount stays 1.
    converter.Status().OnError = [&errors](TConvertStatus& s) { errors << s.LastError; };
    converter.Execute();
    ASSERT_EQ(errors.size(), 2) << "the row and the rejected-rows notice";
    // The message names row 42, column 0 and its value 42 with length 2, and separates its parts
    // with CRLF.
    EXPECT_TRUE(errors[0].startsWith("Write Data Error, at:  Row 42\r\nCol: 0  Value: 42  Length: 2\r\n")) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains("duplicate key")) << errors[0].toStdString();
    EXPECT_EQ(converter.Status().ErrorCount, 1);
    EXPECT_EQ(converter.Status().ConvertedRows, 99);
    // 98 rows keep the name 'row': the 100 rows minus row 7, which has its own text, and minus row
    // 42, which was rejected.
    EXPECT_EQ(Rows("select count(*) from " + t + " where name = 'row'"), QStringList{"98"});
    // Row 7's name is rebuilt with chr(13) || chr(10), so the CR LF inside it is compared exactly
    // rather than trimmed or split.
    EXPECT_EQ(Rows("select id from " + t + " where name = ') ,' || chr(13) || chr(10) || ' ('"), QStringList{"7"});
    // The bad file holds only record 42. Every field is quoted, the inner double quotes are
    // doubled, and the record ends in CRLF.
    EXPECT_EQ(testsupport::ReadAll(bad.FileName()), QByteArray("\"42\",\"dup 'it' \"\"q\"\"\"\r\n"));
}

// The error limit stops at the row where it is passed, also inside a batch and in the last,
// partly filled one: no row after it is written, and the stop is reported.
TEST_F(PostgresWriterTest, TheErrorLimitStopsAtTheRowWhereItIsPassed) {
    testsupport::TempHome home;
    struct TCase {
        std::int64_t Limit;
        QList<int> Failing;
        std::int64_t Read;
        QString Written;  // count and highest id
    } cases[] = {
        {1, {25, 27, 29}, 27, "25|26"},   // all in the last, partly filled batch
        {3, {2, 3, 5, 6, 90}, 6, "2|4"},  // passed inside the first batch
    };
    for (const TCase& c : cases) {
        const QString t = Table("t" + QString::number(c.Limit));
        // varchar(3) makes the four-character "long" fail on the server, while "ok" fits.
        Run("create table " + t + " (id int, code varchar(3))");
        QList<QList<std::optional<QString>>> rows;
        for (int i = 1; i <= 130; ++i) rows.append({QString::number(i), c.Failing.contains(i) ? "long" : "ok"});
        auto dest = Dest(t, "Append");
        TPostgresWriter writer;
        writer.SetConnection(*FConnection);
        writer.SetTableStruct(*dest);
        // With limit 1, only 30 rows are read, so they form one partly filled batch. Rows 25 and
        // 27 are the first two failures, so reading stops at 27 and rows 1 to 26 except 25 stay:
        // 25 rows, highest id 26. With limit 3, the fourth failure is row 6, which leaves rows 1
        // and 4.
        testsupport::TRowsReader reader("Source", {"ID", "CODE"}, c.Limit == 1 ? rows.mid(0, 30) : rows);
        TBadFileCreator bad;
        testsupport::TPartsConverter converter(reader, writer, bad, c.Limit);
        converter.Execute();
        EXPECT_EQ(converter.Status().StopMessage, QString("Maxinum error count (%1) exceeded. ").arg(c.Limit)) << c.Limit;
        // ProcessedCount counts the records read up to and including the one that passed the
        // limit.
        EXPECT_EQ(converter.ProcessedCount(), c.Read) << c.Limit;
        // ErrorCount ends one past the allowance, because the error that passes it is counted
        // before the stop.
        EXPECT_EQ(converter.Status().ErrorCount, c.Limit + 1) << c.Limit;
        EXPECT_EQ(Rows("select count(*), max(id) from " + t), QStringList{c.Written})
            << "nothing after the row that passed the limit";
    }
}

// A record given up half-way leaves nothing behind for the next one.
TEST_F(PostgresWriterTest, ARecordRejectedHalfWayDoesNotLeakIntoTheNextRow) {
    const QString t = Table("t");
    Run("create table " + t + " (id int primary key, amount int)");
    auto dest = Dest(t, "Append");
    TPostgresWriter writer;
    writer.SetConnection(*FConnection);
    writer.SetTableStruct(*dest);
    writer.BeforeWork();
    writer.StartRecord();
    writer.SetValue(0, "1");
    // SetValue itself throws for text that is no number in an int column, before Write is reached.
    // This leaves record 1 half filled.
    EXPECT_THROW(writer.SetValue(1, "not a number"), Exception);
    // The next StartRecord discards the half-filled record, so id 1 never reaches the table.
    writer.StartRecord();
    writer.SetValue(0, "2");
    writer.SetValue(1, "5");
    writer.Write();
    // There is no SendPendingRows call, yet the row held for the Append batch is in the table once
    // AfterWork returns.
    writer.AfterWork();
    EXPECT_EQ(Rows("select id, amount from " + t), QStringList{"2|5"});
}

TEST_F(PostgresWriterTest, ReplaceEmptiesWithDeleteWhereTruncateIsRefused) {
    const QString parent = Table("parent");
    const QString child = Table("child");
    Run("create table " + parent + " (id int primary key)");
    // The child's foreign key makes PostgreSQL refuse TRUNCATE on the parent, so Replace has to
    // empty it with DELETE. The child table is empty, so deleting rows 1 and 2 is allowed.
    Run("create table " + child + " (id int references " + parent + ")");
    Run("insert into " + parent + " values (1), (2)");
    EXPECT_EQ(Load(parent, "Replace", {}, {{"3"}}), QStringList());
    EXPECT_EQ(Rows("select id from " + parent), QStringList{"3"});
}

TEST_F(PostgresWriterTest, RunsWithoutColumnsOrWithAnUnusableKeyStopBeforeTheFirstRow) {
    const QString t = Table("t");
    Run("create table " + t + " (id int primary key, name text)");
    Run("insert into " + t + " values (1, 'one'), (2, 'two')");
    // A key of two columns is not usable for this Update, so BeforeWork throws before any row is
    // sent.
    auto dest = Dest(t, "Update", "id,name");
    TPostgresWriter writer;
    writer.SetConnection(*FConnection);
    writer.SetTableStruct(*dest);
    EXPECT_THROW(writer.BeforeWork(), Exception);
    // FieldNames is cleared on the structure the writer already holds, and the next BeforeWork
    // sees the change. The writer therefore reads the structure at that point.
    dest->FieldNames.clear();
    try {
        writer.BeforeWork();
        FAIL() << "ran without columns";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "FieldNames is not init.");
    }
    // Neither refused start touched the existing rows.
    EXPECT_EQ(Rows("select id, name from " + t + " order by id"), (QStringList{"1|one", "2|two"}));
}

}  // namespace

namespace {

TEST_F(PostgresWriterTest, DatesGoThroughTheColumnsFormatInBothExecutors) {
    const QString t = Table("t");
    Run("create table " + t + " (id int primary key, d date)");
    for (const char* loadType : {"Append", "Upsert"}) {
        auto dest = Dest(t, loadType, "id");
        // The same column format is applied on the Append path and on the Upsert path.
        dest->DateFormats.SetValue("d", "DD.MM.YYYY");
        TPostgresWriter writer;
        writer.SetConnection(*FConnection);
        writer.SetTableStruct(*dest);
        // A date that reads 1899-12-31 is that date; only a text with nothing in it is NULL.
        EXPECT_EQ(Load(writer, {{"1", "02.01.2020"}, {"2", ""}, {"3", "31.12.1899"}}), QStringList()) << loadType;
        // to_char gives the stored dates in ISO order, so the check does not depend on the
        // session's DateStyle.
        EXPECT_EQ(Rows("select id, to_char(d, 'YYYY-MM-DD') from " + t + " order by id"),
                  (QStringList{"1|2020-01-02", "2|<null>", "3|1899-12-31"}))
            << loadType;
        // Empties the table so the Upsert pass inserts ids 1 to 3 again instead of updating them.
        Run("delete from " + t);
    }
}

// Characters such as ";", "=", "{" or a tab in a column name once ended the parameter
// marker early, and Update and Upsert failed with "Parameter not found".
TEST_F(PostgresWriterTest, KeyColumnNamesWithAnyCharacterUpdateAndUpsert) {
    const QString t = Table("t");
    const QString key = "k;,=+{}\tx";
    const QString value = "v{<1>};=";
    // Both names are double-quoted in the DDL so PostgreSQL keeps every character and the case.
    // The value column's name holds braces, angle brackets, a semicolon and an equals sign as
    // well.
    Run("create table " + t + " (\"" + key + "\" int primary key, \"" + value + "\" text)");
    Run("insert into " + t + " values (1, 'one')");
    const QString select = "select * from " + t + " order by 1";
    // Update finds row 1 by that key and changes its text.
    EXPECT_EQ(Load(t, "Update", key, {{"1", "uno"}}), QStringList());
    EXPECT_EQ(Rows(select), QStringList{"1|uno"});
    // Upsert updates row 1 and inserts row 2 by the same key.
    EXPECT_EQ(Load(t, "Upsert", key, {{"1", "eins"}, {"2", "zwei"}}), QStringList());
    EXPECT_EQ(Rows(select), (QStringList{"1|eins", "2|zwei"}));
}

// With standard_conforming_strings off a backslash escapes the quote after it, and a value
// whose quotes were only doubled ends its literal and runs as SQL. Whatever turns the setting
// off (PGOPTIONS, the role, the database, a SET on the connection), the value is stored as it is.
TEST_F(PostgresWriterTest, AHostileValueIsStoredExactlyWhateverTurnsStandardConformingStringsOff) {
    const QString hostile = "\\', $q$INJECTED:$q$ || current_user) --";
    // The process id makes the role, database and table names unique to this process. Roles and
    // databases are cluster-wide and the fixture does not drop them, so this test drops them
    // itself.
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QString role = "tl_scs_role_" + pid;
    const QString database = "tl_scs_db_" + pid;
    const QString table = "tl_scs_t_" + pid;
    // Leftovers from an earlier run with the same process id are removed first. with (force) ends
    // other sessions still connected to the database.
    Run("drop database if exists " + database + " with (force)");
    Run("drop table if exists " + table);
    Run("drop role if exists " + role);
    Run("create role " + role + " login superuser password 'scs-test'");
    // ALTER ROLE ... SET makes every new session of that role start with
    // standard_conforming_strings off.
    Run("alter role " + role + " set standard_conforming_strings = off");
    Run("create database " + database);
    // ALTER DATABASE ... SET does the same for every new session in that database.
    Run("alter database " + database + " set standard_conforming_strings = off");
    enum class TWay { PgOptions, Role, Database, SetOnConnection };
    for (TWay way : {TWay::PgOptions, TWay::Role, TWay::Database, TWay::SetOnConnection}) {
        // Labels failures with the way's number: 0 for PGOPTIONS, 1 for the role, 2 for the
        // database, 3 for a SET on the connection.
        SCOPED_TRACE(int(way));
        // Each way starts from a fresh copy of the server settings, so the user or database chosen
        // for one way does not carry into the next.
        testsupport::PgServer server = *testsupport::TestPgServer();
        if (way == TWay::Role) server.User = role, server.Password = "scs-test";
        if (way == TWay::Database) server.Database = database;
        // The environment variable is set only around ConnectPg and unset right after, so later
        // connections in this process do not inherit it.
        if (way == TWay::PgOptions) qputenv("PGOPTIONS", "-c standard_conforming_strings=off");
        auto connection = testsupport::ConnectPg(server);
        qunsetenv("PGOPTIONS");
        if (way == TWay::SetOnConnection)
            testsupport::RunSql(*connection, "set standard_conforming_strings = off");
        else
            EXPECT_EQ(testsupport::RowsOf(*connection, "show standard_conforming_strings"), QStringList{"on"});
        testsupport::RunSql(*connection, "create table " + table + " (id int, a text, b text)");
        // The structure is built by hand rather than with Dest, because Dest reads the columns
        // over the fixture's connection, which cannot see a table in another database.
        auto dest = std::make_unique<TTableStruct>();
        dest->SetDBType(QStringLiteral("Postgres"));
        dest->TableName = table;
        dest->LoadType = "Append";
        dest->FieldNames = QStringList{"id", "a", "b"};
        dest->SetFieldType("id", TFieldType::ftInteger);
        dest->SetFieldType("a", TFieldType::ftMemo);
        dest->SetFieldType("b", TFieldType::ftMemo);
        TPostgresWriter writer;
        writer.SetConnection(*connection);
        writer.SetTableStruct(*dest);
        // Row 2 checks that ordinary backslashes, including a trailing one, also come through
        // unchanged.
        EXPECT_EQ(Load(writer, {{"1", hostile, "plain"}, {"2", "a\\b", "c:\\temp\\"}}), QStringList());
        EXPECT_EQ(testsupport::RowsOf(*connection, "select id, a, b from " + table + " order by id"),
                  (QStringList{"1|" + hostile + "|plain", "2|a\\b|c:\\temp\\"}));
        testsupport::RunSql(*connection, "drop table " + table);
    }
    // Dropped once after the loop, because every way shares the role and the database.
    Run("drop database " + database + " with (force)");
    Run("drop role " + role);
}

TEST(ConvertObjectFactory, WritersComeBoundToTheSidesConnection) {
    // No server is needed. The test only compares the writer's connection pointer with the one set
    // on the factory, so it is a plain test that is never skipped.
    auto connection = CreateDBConnection(QStringLiteral("PostgreSQL"));
    TDBConvertObjectFactory factory(QStringLiteral("Postgres"));
    factory.SetConnection(connection.get());
    // NewWriter gives a writer already bound to the factory's connection, with no SetConnection
    // call.
    std::unique_ptr<TUniDBWriter> writer = factory.NewWriter();
    EXPECT_EQ(writer->ClassName(), QStringLiteral("TPostgresWriter"));
    EXPECT_EQ(writer->Connection(), connection.get());
}

}  // namespace
