/*
 * Tests destination options of convert sessions, mostly against a PostgreSQL server that serves as
 * both source and destination. They cover how mapped fields narrow the table structure, which
 * writer PrepareConvert picks, which load types skip rows, how many-to-one and set-to-set runs
 * configure each item, create tables and store field maps, and how sessions survive save and load.
 * The DestOptions fixture logs on, points the global source and destination factories at one
 * connection, and gives each test fresh schemas. TearDown drops those schemas and clears the
 * globals again. The last three tests need no server.
 */
#include "SessionTestSupport.h"

#include "base/UDBConvertGlobalStore.h"
#include "base/UDBGlobalStore.h"
#include "db/UDBDictionary.h"
#include "db/UDBLogon.h"
#include "db/UDBObjectFactory.h"
#include "db/UTableInfo.h"
#include "db/UUniSqlExecutor.h"
#include "engine/UDBConvertObjectFactory.h"
#include "engine/USqlWriter.h"
#include "engine/UTableStruct.h"
#include "engine/UUniDBWriter.h"
#include "platform/UException.h"
#include "session/UConvertItem.h"
#include "session/UFieldsMapStringTranslator.h"
#include "session/USchemaContainOptions.h"

#include <functional>

using testsupport::ReadAll;

namespace {
// Returns the message of an Exception thrown by action, or "(no error)" when nothing is thrown, so
// a missing error shows up as a mismatch. Exceptions of any other type propagate.
QString ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QStringLiteral("(no error)");
}

// Destination tests against the throwaway PostgreSQL, which serves as both the source and
// the destination database. Each test has a source and a destination schema of its own.
class DestOptions : public SessionTest {
protected:
    // Declared before Convert, so it is destroyed after the convert factory that borrows its
    // connection in SetUp.
    std::unique_ptr<TDBObjectFactory> Db;
    std::unique_ptr<TDBConvertObjectFactory> Convert;
    // Per-test schema names: "S_" or "D_" plus at most 50 characters of the test name, 52 in all,
    // which stays under PostgreSQL's 63-byte identifier limit.
    QString Src, Dst;

    void SetUp() override {
        // pg, used below for the logon parameters, comes from this check.
        REQUIRE_PG_SERVER(pg);
        Db = std::make_unique<TDBObjectFactory>("Postgres");
        ASSERT_TRUE(Db->GetLogon()->LogonFromParams(
            TNameValueList({"server=" + pg.Host, "port=" + QString::number(pg.Port), "database=" + pg.Database,
                            "username=" + pg.User, "password=" + pg.Password})));
        Convert = std::make_unique<TDBConvertObjectFactory>("Postgres");
        Convert->SetConnection(&Db->GetConnection());
        // Source and destination factories are the same object, so a session reads and writes
        // through one connection.
        TDBGlobalStore::SourceFactory = TDBGlobalStore::DestFactory = Db.get();
        TDBConvertGlobalStore::SourceFactory = TDBConvertGlobalStore::DestFactory = Convert.get();
        const QString test = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The names are always double-quoted in SQL, so their mixed case is kept rather than
        // folded.
        Src = "S_" + test.left(50);
        Dst = "D_" + test.left(50);
        // Dropping first gives empty schemas even when an earlier run left them behind.
        for (const QString& schema : {Src, Dst})
            Sql(QString("drop schema if exists \"%1\" cascade; create schema \"%1\"").arg(schema));
    }
    void TearDown() override {
        // Db is null when SetUp stopped before creating it, and then there is no connection to
        // drop schemas with.
        if (Db)
            for (const QString& schema : {Src, Dst}) Sql(QString("drop schema if exists \"%1\" cascade").arg(schema));
        // Cleared so that later tests never see pointers to the factories this fixture is about to
        // destroy.
        TDBGlobalStore::SourceFactory = TDBGlobalStore::DestFactory = nullptr;
        TDBConvertGlobalStore::SourceFactory = TDBConvertGlobalStore::DestFactory = nullptr;
    }
    // Executes on the shared connection; a text may hold several statements separated by
    // semicolons.
    void Sql(const QString& text) { TUniSqlExecutor(&Db->GetConnection()).Execute(text); }
    // Tests compare this list with ordered lists, so they depend on the dictionary's order.
    QStringList DestTables() { return Db->GetDictionary()->GetTableNames(Dst); }

    // A one-table session into Dst.<table>.
    std::unique_ptr<TConvertSession> TableSession(const QString& table) {
        auto session = NewSession("TableToTable");
        TableDest(*session).SetSchema(Dst);
        TableDest(*session).SetTable(table);
        return session;
    }
};
}  // namespace

