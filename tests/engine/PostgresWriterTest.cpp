#include "dbaccess/UDBConnection.h"
#include "dbaccess/UDBQuery.h"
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

class PostgresWriterTest : public PgDestinationTest {
protected:
    PostgresWriterTest() : PgDestinationTest(QStringLiteral("wr")) {}

    // Writes the rows as the conversion loop does; the messages of rows that failed.
    QStringList Load(TPostgresWriter& writer, const std::vector<TRow>& rows, TBadFileCreator* bad = nullptr) {
        QStringList errors;
        writer.BeforeWork();
        for (const TRow& row : rows) {
            writer.StartRecord();
            try {
                for (size_t i = 0; i < row.size(); ++i)
                    writer.SetValue(int(i), row[i].value_or(QString()), !row[i].has_value());
                writer.Write();
            } catch (const Exception& e) {
                errors << e.Message();
                if (writer.IsBatchWriter()) {
                    FFailedRows << writer.GetFailedRowsText();
                    if (bad) bad->AppendRowsText(writer.GetFailedRowsText());
                }
            }
        }
        writer.AfterWork();
        return errors;
    }

    QStringList Load(const QString& table, const QString& loadType, const QString& key, const std::vector<TRow>& rows) {
        auto dest = Dest(table, loadType, key);
        TPostgresWriter writer;
        writer.SetConnection(*FConnection);
        writer.SetTableStruct(*dest);
        return Load(writer, rows);
    }

    QStringList FFailedRows;
};

TEST_F(PostgresWriterTest, LoadTypesGiveExactlyTheExpectedRows) {
    const QString t = Table("t");
    Run("create table " + t + " (id int primary key, name varchar(20), note text, big int8, amount numeric(40,10))");
    Run("insert into " + t + " values (1, 'one', 'x', 1, 1), (2, 'two', 'y', 2, 2)");
    const QString select = "select id, name, note, big, amount from " + t + " order by id";

    EXPECT_EQ(Load(t, "Append", {}, {{"3", std::nullopt, "", "9007199254740993", "12345678901234567890.0123456789"}}),
              QStringList());
    EXPECT_EQ(Rows(select), (QStringList{"1|one|x|1|1.0000000000", "2|two|y|2|2.0000000000",
                                         "3|<null>||9007199254740993|12345678901234567890.0123456789"}));

    EXPECT_EQ(Load(t, "replace", {}, {{"5", "five", std::nullopt, "-9007199254740993", "-0.5"}}), QStringList());
    EXPECT_EQ(Rows(select), QStringList{"5|five|<null>|-9007199254740993|-0.5000000000"});

    // Row by row with bound parameters: the same NULL, '' and exact numbers.
    EXPECT_EQ(Load(t, "Update", "ID", {{"5", "", std::nullopt, "9007199254740995", "98765432109876543210.9876543211"}}),
              QStringList());
    EXPECT_EQ(Rows(select), QStringList{"5||<null>|9007199254740995|98765432109876543210.9876543211"});

    EXPECT_EQ(Load(t, "Upsert", "id", {{"5", "five", "", "7", "3"}, {"6", std::nullopt, "six", "8", "1.5"}}),
              QStringList());
    EXPECT_EQ(Rows(select), (QStringList{"5|five||7|3.0000000000", "6|<null>|six|8|1.5000000000"}));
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
    for (const TCase& c : cases) {
        auto dest = Dest(c.Table, c.LoadType, "id");
        TPostgresWriter writer;
        writer.SetConnection(*FConnection);
        writer.SetTableStruct(*dest);
        writer.BeforeWork();
        EXPECT_EQ(writer.ExecutorName(), c.Executor) << c.LoadType;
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
    writer.SetBytes(1, QByteArray("\x00\xff\x41", 3));
    writer.Write();
    writer.StartRecord();
    writer.SetValue(0, "2");
    writer.SetValue(1, {}, true);
    writer.Write();
    writer.AfterWork();
    EXPECT_EQ(Rows("select id, encode(data, 'hex') from " + t + " order by id"), (QStringList{"1|00ff41", "2|<null>"}));
}

TEST_F(PostgresWriterTest, TwoHundredFiftyRowsGoAsInsertsOfHundredHundredAndFifty) {
    const QString t = Table("t");
    const QString log = Table("log");
    Run("create table " + log + " (n int, rows int)");
    Run("create table " + t + " (id int primary key, name text)");
    Run("create function " + t + "_count() returns trigger language plpgsql as $$ begin insert into " + log +
        " select coalesce(max(n), 0) + 1, (select count(*) from added) from " + log + "; return null; end $$");
    Run("create trigger " + t + "_count after insert on " + t + " referencing new table as added for each statement "
        "execute function " + t + "_count()");
    std::vector<TRow> rows;
    for (int i = 1; i <= 250; ++i) rows.push_back({QString::number(i), "row " + QString::number(i)});
    EXPECT_EQ(Load(t, "Append", {}, rows), QStringList());
    EXPECT_EQ(Rows("select rows from " + log + " order by n"), (QStringList{"100", "100", "50"}));
    EXPECT_EQ(Rows("select count(*), sum(id) from " + t), QStringList{"250|31375"});
    Run("drop function " + t + "_count() cascade");
}

TEST_F(PostgresWriterTest, AFailedBatchInsertsTheOtherRowsAndListsTheFailingOne) {
    testsupport::TempHome home;
    const QString t = Table("t");
    Run("create table " + t + " (id int primary key, name text)");
    Run("insert into " + t + " values (42, 'already there')");
    std::vector<TRow> rows;
    // Row 7 holds the text that separates rows in the statement; it must still go in whole.
    for (int i = 1; i <= 100; ++i)
        rows.push_back({QString::number(i), i == 42 ? "dup 'it'" : i == 7 ? ") ,\r\n (" : "row"});
    auto dest = Dest(t, "Append");
    TPostgresWriter writer;
    writer.SetConnection(*FConnection);
    writer.SetTableStruct(*dest);
    testsupport::TRowsReader reader("Source", {"ID", "NAME"}, {});
    TBadFileCreator bad;
    bad.StartCreate();
    bad.SetReader(reader);
    const QStringList errors = Load(writer, rows, &bad);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("duplicate key")) << errors[0].toStdString();
    EXPECT_EQ(Rows("select count(*) from " + t + " where name = 'row'"), QStringList{"98"});
    EXPECT_EQ(Rows("select id from " + t + " where name = ') ,' || chr(13) || chr(10) || ' ('"), QStringList{"7"});
    EXPECT_EQ(FFailedRows, QStringList{"\r\n42,'dup ''it'''"});
    bad.FinishBadFile();
    EXPECT_EQ(testsupport::ReadAll(bad.FileName()), QByteArray("\xEF\xBB\xBF\r\n42,'dup ''it'''\r\n"));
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
    EXPECT_THROW(writer.SetValue(1, "not a number"), Exception);
    writer.StartRecord();
    writer.SetValue(0, "2");
    writer.SetValue(1, "5");
    writer.Write();
    writer.AfterWork();
    EXPECT_EQ(Rows("select id, amount from " + t), QStringList{"2|5"});
}

