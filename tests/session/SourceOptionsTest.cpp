/*
 * Runs table and query source options against a live test PostgreSQL server. SetUp logs on, puts
 * the database and convert factories into the global stores the source options read from, and
 * gives each test a fresh schema; TearDown drops the schema and clears the stores. The tests cover
 * column choice and order, the sample rows, selections from saved files that no longer fit the
 * table, query text cleanup, and per-table columns in set sessions. Save and load round trips
 * complete the set. The last test needs no server.
 */
#include "SessionTestSupport.h"

#include "base/UDBConvertGlobalStore.h"
#include "base/UDBGlobalStore.h"
#include "db/UDBDictionary.h"
#include "db/UDBLogon.h"
#include "db/UDBObjectFactory.h"
#include "db/UUniSqlExecutor.h"
#include "engine/UDBConvertObjectFactory.h"
#include "engine/UTableStruct.h"
#include "engine/UUniDBReader.h"
#include "platform/UException.h"
#include "session/USourceSetChoiceOptions.h"

using testsupport::WriteAll;

namespace {
// Session tests against the throwaway PostgreSQL as the source side. Every test works in a
// schema of its own, so test processes running side by side never meet.
class SourceOptions : public SessionTest {
protected:
    // Owns the connection; Convert borrows it, so Db must outlive Convert.
    std::unique_ptr<TDBObjectFactory> Db;
    std::unique_ptr<TDBConvertObjectFactory> Convert;
    QString Schema;

    void SetUp() override {
        auto pg = testsupport::TestPgServer();
        if (!pg) GTEST_SKIP() << "no test PostgreSQL (PGHOST/PGPORT unset); run under scripts/with-test-servers.sh";
        Db = std::make_unique<TDBObjectFactory>("Postgres");
        ASSERT_TRUE(Db->GetLogon()->LogonFromParams(
            TNameValueList({"server=" + pg->Host, "port=" + QString::number(pg->Port), "database=" + pg->Database,
                            "username=" + pg->User, "password=" + pg->Password})));
        Convert = std::make_unique<TDBConvertObjectFactory>("Postgres");
        Convert->SetConnection(&Db->GetConnection());
        // The source options reach the database through these globals. TearDown resets them so no
        // later test sees pointers to factories this fixture has destroyed.
        TDBGlobalStore::SourceFactory = Db.get();
        TDBConvertGlobalStore::SourceFactory = Convert.get();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Named after the test, such as "Src_StaleSelections". It is quoted everywhere because its
        // mixed case would otherwise be folded.
        Schema = QStringLiteral("Src_") + QString::fromLatin1(info->name());
        // Dropping first clears anything an aborted earlier run left behind.
        Sql(QString("drop schema if exists \"%1\" cascade; create schema \"%1\"").arg(Schema));
    }
    void TearDown() override {
        // A skipped test never connected, so there is nothing to drop; the globals are cleared
        // either way.
        if (Db) Sql(QString("drop schema if exists \"%1\" cascade").arg(Schema));
        TDBGlobalStore::SourceFactory = nullptr;
        TDBConvertGlobalStore::SourceFactory = nullptr;
    }
    void Sql(const QString& text) { TUniSqlExecutor(&Db->GetConnection()).Execute(text); }
    // A table of the test's schema: columns given as SQL, rows from generate_series.
    void MakeTable(const QString& table, const QString& columns, const QString& rowsSql = {}) {
        // Quoted identifiers keep names such as "Order Lines" with their case and spaces.
        Sql(QString("create table \"%1\".\"%2\" (%3)").arg(Schema, table, columns));
        if (!rowsSql.isEmpty()) Sql(QString("insert into \"%1\".\"%2\" %3").arg(Schema, table, rowsSql));
    }
    static QStringList FirstRow(TDataReader& reader) {
        QStringList row;
        // Reads the current record, which right after Open is the first.
        for (int c = 0; c < reader.GetFieldCount(); ++c) row << reader.GetValue(c);
        return row;
    }
};
}  // namespace