TEST_F(DestOptions, StructureIsRestrictedToTheMappedFields) {
    Sql(QString("create table \"%1\".people (id int, name text, born date, note text)").arg(Dst));
    auto session = TableSession("people");
    TTableDestOptions& dest = TableDest(*session);
    // A new session's destination schema defaults to the connection's current schema.
    EXPECT_EQ(TableDest(*NewSession("TableToTable")).GetSchema(), Db->GetDictionary()->GetCurrentSchema());
    dest.SetLoadType("Upsert");
    dest.SetUpdateKey("id");

    // Without fields the structure is the whole table.
    dest.AfterLoad();
    EXPECT_EQ(dest.GetStructFieldNames(), (QStringList{"id", "name", "born", "note"}));

    // A format stays only on a date field.
    dest.AddField({"born", "auto detect", "", false});
    // The format on the integer id is dropped, as GetFieldFormat(1) shows, but its null-if value
    // "-" is kept.
    dest.AddField({"id", "YYYY", "-", false});
    EXPECT_EQ(dest.GetFieldFormat(0), "auto detect");
    EXPECT_EQ(dest.GetFieldFormat(1), "");
    // AfterLoad rebuilds the structure: FieldNames follow the added fields in their order, while
    // AllFieldNames keeps all four table columns.
    dest.AfterLoad();
    const TDBTableStruct& s = dest.Struct();
    EXPECT_EQ(s.FieldNames, (QStringList{"born", "id"}));
    EXPECT_EQ(s.AllFieldNames.size(), 4);
    EXPECT_EQ(s.DateFormats.Value("born"), "auto detect");
    EXPECT_EQ(s.NullIfValues.Value("id"), "-");
    EXPECT_EQ(s.SchemaName, Dst);
    EXPECT_EQ(s.TableName, "people");
    EXPECT_EQ(s.LoadType, "Upsert");
    EXPECT_EQ(s.UpdateKey, "id");
    // The database type of id is looked up from the existing table.
    EXPECT_FALSE(dest.GetFieldDBType(1).isEmpty());
    EXPECT_EQ(dest.DescribeDest(), "DB: " + Db->GetDictionary()->GetLogonName() + ", Table: " + Dst + ".people");

    // Resets the fields to every table column; the date format of born survives, and FieldFormats
    // lists only fields that have a format.
    dest.InitFieldsFromStruct();
    EXPECT_EQ(dest.FieldNames(), (QStringList{"id", "name", "born", "note"}));
    EXPECT_EQ(dest.FieldFormats().Lines(), QStringList{"born=auto detect"});
}

TEST_F(DestOptions, PrepareWriterPicksTheDatabaseOrTheSqlFile) {
    Sql(QString("create table \"%1\".t (id int)").arg(Dst));
    struct Case {
        QString SqlFile;
        const char* WriterClass;
    } cases[] = {{"", "TPostgresWriter"}, {Path("out.sql"), "TSqlWriter"}, {"", "TPostgresWriter"}};
    auto session = TableSession("t");
    TTableDestOptions& dest = TableDest(*session);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.WriterClass);
        dest.SetSqlFile(c.SqlFile);
        dest.SetSqlFileEncoding("UTF-8");
        dest.PrepareConvert();
        ASSERT_NE(dest.GetDataWriter(), nullptr);
        EXPECT_EQ(dest.GetDataWriter()->ClassName(), c.WriterClass);
        EXPECT_EQ(dest.GetDataWriter()->GetFieldNames(), QStringList{"id"});
    }
    // The SQL writer keeps the file it was prepared with, although the last case cleared SqlFile.
    EXPECT_EQ(dest.SqlWriter()->FileName(), Path("out.sql"));
    EXPECT_EQ(dest.SqlWriter()->Encoding(), "UTF-8");
    // The database writer points at the options' own structure, not at a copy.
    EXPECT_EQ(dest.DBWriter()->TableStruct(), &dest.Struct());
}

// Only the exact text "Struct Only" skips rows: the check is case-sensitive, so "struct only" and
// an empty load type still convert.
TEST_F(DestOptions, OnlyStructOnlySkipsTheRows) {
    struct Case {
        const char* LoadType;
        bool ToConvert;
    } cases[] = {{"Append", true}, {"Replace", true}, {"Update", true}, {"Upsert", true},
                 {"Struct Only", false}, {"struct only", true}, {"", true}};
    auto session = TableSession("t");
    for (const Case& c : cases) {
        TableDest(*session).SetLoadType(c.LoadType);
        EXPECT_EQ(session->IsItemToConvert(), c.ToConvert) << c.LoadType;
    }
}