TEST_F(PostgresWriterTest, ReplaceEmptiesWithDeleteWhereTruncateIsRefused) {
    const QString parent = Table("parent");
    const QString child = Table("child");
    Run("create table " + parent + " (id int primary key)");
    Run("create table " + child + " (id int references " + parent + ")");
    Run("insert into " + parent + " values (1), (2)");
    EXPECT_EQ(Load(parent, "Replace", {}, {{"3"}}), QStringList());
    EXPECT_EQ(Rows("select id from " + parent), QStringList{"3"});
}

TEST_F(PostgresWriterTest, RunsWithoutColumnsOrWithAnUnusableKeyStopBeforeTheFirstRow) {
    const QString t = Table("t");
    Run("create table " + t + " (id int primary key, name text)");
    Run("insert into " + t + " values (1, 'one'), (2, 'two')");
    auto dest = Dest(t, "Update", "id,name");
    TPostgresWriter writer;
    writer.SetConnection(*FConnection);
    writer.SetTableStruct(*dest);
    EXPECT_THROW(writer.BeforeWork(), Exception);
    dest->FieldNames.clear();
    try {
        writer.BeforeWork();
        FAIL() << "ran without columns";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "FieldNames is not init.");
    }
    EXPECT_EQ(Rows("select id, name from " + t + " order by id"), (QStringList{"1|one", "2|two"}));
}

}  // namespace

namespace {

TEST_F(PostgresWriterTest, DatesGoThroughTheColumnsFormatInBothExecutors) {
    const QString t = Table("t");
    Run("create table " + t + " (id int primary key, d date)");
    for (const char* loadType : {"Append", "Upsert"}) {
        auto dest = Dest(t, loadType, "id");
        dest->DateFormats.SetValue("d", "DD.MM.YYYY");
        TPostgresWriter writer;
        writer.SetConnection(*FConnection);
        writer.SetTableStruct(*dest);
        // A date that reads 1899-12-31 is that date; only a text with nothing in it is NULL.
        EXPECT_EQ(Load(writer, {{"1", "02.01.2020"}, {"2", ""}, {"3", "31.12.1899"}}), QStringList()) << loadType;
        EXPECT_EQ(Rows("select id, to_char(d, 'YYYY-MM-DD') from " + t + " order by id"),
                  (QStringList{"1|2020-01-02", "2|<null>", "3|1899-12-31"}))
            << loadType;
        Run("delete from " + t);
    }
}

TEST(ConvertObjectFactory, WritersComeBoundToTheSidesConnection) {
    auto connection = CreateDBConnection(QStringLiteral("PostgreSQL"));
    TDBConvertObjectFactory factory(QStringLiteral("Postgres"));
    factory.SetConnection(connection.get());
    std::unique_ptr<TUniDBWriter> writer = factory.NewWriter();
    EXPECT_EQ(writer->ClassName(), QStringLiteral("TPostgresWriter"));
    EXPECT_EQ(writer->Connection(), connection.get());
}

}  // namespace