TEST_F(SourceOptions, TableSourceReadsTheChosenColumnsOfMixedCaseNames) {
    MakeTable("Order Lines", R"("Id" int, lower text, "Amount Due" numeric(10,2))",
              "values (1, 'a', 2.50), (2, 'b', 3.00), (3, 'c', null)");
    auto session = NewSession("TableToTable");
    TTableSourceOptions& source = TableSource(*session);
    // A new table source starts on the logon's current schema.
    EXPECT_EQ(source.GetSchema(), Db->GetDictionary()->GetCurrentSchema());
    source.SetSchema(Schema);
    source.SetTable("Order Lines");
    EXPECT_EQ(source.ItemName(), "Order Lines");
    EXPECT_EQ(source.SuggestedDestName(), "Order Lines");
    // Columns stay in the order they were added, not the table's order: "Amount Due" (position 2)
    // before "Id" (position 0).
    source.AddSelectedColumn(2, "Amount Due");
    source.AddSelectedColumn(0, "Id");
    source.PrepareConvert();

    EXPECT_EQ(source.AllColumnNames(), (QStringList{"Id", "lower", "Amount Due"}));
    EXPECT_EQ(source.SampleRows().size(), 3);
    EXPECT_EQ(source.SampleRows().first(), (QStringList{"1", "a", "2.50"}));
    EXPECT_EQ(source.BuildSelectSql(), QString(R"(select "Amount Due","Id" from "%1"."Order Lines")").arg(Schema));
    EXPECT_EQ(source.Reader().SQL, source.BuildSelectSql());
    EXPECT_EQ(source.Reader().StoreType, "Table");
    EXPECT_EQ(source.GetSelectedNames(), (QStringList{"Amount Due", "Id"}));

    const TTableStruct& structure = *source.Struct();
    // FieldNames follow the selection, while AllFieldNames and the three DB types cover the whole
    // table; the struct's field types cover only the two chosen.
    EXPECT_EQ(structure.FieldNames, (QStringList{"Amount Due", "Id"}));
    EXPECT_EQ(structure.AllFieldNames, (QStringList{"Id", "lower", "Amount Due"}));
    EXPECT_EQ(structure.FieldDBTypes.Count(), 3);
    EXPECT_EQ(source.GetStructFieldTypes().size(), 2);

    // The statement already picks the columns: the reader itself is handed out.
    TDataReader* reader = source.GetDataReader();
    EXPECT_EQ(reader, &source.Reader());
    reader->Open();
    EXPECT_EQ(reader->GetRecordCount(), 3);
    EXPECT_EQ(FirstRow(*reader), (QStringList{"2.50", "1"}));
    reader->Close();

    const QString logon = Db->GetDictionary()->GetLogonName();
    EXPECT_EQ(source.DescribeSource(), "DB: " + logon + ", Table: " + Schema + ".Order Lines");
    EXPECT_TRUE(source.Describe().contains("\r\nSource Field DB Type:\r\n"));
    EXPECT_EQ(session->SourceSetOptions().DescribeSet(), source.DescribeSource());
}

// The sample stops at ten rows: a 1000-row table gives rows 1 to 10, so its last sample row is
// "10", "r10".
TEST_F(SourceOptions, SampleHoldsAtMostTenRows) {
    struct Case {
        const char* Table;
        int Rows;
        int Expected;
    } cases[] = {{"none", 0, 0}, {"three", 3, 3}, {"thousand", 1000, 10}};
    auto session = NewSession("TableToTable");
    TTableSourceOptions& source = TableSource(*session);
    source.SetSchema(Schema);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Table);
        MakeTable(c.Table, "n int, t text", QString("select g, 'r' || g from generate_series(1, %1) g").arg(c.Rows));
        source.SetTable(c.Table);
        // AfterLoad rereads the columns and the sample after the table changes.
        source.AfterLoad();
        EXPECT_EQ(source.AllColumnNames(), (QStringList{"n", "t"}));
        EXPECT_EQ(source.SampleRows().size(), c.Expected);
        if (c.Expected > 0) {
            const QString last = QString::number(c.Expected);
            EXPECT_EQ(source.SampleRows().last(), (QStringList{last, "r" + last}));
        }
    }
}