// Three source tables load into one destination table; only jan is the first item and only mar the
// last.
TEST_F(DestOptions, ManyToOneFlagsTheFirstAndLastItem) {
    for (const char* t : {"jan", "feb", "mar"}) Sql(QString("create table \"%1\".%2 (id int)").arg(Src, t));
    Sql(QString("create table \"%1\".months (id int)").arg(Dst));
    auto session = NewSession("TableSetToTable");
    Choice(*session).SetSchema(Src);
    Choice(*session).SetSelectedItems({"jan", "feb", "mar"});
    TableDest(*session).SetSchema(Dst);
    TableDest(*session).SetTable("months");
    struct Case {
        bool First, Last;
        const char* Source;
    } cases[] = {{true, false, "jan"}, {false, false, "feb"}, {false, true, "mar"}};
    TDataWriter* writer = nullptr;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        session->ConfigItem(i);
        const TDestOptions& dest = TableDest(*session);
        EXPECT_TRUE(dest.MultiItem);
        EXPECT_EQ(dest.FirstItem, cases[i].First);
        EXPECT_EQ(dest.LastItem, cases[i].Last);
        EXPECT_EQ(session->GetItemSourceName(), cases[i].Source);
        // The shared writer is prepared for the first item only.
        session->ConvertItem().Prepare();
        // The writer of the first item is kept and compared with each later one.
        if (i == 0) writer = session->ConvertItem().DataWriter();
        EXPECT_EQ(session->ConvertItem().DataWriter(), writer);
    }
}

TEST_F(DestOptions, ToBeCreatedMakesTheTableAndMapsEveryColumn) {
    Sql(QString("create table \"%1\".orders (id int primary key, note text, placed date)").arg(Src));
    Sql(QString("insert into \"%1\".orders values (1, 'a', '2024-01-02')").arg(Src));
    Sql(QString("create table \"%1\".kept (x int)").arg(Src));
    Sql(QString("create table \"%1\".kept (x int)").arg(Dst));
    auto session = NewSession("TableSetToTableSet");
    Choice(*session).SetSchema(Src);
    Choice(*session).SetSelectedItems({"orders", "kept"});
    Container(*session).SchemaOptions().DestSchema = Dst;
    Container(*session).BatchOptions().LoadType = "Append";
    // The unchecked first entry is not counted, which leaves two items; "to be created" in lower
    // case still asks for a new table.
    ItemMap(*session).Items() = {{false, "skipped", "X"}, {true, "orders", "to be created"}, {true, "kept", "kept"}};
    ASSERT_EQ(session->GetItemCount(), 2);

    session->ConfigItem(0);
    // ConfigItem already creates the table, before any row is converted.
    EXPECT_TRUE(DestTables().contains("orders"));
    const TTableDestOptions& dest = TableDest(*session);
    EXPECT_EQ(dest.GetTable(), "orders");
    EXPECT_EQ(dest.GetSchema(), Dst);
    EXPECT_EQ(dest.GetLoadType(), "Append");
    EXPECT_EQ(dest.FieldNames(), (QStringList{"id", "note", "placed"}));
    // All three source columns are selected for the new table.
    EXPECT_EQ(TableSource(*session).SelectedIndexes(), (QList<int>{0, 1, 2}));
    ASSERT_EQ(FieldsMapsOf(*session).size(), 1);
    EXPECT_EQ(FieldsMapsOf(*session)[0].first, "orders");
    // The map is stored under the source table's name, and the date column gets "auto detect" as
    // its format.
    EXPECT_EQ(TItemMapSettings::ParseFieldsMap(FieldsMapsOf(*session)[0].second),
              (QList<TFieldsMapEntry>{{true, "id", "id", "", false},
                                      {true, "note", "note", "", false},
                                      {true, "placed", "placed", "auto detect", false}}));
    session->AfterConvertItem(0);

    // An existing table is not created again; without a stored map every column goes.
    session->ConfigItem(1);
    EXPECT_EQ(dest.GetTable(), "kept");
    // A field count of zero means every column of kept is loaded.
    EXPECT_EQ(dest.GetFieldCount(), 0);
    // Still one map: an existing destination table stores none.
    EXPECT_EQ(FieldsMapsOf(*session).size(), 1);
    session->AfterConvertItem(1);  // no indexes waiting: nothing runs twice

    // Once created, the table is found and the stored map applies.
    session->ConfigItem(0);
    // The map stored on the first run now chooses the fields of the existing table, format
    // included.
    EXPECT_EQ(dest.FieldNames(), (QStringList{"id", "note", "placed"}));
    EXPECT_EQ(dest.GetFieldFormat(2), "auto detect");
}

// Source tables whose names differ only in case each get a table of their own in one run, and
// keys and indexes of names of their own: PostgreSQL folds the key and index names to lower
// case, where they would meet.
TEST_F(DestOptions, TablesOfOneRunGetNamesOfTheirOwn) {
    for (const char* table : {"Telescopes", "telescopes"}) {
        // Names are quoted, so the two tables differ only in case within one schema.
        Sql(QString("create table \"%1\".\"%2\" (id int primary key, name text)").arg(Src, table));
        // "ix_Telescopes" and "ix_telescopes": names that end with their table's keep it.
        Sql(QString("create index \"ix_%2\" on \"%1\".\"%2\" (name)").arg(Src, table));
        Sql(QString("insert into \"%1\".\"%2\" values (1, 'a')").arg(Src, table));
    }
    auto session = NewSession("TableSetToTableSet");
    Choice(*session).SetSchema(Src);
    Choice(*session).SetSelectedItems({"Telescopes", "telescopes"});
    Container(*session).SchemaOptions().DestSchema = Dst;
    Container(*session).BatchOptions().LoadType = "Append";
    ItemMap(*session).Items() = {{true, "Telescopes", "To Be Created"}, {true, "telescopes", "To Be Created"}};
    for (int i = 0; i < 2; ++i) {
        session->ConfigItem(i);
        session->AfterConvertItem(i);
    }
    EXPECT_EQ(DestTables(), (QStringList{"Telescopes", "telescopes"}));
    QStringList indexes;
    for (const char* table : {"Telescopes", "telescopes"}) {
        TTableInfo info;
        Db->GetDictionary()->LoadIndexes(Dst, table, info);
        indexes << info.IndexColumns.Names();
    }
    // Per table the index comes before the key; the second table's names take a "_2" suffix
    // because both fold to the same lower-case names.
    EXPECT_EQ(indexes, (QStringList{"ix_telescopes", "pk_telescopes", "ix_telescopes_2", "pk_telescopes_2"}));

    // The next run starts afresh: the tables exist, and are loaded, not created again.
    session->ConfigItem(0);
    EXPECT_EQ(TableDest(*session).GetTable(), "Telescopes");
    session->ConfigItem(1);
    EXPECT_EQ(TableDest(*session).GetTable(), "telescopes");
    EXPECT_EQ(DestTables(), (QStringList{"Telescopes", "telescopes"}));
}

TEST_F(DestOptions, StoredFieldsMapChoosesColumnsAndFields) {
    Sql(QString("create table \"%1\".src (a int, b text, c text)").arg(Src));
    Sql(QString("create table \"%1\".dst (bb text, aa int)").arg(Dst));
    auto session = NewSession("TableSetToTableSet");
    Choice(*session).SetSchema(Src);
    Choice(*session).SetSelectedItems({"src"});
    Container(*session).SchemaOptions().DestSchema = Dst;
    ItemMap(*session).Items() = {{true, "src", "dst"}};
    // Entries are separated by "|". The entry for a starts with 0 and is left out, b goes to bb,
    // and c goes to aa with its last part -1, which flags that field.
    ItemMap(*session).DestColumn().SetFieldsMap("src", "0;a;;;0|-1;b;bb;;0|-1;c;aa;;-1");
    session->ConfigItem(0);
    // Indexes 1 and 2 are b and c, the entries that start with -1.
    EXPECT_EQ(TableSource(*session).SelectedIndexes(), (QList<int>{1, 2}));
    EXPECT_EQ(TableDest(*session).FieldNames(), (QStringList{"bb", "aa"}));
    EXPECT_TRUE(TableDest(*session).IsFieldFlagged(1));

    TFieldsMapStringTranslator translator;
    translator.SetOptions(&TableSource(*session), &TableDest(*session));
    // Building the text from the options gives back exactly the stored map.
    EXPECT_EQ(translator.BuildMapText(), "0;a;;;0|-1;b;bb;;0|-1;c;aa;;-1");
    // Both malformed entries are rejected with the entry quoted in the message.
    EXPECT_EQ(ErrorOf([&] { translator.ApplyMapText("yes;a;aa"); }), "Invalid fields map entry \"yes;a;aa\"");
    EXPECT_EQ(ErrorOf([&] { translator.ApplyMapText("-1;a"); }), "Invalid fields map entry \"-1;a\"");
}