TEST_F(SourceOptions, StaleSelections) {
    // The table had columns a, b, c when the sessions were saved; c has gone since and b
    // now comes before a.
    MakeTable("t", "b text, a int", "values ('x', 1)");
    // Columns holds stored positions and SelectedColumnNames the names. By these cases a stored
    // "2" ends up as index 1, and a position past the two columns now present drops the whole
    // choice back to all columns. When names are stored they decide, and a name no longer in the
    // table makes PrepareConvert throw.
    struct Case {
        const char* Label;
        const char* Columns;
        const char* Names;
        QList<int> Positions;  // after PrepareConvert; empty: the run fails
        QStringList Selected;
    } cases[] = {
        {"positions only, past the end: dropped, all columns", "3|1", "", {0, 1}, {"b", "a"}},
        {"positions only, still inside: kept", "2", "", {1}, {"a"}},
        {"names follow their columns", "1|2", "a|b", {1, 0}, {"a", "b"}},
        {"a chosen column is gone: the run fails and names it", "3|1", "c|a", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        const QString uld = Path("stale.uld");
        WriteAll(uld, CrLfLines({"[Load]", "ConvertType=TableToTable", "SourceType=Table", "DestType=Table",
                                 qPrintable("Columns=" + QString(c.Columns)),
                                 qPrintable("SelectedColumnNames=" + QString(c.Names)),
                                 qPrintable("SourceSchema=" + Schema), "SourceTable=t"}));
        auto session = Load(uld);
        TTableSourceOptions& source = TableSource(*session);
        // An empty Positions marks the case that must fail.
        if (c.Positions.isEmpty()) {
            try {
                source.PrepareConvert();
                ADD_FAILURE() << "prepared";
            } catch (const Exception& e) {
                EXPECT_TRUE(e.Message().startsWith("The source column \"c\" chosen for this session is no longer in "
                                                   "the source"))
                    << e.Message().toStdString();
            }
            continue;
        }
        source.PrepareConvert();
        EXPECT_EQ(source.SelectedIndexes(), c.Positions);
        EXPECT_EQ(source.GetSelectedNames(), c.Selected);
        EXPECT_EQ(source.Struct()->FieldNames, c.Selected);
        source.Reader().Open();
        // The opened reader yields exactly the chosen columns.
        EXPECT_EQ(source.Reader().GetFieldCount(), c.Selected.size());
        source.Reader().Close();
    }
}

TEST_F(SourceOptions, QuerySourceRunsWithoutItsFinalSemicolonAndPicksColumns) {
    MakeTable("q", "x int, y text, z text", "values (1, 'one', 'uno'), (2, 'two', 'dos')");
    auto session = NewSession("QueryToTable");
    TQuerySourceOptions& source = QuerySource(*session);
    // The trailing ";", spaces and CRLF are dropped from the statement the reader runs.
    source.SetSql(QString("select x, y, z from \"%1\".q order by x ;  \r\n").arg(Schema));
    EXPECT_EQ(source.ItemName(), "Data");
    EXPECT_EQ(source.SuggestedDestName(), "Data");

    struct Case {
        const char* Label;
        QList<int> Positions;
        QStringList Names;
        bool ReaderItself;
        QStringList FirstRow;
    } cases[] = {
        {"nothing chosen: all", {}, {}, true, {"1", "one", "uno"}},
        {"all in source order", {0, 1, 2}, {"x", "y", "z"}, true, {"1", "one", "uno"}},
        {"reordered", {2, 0}, {"z", "x"}, false, {"uno", "1"}},
        {"one column", {1}, {"y"}, false, {"one"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        source.ClearSelection();
        for (int i = 0; i < c.Positions.size(); ++i) source.AddSelectedColumn(c.Positions[i], c.Names[i]);
        source.PrepareConvert();
        EXPECT_EQ(source.Reader().SQL, QString("select x, y, z from \"%1\".q order by x").arg(Schema));
        EXPECT_EQ(source.Reader().StoreType, "Query");
        EXPECT_EQ(source.SampleRows().size(), 2);
        TDataReader* reader = source.GetDataReader();
        EXPECT_EQ(reader == &source.Reader(), c.ReaderItself);
        reader->Open();
        EXPECT_EQ(FirstRow(*reader), c.FirstRow);
        reader->Close();
        EXPECT_EQ(source.Struct()->FieldNames.size(), c.FirstRow.size());
    }
}

// The two tables have 3 and 5 columns. A choice made while "three" is current carries to "five"
// only when columns are mapped; otherwise "five" converts all five of its own columns.
TEST_F(SourceOptions, TableSetToTableSetConvertsEachTableWithItsOwnColumns) {
    MakeTable("three", "a int, b int, c int", "values (1, 2, 3)");
    MakeTable("five", "a int, b int, c int, d int, e int", "values (1, 2, 3, 4, 5)");
    auto session = NewSession("TableSetToTableSet");
    auto& set = dynamic_cast<TNItemSourceSetOptions&>(session->SourceSetOptions());
    TSchemaChoiceOptions& choice = Choice(*session);
    choice.SetSchema(Schema);
    choice.SetSelectedItems({"three", "five"});
    EXPECT_EQ(set.GetItemCount(), 2);
    EXPECT_EQ(set.DescribeSet(), Schema);
    // Items keep the order given to SetSelectedItems, so "five" is item 1.
    EXPECT_EQ(set.IndexOfItem("five"), 1);
    TTableSourceOptions& source = TableSource(*session);
    EXPECT_EQ(source.SetType(), "SetTypeNToN");

    for (const bool mapped : {false, true}) {
        SCOPED_TRACE(mapped ? "mapped explicitly" : "not mapped");
        source.SetMapColumns(mapped);
        source.ClearSelection();
        set.SelectItem(0);
        source.PrepareConvert();
        EXPECT_EQ(source.GetSelectedCount(), 3);
        source.ClearSelection();
        // Made while "three" is still the current item, before switching to "five".
        source.AddSelectedColumn(1, "b");  // a map for "three" that "five" does not share
        set.SelectItem(1);
        EXPECT_EQ(source.GetTable(), "five");
        EXPECT_EQ(source.GetSchema(), Schema);
        EXPECT_EQ(source.AllColumnNames().size(), 5);
        source.PrepareConvert();
        const QStringList expected = mapped ? QStringList{"b"} : QStringList{"a", "b", "c", "d", "e"};
        EXPECT_EQ(source.GetSelectedNames(), expected);
    }
}

TEST_F(SourceOptions, SessionsSurviveSaveAndLoad) {
    MakeTable("Mixed Case", R"("Id" int, "Name" text)", "values (1, 'a')");
    MakeTable("other", R"("Id" int, "Name" text)", "values (2, 'b')");
    struct Case {
        const char* File;
        std::function<void(TConvertSession&)> Fill;
    } cases[] = {
        {"t.uld",
         [this](TConvertSession& s) {
             TableSource(s).SetSchema(Schema);
             TableSource(s).SetTable("Mixed Case");
             TableSource(s).AddSelectedColumn(1, "Name");
             TableSource(s).SetMapColumns(true);
         }},
        {"q.ulq",
         [this](TConvertSession& s) {
             QuerySource(s).SetSql(QString("select \"Id\", \"Name\"\r\nfrom \"%1\".other;").arg(Schema));
         }},
        {"s.uls",
         [this](TConvertSession& s) {
             Choice(s).SetSchema(Schema);
             Choice(s).SetSelectedItems({"other", "Mixed Case"});
             s.SourceSetOptions().SelectItem(0);
             TableSource(s).AddSelectedColumn(0, "Id");
         }},
        {"a.ula",
         [this](TConvertSession& s) {
             Choice(s).SetSchema(Schema);
             Choice(s).SetSelectedItems({"Mixed Case"});
             s.SourceSetOptions().SelectItem(0);
             ItemMap(s).Items() = {{true, "Mixed Case", ""}};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        const QString file = Path(c.File);
        auto session = Factory.NewSession(TConvertTypeOptions::FromConvertType(
            Factory.ConvertTypeOfExtension(QString(c.File).mid(1))));
        c.Fill(*session);
        TableDest(*session).SetTable("T");
        session->SaveToFile(file);
        auto loaded = Load(file);
        // Equality is checked both ways, so neither side may compare only the fields it knows.
        EXPECT_TRUE(loaded->Equals(*session));
        EXPECT_TRUE(session->Equals(*loaded));
        // Loading read the columns and the sample of the (first) item.
        const TSourceOptions& source = *loaded->SourceSetOptions().GetSourceOptions();
        EXPECT_EQ(source.AllColumnNames().size(), 2);
        EXPECT_EQ(source.SampleRows().size(), 1);
    }
    // A different choice is a different session.
    auto a = Load(Path("s.uls"));
    auto b = Load(Path("s.uls"));
    Choice(*b).SetSelectedItems({"other"});
    EXPECT_FALSE(a->Equals(*b));
}

// Texts up to 84 characters are kept whole. Longer ones become their first 80 characters plus "
// ...", so 85 characters become 84 and 100 also become 84.
TEST(SourceDescriptions, QueryTextsAreShortened) {
    struct Case {
        int Length;
        bool Shortened;
    } cases[] = {{0, false}, {84, false}, {85, true}, {100, true}};
    TQuerySourceOptions source;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Length);
        const QString sql = QString(c.Length, u'x');
        source.SetSql(sql);
        EXPECT_EQ(source.DescribeSource(), c.Shortened ? sql.left(80) + " ..." : sql);
    }
}