TEST_F(DestOptions, SessionsSurviveSaveAndLoadThroughFiles) {
    Sql(QString("create table \"%1\".t (id int, born date)").arg(Dst));
    auto one = TableSession("t");
    TableDest(*one).SetLoadType("Update");
    TableDest(*one).SetUpdateKey("id");
    TableDest(*one).SetSqlFileEncoding("UTF-8");
    TableDest(*one).AfterLoad();
    TableDest(*one).AddField({"born", "YYYY-MM-DD", "", false});
    TableDest(*one).AddField({"id", "", "0", false});
    one->SaveToFile(Path("one.uld"));
    const QByteArray text = ReadAll(Path("one.uld"));
    // DestFields stores name;type;format;null-if per field, joined by "|": born keeps its format
    // and id its null-if value 0.
    EXPECT_TRUE(text.contains("DestFields=born;date;YYYY-MM-DD;|id;integer;;0")) << text.toStdString();
    auto loaded = Load(Path("one.uld"));
    // Equals compares options: the loaded copy matches until its update key changes.
    EXPECT_TRUE(loaded->Equals(*one));
    EXPECT_EQ(TableDest(*loaded).Struct().FieldNames, (QStringList{"born", "id"}));
    TableDest(*loaded).SetUpdateKey("born");
    EXPECT_FALSE(loaded->Equals(*one));

    Sql(QString("create table \"%1\".a (x int)").arg(Src));
    auto set = NewSession("TableSetToTableSet");
    Choice(*set).SetSchema(Src);
    Choice(*set).SetSelectedItems({"a"});
    set->SourceSetOptions().SelectItem(0);
    Container(*set).SchemaOptions().DestSchema = Dst;
    Container(*set).BatchOptions().LoadType = "Replace";
    Container(*set).BatchOptions().SaveToSqlFolder = Path("scripts");
    Container(*set).BatchOptions().SqlToSqlEncoding = "ANSI";
    ItemMap(*set).Items() = {{true, "a", "To Be Created"}, {false, "b", "t"}};
    ItemMap(*set).DestColumn().SetFieldsMap("a", "-1;x;X;;0");
    set->SaveToFile(Path("set.ula"));
    // A set session writes its script folder and encoding as separate keys, each ended by a
    // newline.
    EXPECT_TRUE(ReadAll(Path("set.ula")).contains("SaveToSqlFolder=" + Path("scripts").toUtf8() + "\n"));
    EXPECT_TRUE(ReadAll(Path("set.ula")).contains("SqlToSqlEncoding=ANSI\n"));
    auto loadedSet = Load(Path("set.ula"));
    EXPECT_TRUE(loadedSet->Equals(*set));
    EXPECT_EQ(Container(*loadedSet).BatchOptions().SqlToSqlEncoding, "ANSI");
    // Foreign keys are added unless the session says 0; a file without the key adds them too.
    EXPECT_FALSE(ReadAll(Path("set.ula")).contains("CreateForeignKeys"));
    EXPECT_TRUE(Container(*loadedSet).BatchOptions().CreateForeignKeys);
    Container(*set).BatchOptions().CreateForeignKeys = false;
    EXPECT_FALSE(loadedSet->Equals(*set));
    set->SaveToFile(Path("set.ula"));
    // false is written as 0, while the default true is left out of the file, and a file without
    // the key loads as true.
    EXPECT_TRUE(ReadAll(Path("set.ula")).contains("CreateForeignKeys=0\n"));
    EXPECT_FALSE(Container(*Load(Path("set.ula"))).BatchOptions().CreateForeignKeys);
    QByteArray withoutKey = ReadAll(Path("set.ula"));
    withoutKey.replace("CreateForeignKeys=0\n", "");
    testsupport::WriteAll(Path("old.ula"), withoutKey);
    EXPECT_TRUE(Container(*Load(Path("old.ula"))).BatchOptions().CreateForeignKeys);
    Container(*set).BatchOptions().CreateForeignKeys = true;
    set->SaveToFile(Path("set.ula"));
    EXPECT_FALSE(ReadAll(Path("set.ula")).contains("CreateForeignKeys"));
    // Only named destination tables are listed: the "To Be Created" entry gives none, and the
    // unchecked entry for t still counts.
    EXPECT_EQ(Container(*loadedSet).Tables(), QStringList{"t"});
    // Each table's script is written in the session's encoding.
    TTableDestOptions item;
    Container(*loadedSet).ApplyItem(item, "t");
    EXPECT_EQ(item.GetSqlFileEncoding(), "ANSI");
    Container(*loadedSet).BatchOptions().SqlToSqlEncoding.clear();
    // An empty session encoding gives UTF-8 and overwrites the ANSI that item held from the first
    // apply.
    Container(*loadedSet).ApplyItem(item, "t");
    EXPECT_EQ(item.GetSqlFileEncoding(), "UTF-8");
    Container(*set).BatchOptions().SqlToSqlEncoding = "UTF-8";
    EXPECT_FALSE(loadedSet->Equals(*set));
    Container(*set).BatchOptions().SqlToSqlEncoding.clear();
    Container(*set).BatchOptions().SaveToSqlFolder.clear();
    // Still unequal because loadedSet keeps its SaveToSqlFolder, although both encodings are now
    // empty.
    EXPECT_FALSE(loadedSet->Equals(*set));
    set->SaveToFile(Path("set.ula"));
    // Empty values are left out of the saved file.
    EXPECT_FALSE(ReadAll(Path("set.ula")).contains("SaveToSqlFolder"));
    EXPECT_FALSE(ReadAll(Path("set.ula")).contains("SqlToSqlEncoding"));
}

TEST(DestSetContainOptions, MakeTableNameReplacesSlashes) {
    const TSchemaContainOptions container;
    struct Case {
        const char* Name;
        const char* Table;
    } cases[] = {{"a/b\\c", "a_b_c"}, {"plain", "plain"}, {"//", "__"}, {"", ""}};
    for (const Case& c : cases) EXPECT_EQ(container.MakeTableName(c.Name), c.Table) << c.Name;
}

TEST_F(SessionTest, ItemsPastTheSelectedOnesAreRefused) {
    auto session = NewSession("TableSetToTableSet");
    ItemMap(*session).Items() = {{true, "a", "A"}, {false, "b", "B"}};
    // Only checked items are counted, so index 1 is already out of range.
    EXPECT_EQ(session->GetItemCount(), 1);
    for (int index : {1, 5})
        EXPECT_EQ(ErrorOf([&] { session->ItemMapOptions().SelectItem(index); }),
                  QString("TNToNItemMapOptions.GetOriginIndex(%1)").arg(index));
}

// Without a destination database the structure comes from the fields the file stores, so
// a session can still write its SQL file.
TEST_F(SessionTest, WithoutADestinationDatabaseOnlyTheSqlFileIsWritten) {
    const QString uld = Path("offline.uld");
    // LoadType is stored as a number here, and DestFields gives the types, formats and null-if
    // values.
    testsupport::WriteAll(uld, "[Load]\nConvertType=TableToTable\nSourceType=Table\nDestType=Table\nDestSchema=HR\n"
                               "DestTable=T\nLoadType=0\nSaveToSqlFile=" + Path("t.sql").toUtf8() +
                               "\nDestFields=ID;NUMBER;;|D;DATE;YYYY-MM-DD;NULL\n");
    auto session = Load(uld);
    TTableDestOptions& dest = TableDest(*session);
    dest.PrepareConvert();
    ASSERT_NE(dest.GetDataWriter(), nullptr);
    // With only a SQL file to write, the data writer is the SQL writer itself.
    EXPECT_EQ(dest.GetDataWriter(), dest.SqlWriter());
    const TDBTableStruct& s = dest.Struct();
    // The structure reports Oracle as its database type here, and the types are taken from
    // DestFields as written.
    EXPECT_EQ(s.DBType, "Oracle");
    EXPECT_EQ(s.FieldNames, (QStringList{"ID", "D"}));
    EXPECT_EQ(s.FieldDBTypes.Lines(), (QStringList{"ID=NUMBER", "D=DATE"}));
    // Only D has a date format and a null-if value, so ID appears in neither list.
    EXPECT_EQ(s.DateFormats.Lines(), QStringList{"D=YYYY-MM-DD"});
    EXPECT_EQ(s.NullIfValues.Lines(), QStringList{"D=NULL"});

    // With neither a SQL file nor a destination connection, PrepareConvert throws; the message
    // embeds DescribeDest, whose logon name is empty here.
    dest.SetSqlFile({});
    EXPECT_EQ(ErrorOf([&] { dest.PrepareConvert(); }),
              "There is no destination database connection to write DB: , Table: HR.T into.");
}
