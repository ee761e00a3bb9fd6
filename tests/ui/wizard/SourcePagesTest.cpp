/*
 * Tests the wizard's source pages against a live PostgreSQL test server. Each test builds a
 * TSourcePage for one convert type: a session, a page class chosen from the session's source type,
 * and a view configuration whose source set controller the tests drive. The fixture logs both
 * sides onto the server, points the global factories at them, creates a schema named after the
 * test and drops every schema it named in TearDown. Tests act on the page's widgets as a user
 * would, then check the session options, the grids, the notifier's messages and the SQL passed to
 * ShowSqlModal.
 */
#include "base/UDBConvertGlobalStore.h"
#include "base/UDBGlobalStore.h"
#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "engine/UDBConvertObjectFactory.h"
#include "session/UConvertSession.h"
#include "session/UConvertTypeOptions.h"
#include "session/UDBToDBSessionObjectFactory.h"
#include "session/UNItemSourceSetOptions.h"
#include "session/USourceItemsOptions.h"
#include "session/USourceOptions.h"
#include "session/USourceSetChoiceOptions.h"
#include "session/USourceSetOptions.h"
#include "session/UTableSourceOptions.h"
#include "support/TestSupport.h"
#include "ui/common/UFormUtil.h"
#include "ui/wizard/U1ItemSourceSetController.h"
#include "ui/wizard/UConvertSessionViewConfiguration.h"
#include "ui/wizard/UConvertUIPackage.h"
#include "ui/wizard/UNItemSourceSetController.h"
#include "ui/wizard/UNItemSourceSetUIPackage.h"
#include "ui/wizard/UPartUIPackage.h"
#include "ui/wizard/UShowDataSourceController.h"
#include "ui/wizard/USourceSetController.h"
#include "ui/wizard/UTableSourceController.h"
#include "ui/wizard/UStepImage.h"
#include "ui/wizard/UWizardDlg.h"
#include "ui/wizard/UWizardObjectFactory.h"

#include "UiTestSupport.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QTableWidget>
#include <gtest/gtest.h>

// QScintilla's headers use the signals and slots keywords, which this program switches off.
#define signals Q_SIGNALS
#define slots Q_SLOTS
#include <Qsci/qsciscintilla.h>
#undef signals
#undef slots

using uitest::TRecordingNotifier;

namespace {

// Joins the examples directory given at build time with a file name.
QString Example(const char* name) {
    return QStringLiteral(TARNLIGHT_EXAMPLES_DIR "/") + QString::fromLatin1(name);
}

// One source page as the wizard builds it: the session of a kind, its root package with
// the source area bound to the page, and the controllers of the session.
struct TSourcePage {
    // Members are initialised in declaration order. Notifier therefore exists before Services
    // takes it, and Session exists before Factory and Package use it.
    TRecordingNotifier Notifier;
    TWizardServices Services{Notifier};
    // Each SQL text the page asked to show, prefixed with the side it was run on.
    QStringList SqlRun;
    std::unique_ptr<TConvertSession> Session;
    TWizardObjectFactory Factory;
    std::unique_ptr<TConvertUIPackage> Package;
    std::unique_ptr<TWizardDlg> Page;
    std::unique_ptr<TConvertSessionViewConfiguration> Configuration;
    // Changes of the source page that reached the other pages.
    int SourceChanges = 0;

    TSourcePage(TDBToDBSessionObjectFactory& sessionFactory, const QString& convertType)
        : Session(sessionFactory.NewSession(TConvertTypeOptions::FromConvertType(convertType))),
          Factory(sessionFactory),
          Package(Factory.NewConvertUIPackage(Session->ConvertTypeOptions())) {
        // Replacing ShowSqlModal makes Run and Show Data record their SQL instead of opening a
        // window.
        Services.ShowSqlModal = [this](TWizardServices::TSide side, const QString& sql) {
            SqlRun << (side == TWizardServices::TSide::Source ? QStringLiteral("source: ") : QStringLiteral("target: ")) +
                          sql;
        };
        const QString sourceKind = Session->ConvertTypeOptions().SourceType;
        // A Table source opens TOpenTableDlg and a Query source opens TOpenQueryDlg; any other
        // source type, such as TableSet, opens TSelectSourceDBSchemaDlg.
        const char* page = sourceKind == QLatin1String("Table")   ? "TOpenTableDlg"
                           : sourceKind == QLatin1String("Query") ? "TOpenQueryDlg"
                                                                  : "TSelectSourceDBSchemaDlg";
        Page = TWizardPageFactory::Create(QString::fromLatin1(page), Services);
        Package->SourceAreaPackage().BindControls(*Page);
        Configuration = std::make_unique<TConvertSessionViewConfiguration>(Factory, *Session, *Package, nullptr);
        TSourceSetController& sourceSet = Configuration->SourceSetController();
        // The existing handler is copied before it is replaced, so the wrapper can count each
        // change and still pass it on to the other pages.
        auto routed = sourceSet.OnChange;
        sourceSet.OnChange = [this, routed](TObject* sender) {
            ++SourceChanges;
            routed(sender);
        };
    }

    // FindControl's result is dereferenced without a check, so the name must exist on the page.
    template <class T>
    T& Control(const char* name) const {
        return *FindControl<T>(*Page, QString::fromLatin1(name));
    }
    QComboBox& Combo(const char* name) const { return Control<QComboBox>(name); }
    QStringList Items(const char* combo) const {
        QStringList items;
        for (int i = 0; i < Combo(combo).count(); ++i) items << Combo(combo).itemText(i);
        return items;
    }
    // Chooses the entry as a user would, so the combo box reports the change.
    void Choose(const char* combo, const QString& text) const {
        const int index = Combo(combo).findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        Combo(combo).setCurrentIndex(index);
    }
    QTableWidget& Grid(const char* name) const { return Control<QTableWidget>(name); }
    // The step list and caption the wizard gives its first page, for the pictures.
    void ShowAsFirstPage(const QStringList& steps) {
        for (const QString& step : steps) {
            // A step without '=' makes parts.at(1) go out of range.
            const QStringList parts = step.split(u'=');
            Page->StepImage().AddItem(parts.at(0), parts.at(1));
        }
        Page->StepImage().Highlight(0);
        Page->setWindowTitle(steps.first().section(u'=', 0, 0));
        uitest::ShowAndWait(*Page);
    }
    // Reads one grid column top to bottom; every cell in that column must have an item.
    QStringList Column(const char* grid, int column) const {
        QStringList texts;
        for (int row = 0; row < Grid(grid).rowCount(); ++row) texts << Grid(grid).item(row, column)->text();
        return texts;
    }
    // Collects the names in column 1 of the rows whose check box in column 0 is ticked, in grid
    // order.
    QStringList Ticked() const {
        QStringList names;
        for (int row = 0; row < Grid("grdTableList").rowCount(); ++row)
            if (Grid("grdTableList").item(row, 0)->checkState() == Qt::Checked)
                names << Grid("grdTableList").item(row, 1)->text();
        return names;
    }
    TSourceOptions& Source() const { return *Session->SourceSetOptions().GetSourceOptions(); }
};

// Both sides logged on to the throwaway PostgreSQL, and a schema of the test's own.
class SourcePagesTest : public ::testing::Test {
protected:
    // A temporary home directory that holds the session files the tests write.
    testsupport::TempHome Home;
    // Source and target each get their own factory, both logged onto the same test server.
    TDBObjectFactory SourceDb{QStringLiteral("Postgres")};
    TDBObjectFactory TargetDb{QStringLiteral("Postgres")};
    std::unique_ptr<TDBConvertObjectFactory> SourceConvert;
    std::unique_ptr<TDBConvertObjectFactory> TargetConvert;
    TDBToDBSessionObjectFactory SessionFactory;
    QString Schema;

    void SetUp() override {
        // GTEST_SKIP inside SetUp stops the test before its body. SourceConvert then stays null,
        // and TearDown uses that to know no schema was created.
        if (!uitest::LogOnToTestServer(SourceDb) || !uitest::LogOnToTestServer(TargetDb))
            GTEST_SKIP() << "no test PostgreSQL; run under scripts/with-test-servers.sh";
        SourceConvert = std::make_unique<TDBConvertObjectFactory>(QStringLiteral("Postgres"));
        SourceConvert->SetConnection(&SourceDb.GetConnection());
        TargetConvert = std::make_unique<TDBConvertObjectFactory>(QStringLiteral("Postgres"));
        TargetConvert->SetConnection(&TargetDb.GetConnection());
        // The global stores point at fixture members, so TearDown must clear them before those
        // members are destroyed.
        TDBGlobalStore::SourceFactory = &SourceDb;
        TDBGlobalStore::DestFactory = &TargetDb;
        TDBConvertGlobalStore::SourceFactory = SourceConvert.get();
        TDBConvertGlobalStore::DestFactory = TargetConvert.get();
        Schema = SchemaNamed("");
        // The schema is dropped first so that one left over from an earlier run does not make
        // create fail.
        Sql({QStringLiteral("drop schema if exists \"%1\" cascade").arg(Schema),
             QStringLiteral("create schema \"%1\"").arg(Schema)});
        // The schema the main window's source tree shows is where a new page starts.
        SourceDb.GetDictionary()->BrowsedSchema = Schema;
    }
    void TearDown() override {
        // Only schemas recorded by SchemaNamed are dropped, including extra ones such as the "_b"
        // schemas.
        if (SourceConvert) {
            for (const QString& schema : FSchemas) Sql({QStringLiteral("drop schema if exists \"%1\" cascade").arg(schema)});
        }
        TDBGlobalStore::SourceFactory = TDBGlobalStore::DestFactory = nullptr;
        TDBConvertGlobalStore::SourceFactory = TDBConvertGlobalStore::DestFactory = nullptr;
    }

    // A schema name of this test (dropped at the end); suffix tells several apart. Short, as
    // the pages show it.
    QString SchemaNamed(const QString& suffix) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The tag is the test name's hash mod 100000, padded to five digits. A tag of 42 gives
        // "sales_00042", and with suffix "_b" it gives "sales_00042_b".
        const uint tag = qHash(QByteArray(info->name())) % 100000;
        QString name = QStringLiteral("sales_%1").arg(tag, 5, 10, QLatin1Char('0')) + suffix;
        FSchemas << name;
        return name;
    }
    void Sql(const QStringList& statements) { uitest::RunSql(SourceDb, statements); }
    void MakeTables(const QString& schema, const QStringList& tables) {
        for (const QString& table : tables)
            Sql({QStringLiteral("create table \"%1\".\"%2\" (id int primary key, name text)").arg(schema, table)});
    }
    // A session file of the example, reading from this test's schema instead of "sales".
    QString ExampleInSchema(const char* name) {
        QByteArray text = testsupport::ReadAll(Example(name));
        // Only the "sales." qualifiers and the SourceSchema line are rewritten here; the
        // DestSchema lines are replaced whole below.
        text.replace("sales.", Schema.toUtf8() + '.');
        text.replace("SourceSchema=sales", "SourceSchema=" + Schema.toUtf8());
        // The target tables live in the same schema.
        QList<QByteArray> lines = text.split('\n');
        for (QByteArray& line : lines)
            if (line.startsWith("DestSchema=")) line = "DestSchema=" + Schema.toUtf8() + (line.endsWith('\r') ? "\r" : "");
        text = lines.join('\n');
        const QString file = Home.FilePath(QString::fromLatin1(name));
        testsupport::WriteAll(file, text);
        return file;
    }
    // Twelve customers of the schema, in five countries.
    void MakeCustomers() {
        // WITH ORDINALITY numbers the names 1 to 12 as g. This g is the id, picks the country from
        // the array and gives a credit of g * 937.5. For example, id 3 gets 2812.50.
        Sql({QStringLiteral("create table \"%1\".customers (id int primary key, name text, email text, "
                            "country char(2), credit numeric(12,2))")
                 .arg(Schema),
             QStringLiteral("insert into \"%1\".customers select g, n, lower(replace(n, ' ', '.')) || '@example.com', "
                            "(array['GB','US','US','NL','CH','US','US','US','US','CH','GB','DE'])[g], g * 937.5 "
                            "from unnest(array['Ada Lovelace','Alan Turing','Grace Hopper','Edsger Dijkstra',"
                            "'Barbara Liskov','Donald Knuth','Frances Allen','John Backus','Margaret Hamilton',"
                            "'Niklaus Wirth','Tony Hoare','Konrad Zuse']) with ordinality as c(n, g)")
                 .arg(Schema)});
    }
    QString WriteSession(const QString& name, const QString& text) {
        // Writes the text as UTF-8 under Home and returns its path for LoadSessionFile.
        const QString file = Home.FilePath(name);
        testsupport::WriteAll(file, text.toUtf8());
        return file;
    }

private:
    QStringList FSchemas;
};

}  // namespace

// For each convert type, checks which source set controller and source area package the
// configuration and the package build.
TEST_F(SourcePagesTest, ThePartsOfEachSourceKindAreTheSourcePagesOwn) {
    struct TCase {
        const char* ConvertType;
        const char* SourceSet;
        const char* SourceArea;
    };
    const TCase cases[] = {
        {"TableToTable", "T1ItemSourceSetController", "TShowDataSourceUIPackage"},
        {"QueryToTable", "T1ItemSourceSetController", "TShowDataSourceUIPackage"},
        {"TableSetToTable", "TNItemSourceSetController", "TNItemSourceSetUIPackage"},
        {"TableSetToTableSet", "TNItemSourceSetController", "TNItemSourceSetUIPackage"},
    };
    for (const TCase& c : cases) {
        TSourcePage page(SessionFactory, QString::fromLatin1(c.ConvertType));
        EXPECT_EQ(page.Configuration->SourceSetController().ClassName(), c.SourceSet) << c.ConvertType;
        EXPECT_EQ(page.Package->SourceAreaPackage().ClassName(), c.SourceArea) << c.ConvertType;
    }
    TSourcePage table(SessionFactory, QStringLiteral("TableToTable"));
    // These casts rely on the class names checked for TableToTable just above.
    auto& show = static_cast<TShowDataSourceController&>(
        static_cast<T1ItemSourceSetController&>(table.Configuration->SourceSetController()).SourceController());
    EXPECT_EQ(show.OriginController().ClassName(), QStringLiteral("TTableSourceController"));
    TSourcePage query(SessionFactory, QStringLiteral("QueryToTable"));
    auto& queryShow = static_cast<TShowDataSourceController&>(
        static_cast<T1ItemSourceSetController&>(query.Configuration->SourceSetController()).SourceController());
    EXPECT_EQ(queryShow.OriginController().ClassName(), QStringLiteral("TQuerySourceController"));
    TSourcePage set(SessionFactory, QStringLiteral("TableSetToTable"));
    EXPECT_EQ(static_cast<TNItemSourceSetController&>(set.Configuration->SourceSetController())
                  .ChoiceController()
                  .ClassName(),
              QStringLiteral("TSchemaChoiceController"));
    for (const char* name : {"T1ItemSourceSetController", "TNItemSourceSetController", "TShowDataSourceUIPackage",
                             "TTableSourceUIPackage", "TQuerySourceUIPackage", "TNItemSourceSetUIPackage",
                             "TSchemaChoiceUIPackage"})
        EXPECT_FALSE(TWizardObjectFactory::StandInClassNames().contains(QString::fromLatin1(name))) << name;
}

// Each case spoils one input on a shown page. IsValid must then fail with a single notifier entry
// that names the problem and the control to focus.
TEST_F(SourcePagesTest, EveryCheckNamesItsProblemAndFocusesTheControl) {
    // The schema needs a table, so the set page has a row for Select None to untick.
    MakeTables(Schema, {QStringLiteral("t1")});
    struct TCase {
        const char* ConvertType;
        std::function<void(TSourcePage&)> Spoil;
        const char* Message;
        const char* Focus;
    };
    const TCase cases[] = {
        {"TableToTable", [](TSourcePage& p) { p.Combo("cbbSourceSchema").setEditText(QString()); },
         "choice or input schema name", "cbbSourceSchema"},
        {"TableToTable", [](TSourcePage& p) { p.Combo("cbbSourceTable").setEditText(QStringLiteral("  ")); },
         "choice or input table name", "cbbSourceTable"},
        {"QueryToTable", [](TSourcePage& p) { p.Control<QsciScintilla>("edtSql").setText(QStringLiteral(" \r\n ")); },
         "Please input query.", "edtSql"},
        {"TableSetToTable", [](TSourcePage& p) { p.Control<QAbstractButton>("btnSelectNone").click(); },
         "Please select items.", "grdTableList"},
    };
    for (const TCase& c : cases) {
        TSourcePage page(SessionFactory, QString::fromLatin1(c.ConvertType));
        uitest::ShowAndWait(*page.Page);
        c.Spoil(page);
        EXPECT_FALSE(page.Configuration->SourceSetController().IsValid()) << c.Message;
        // Each page has its own notifier, so exactly one entry means the spoiled input was the
        // only problem reported.
        ASSERT_EQ(page.Notifier.Entries.size(), 1) << c.Message;
        EXPECT_EQ(page.Notifier.Last().Text, QString::fromLatin1(c.Message));
        EXPECT_EQ(page.Notifier.Last().Focus, QString::fromLatin1(c.Focus)) << c.Message;
    }
}

TEST_F(SourcePagesTest, ShowViewsListsTheTablesThenTheViews) {
    MakeTables(Schema, {QStringLiteral("b_orders"), QStringLiteral("a_customers")});
    Sql({QStringLiteral("create view \"%1\".v_totals as select id from \"%1\".b_orders").arg(Schema)});
    TSourcePage page(SessionFactory, QStringLiteral("TableToTable"));
    EXPECT_EQ(page.Combo("cbbSourceSchema").currentText(), Schema);
    // The combo box must list the dictionary's table names in the dictionary's order, and without
    // the view.
    const QStringList tables = SourceDb.GetDictionary()->GetTableNames(Schema);
    EXPECT_EQ(page.Items("cbbSourceTable"), tables);
    EXPECT_FALSE(tables.contains(QStringLiteral("v_totals")));

    // Ticking Show Views appends the views after the tables instead of mixing them in.
    page.Control<QCheckBox>("chkShowViews").click();
    EXPECT_EQ(page.Items("cbbSourceTable"), tables + QStringList{QStringLiteral("v_totals")});

    // On the set page the item list follows the same rule.
    TSourcePage set(SessionFactory, QStringLiteral("TableSetToTable"));
    EXPECT_EQ(set.Column("grdTableList", 1), tables);
    set.Control<QCheckBox>("chkShowViews").click();
    EXPECT_EQ(set.Column("grdTableList", 1), tables + QStringList{QStringLiteral("v_totals")});
}

TEST_F(SourcePagesTest, ChoosingATableMakesItTheItemAndShowsItsSample) {
    MakeTables(Schema, {QStringLiteral("empty_one")});
    MakeCustomers();
    TSourcePage page(SessionFactory, QStringLiteral("TableToTable"));
    page.ShowAsFirstPage({QStringLiteral("Source=Open Source"), QStringLiteral("Target=Set Target"),
                          QStringLiteral("Summary=Summary"), QStringLiteral("Convert=Convert Data")});
    page.Choose("cbbSourceTable", QStringLiteral("customers"));

    // One choice from the combo box reports exactly one change to the other pages.
    EXPECT_EQ(page.SourceChanges, 1);
    EXPECT_EQ(page.Source().ItemName(), QStringLiteral("customers"));
    EXPECT_EQ(page.Source().SuggestedDestName(), QStringLiteral("customers"));
    QTableWidget& grid = page.Grid("grdData");
    ASSERT_EQ(grid.columnCount(), 5);
    // Column and row headers are taken from the grid here, so it has 5 data columns and 10 sample
    // rows.
    ASSERT_EQ(grid.rowCount(), 10) << "at most 10 rows of a 12-row table";
    EXPECT_EQ(grid.horizontalHeaderItem(0)->text(), QStringLiteral("id"));
    EXPECT_EQ(grid.horizontalHeaderItem(2)->text(), QStringLiteral("email"));
    EXPECT_EQ(grid.verticalHeaderItem(0)->text(), QStringLiteral("1"));
    EXPECT_EQ(grid.verticalHeaderItem(9)->text(), QStringLiteral("10"));
    EXPECT_EQ(grid.item(2, 1)->text(), QStringLiteral("Grace Hopper"));
    // Row 2 is id 3, whose credit is 3 * 937.5, shown with the two decimals of numeric(12,2).
    EXPECT_EQ(grid.item(2, 4)->text(), QStringLiteral("2812.50"));
    uitest::Screenshot(*page.Page, QStringLiteral("wizard-open-table"));

    // A table without rows shows its columns over one empty row.
    page.Choose("cbbSourceTable", QStringLiteral("empty_one"));
    EXPECT_EQ(grid.columnCount(), 2);
    EXPECT_EQ(grid.rowCount(), 1);
    // The empty row keeps the table's two columns visible.
    EXPECT_EQ(grid.item(0, 0)->text(), QString());

    page.Control<QAbstractButton>("btnShowSourceTableData").click();
    // Show Data sends a select of the whole table, with schema and table quoted, to the source
    // side.
    EXPECT_EQ(page.SqlRun,
              QStringList{QStringLiteral("source: select * from \"%1\".\"empty_one\"").arg(Schema)});

    // A table named from outside the page is selected and names the item.
    auto& origin = static_cast<TTableSourceController&>(
        static_cast<TShowDataSourceController&>(
            static_cast<T1ItemSourceSetController&>(page.Configuration->SourceSetController()).SourceController())
            .OriginController());
    // Setting the table through the origin controller moves the combo box and the item name
    // without any message.
    origin.SetTableName(QStringLiteral("customers"));
    EXPECT_EQ(page.Combo("cbbSourceTable").currentText(), QStringLiteral("customers"));
    EXPECT_EQ(page.Source().ItemName(), QStringLiteral("customers"));
    EXPECT_TRUE(page.Notifier.Entries.isEmpty());
}

TEST_F(SourcePagesTest, ANewSchemaRefillsTheTablesAndLetsGoOfATableItLacks) {
    const QString other = SchemaNamed(QStringLiteral("_b"));
    Sql({QStringLiteral("create schema \"%1\"").arg(other)});
    MakeTables(Schema, {QStringLiteral("only_here"), QStringLiteral("both")});
    MakeTables(other, {QStringLiteral("both"), QStringLiteral("only_there")});
    // Only the other schema's "both" has a row, so the sample shows which schema it was read from.
    Sql({QStringLiteral("insert into \"%1\".both values (1, 'in b')").arg(other)});
    TSourcePage page(SessionFactory, QStringLiteral("TableToTable"));
    auto& source = static_cast<TTableSourceOptions&>(page.Source());

    page.Choose("cbbSourceTable", QStringLiteral("both"));
    // "both" exists in the new schema, so the chosen table is kept and its sample is read again
    // there.
    page.Choose("cbbSourceSchema", other);
    EXPECT_EQ(page.Items("cbbSourceTable"), SourceDb.GetDictionary()->GetTableNames(other));
    EXPECT_EQ(page.Combo("cbbSourceTable").currentText(), QStringLiteral("both"));
    EXPECT_EQ(source.GetSchema(), other);
    EXPECT_EQ(page.Grid("grdData").item(0, 1)->text(), QStringLiteral("in b")) << "the sample follows the schema";

    page.Choose("cbbSourceTable", QStringLiteral("only_there"));
    // The main schema has no "only_there", so the table is cleared and the grid falls back to one
    // empty cell.
    page.Choose("cbbSourceSchema", Schema);
    EXPECT_EQ(page.Combo("cbbSourceTable").currentText(), QString());
    EXPECT_EQ(source.GetTable(), QString());
    EXPECT_EQ(page.Grid("grdData").columnCount(), 1) << "no sample of a table the schema lacks";
    // Losing the table on a schema change is silent.
    EXPECT_TRUE(page.Notifier.Entries.isEmpty());
}

TEST_F(SourcePagesTest, ASessionWhoseTableIsGoneLoadsWithAMessageAndNoTable) {
    MakeTables(Schema, {QStringLiteral("still_here"), QStringLiteral("target")});
    const QString file = WriteSession(QStringLiteral("gone.uld"),
                                      QStringLiteral("[Load]\r\nConvertType=TableToTable\r\nSourceType=Table\r\n"
                                                     "DestType=Table\r\nSourceSchema=%1\r\nSourceTable=gone\r\n"
                                                     "DestSchema=%1\r\nDestTable=target\r\nLoadType=1\r\n")
                                          .arg(Schema));
    TSourcePage page(SessionFactory, QStringLiteral("TableToTable"));
    // Loading keeps the valid schema, clears the missing table and sends one message.
    page.Configuration->LoadSessionFile(file);
    EXPECT_EQ(page.Notifier.Texts_(), QStringList{QStringLiteral("Source DB Table: \"gone\" not exists.")});
    EXPECT_EQ(page.Combo("cbbSourceSchema").currentText(), Schema);
    EXPECT_EQ(page.Combo("cbbSourceTable").currentText(), QString());
    // Index -1 shows that no entry is selected, not just an empty text.
    EXPECT_EQ(page.Combo("cbbSourceTable").currentIndex(), -1);
    EXPECT_EQ(page.SourceChanges, 0) << "loading reports no change";

    // A schema that is gone too is named first.
    const QString noSchema = WriteSession(QStringLiteral("noschema.uld"),
                                          QStringLiteral("[Load]\r\nConvertType=TableToTable\r\nSourceType=Table\r\n"
                                                         "DestType=Table\r\nSourceSchema=no_such_schema\r\n"
                                                         "SourceTable=gone\r\nDestSchema=%1\r\nDestTable=target\r\n")
                                              .arg(Schema));
    TSourcePage second(SessionFactory, QStringLiteral("TableToTable"));
    // The second session has a missing schema as well, so two messages arrive, schema first, and
    // the schema combo box is left empty.
    second.Configuration->LoadSessionFile(noSchema);
    EXPECT_EQ(second.Notifier.Texts_(), (QStringList{QStringLiteral("Source DB Schema: \"no_such_schema\" not exists."),
                                                     QStringLiteral("Source DB Table: \"gone\" not exists.")}));
    EXPECT_EQ(second.Combo("cbbSourceSchema").currentText(), QString());
}

TEST_F(SourcePagesTest, ChangingTheSchemaOnTheSetPageListsItsTablesAllTicked) {
    const QString other = SchemaNamed(QStringLiteral("_b"));
    Sql({QStringLiteral("create schema \"%1\"").arg(other)});
    const QStringList tables{"customers", "order_lines", "orders", "products", "returns_2024_01", "returns_2024_02"};
    MakeTables(Schema, tables);
    MakeTables(other, {QStringLiteral("u1"), QStringLiteral("u2")});
    const QString file = WriteSession(QStringLiteral("set.uls"),
                                      QStringLiteral("[Load]\r\nConvertType=TableSetToTable\r\nSourceType=TableSet\r\n"
                                                     "DestType=Table\r\nSourceSchema=%1\r\n"
                                                     "SelectedItems=returns_2024_02,returns_2024_01\r\n"
                                                     "DestSchema=%1\r\nDestTable=customers\r\nLoadType=1\r\n")
                                          .arg(Schema));
    TSourcePage page(SessionFactory, QStringLiteral("TableSetToTable"));
    // The source page opens the wizard, so its Back button is hidden.
    EXPECT_FALSE(page.Control<QAbstractButton>("btnBack").isVisibleTo(page.Page.get()));
    page.Configuration->LoadSessionFile(file);
    // The grid lists every table of the schema in dictionary order; loading only ticks the stored
    // items, which appear in grid order.
    EXPECT_EQ(page.Column("grdTableList", 1), tables);
    EXPECT_EQ(page.Ticked(), (QStringList{"returns_2024_01", "returns_2024_02"}));
    // Saving keeps the stored order, which is the order of conversion, and adds newly
    // ticked items after it.
    auto& sourceSet = static_cast<TNItemSourceSetOptions&>(page.Session->SourceSetOptions());
    // Ticking row 0 ("customers") means saving must append it after the two stored items.
    page.Grid("grdTableList").item(0, 0)->setCheckState(Qt::Checked);
    page.Configuration->SaveSessionOptions();
    EXPECT_EQ(sourceSet.Choice().ItemsOptions().SelectedItems(),
              (QStringList{"returns_2024_02", "returns_2024_01", "customers"}));
    page.ShowAsFirstPage({QStringLiteral("Open Source=Open Source Set"), QStringLiteral("Target=Set Target"),
                          QStringLiteral("Summary=Summary"), QStringLiteral("Convert=Convert Data")});
    uitest::Screenshot(*page.Page, QStringLiteral("wizard-select-source-schema"));

    // A new schema ticks all its tables and updates the selected items at once, reporting one
    // change.
    page.Choose("cbbSourceSchema", other);
    EXPECT_EQ(page.Column("grdTableList", 1), (QStringList{"u1", "u2"}));
    EXPECT_EQ(page.Ticked(), (QStringList{"u1", "u2"}));
    EXPECT_EQ(sourceSet.Choice().ItemsOptions().SelectedItems(), (QStringList{"u1", "u2"}));
    EXPECT_EQ(page.SourceChanges, 1);

    // Select None and Select All tick every row without reporting a change; saving takes
    // the ticked rows in grid order.
    page.Control<QAbstractButton>("btnSelectNone").click();
    EXPECT_EQ(page.Ticked(), QStringList());
    page.Control<QAbstractButton>("btnSelectAll").click();
    // Ticking and unticking rows directly does not report a change either.
    page.Grid("grdTableList").item(0, 0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(page.SourceChanges, 1);
    page.Configuration->SaveSessionOptions();
    // Only u2 is ticked after u1 is unticked.
    EXPECT_EQ(sourceSet.Choice().ItemsOptions().SelectedItems(), QStringList{"u2"});
    EXPECT_TRUE(page.Notifier.Entries.isEmpty());
}

TEST_F(SourcePagesTest, ShowDataReadsTheQuerysSampleAndRunOpensItInTheSqlWindow) {
    MakeCustomers();
    TSourcePage page(SessionFactory, QStringLiteral("QueryToTable"));
    page.ShowAsFirstPage({QStringLiteral("Source=Open Source"), QStringLiteral("Target=Set Target"),
                          QStringLiteral("Summary=Summary"), QStringLiteral("Convert=Convert Data")});
    // The query ends in CRLF breaks between its clauses; the round-trip test below checks that
    // such breaks are kept.
    const QString sql = QStringLiteral("select country, count(*) as customers, sum(credit) as credit\r\n"
                                       "from %1.customers\r\ngroup by country\r\norder by country")
                            .arg(Schema);
    page.Control<QsciScintilla>("edtSql").setText(sql);
    // setText alone changes no options; the fields are read only when Get Fields is pressed.
    EXPECT_EQ(page.SourceChanges, 0) << "editing alone reports nothing";

    page.Control<QAbstractButton>("btnGetFields").click();
    EXPECT_EQ(page.SourceChanges, 1);
    EXPECT_EQ(page.Source().AllColumnNames(), (QStringList{"country", "customers", "credit"}));
    QTableWidget& grid = page.Grid("grdData");
    // The customers come from five countries, so grouping gives five rows, and ordering by country
    // puts CH first.
    ASSERT_EQ(grid.rowCount(), 5);
    EXPECT_EQ(grid.horizontalHeaderItem(1)->text(), QStringLiteral("customers"));
    EXPECT_EQ(grid.verticalHeaderItem(4)->text(), QStringLiteral("5"));
    EXPECT_EQ(grid.item(0, 0)->text(), QStringLiteral("CH"));
    uitest::Screenshot(*page.Page, QStringLiteral("wizard-open-query"));

    page.Control<QAbstractButton>("btnRun").click();
    // Run passes the editor's exact text, line breaks included, to the source side.
    EXPECT_EQ(page.SqlRun, QStringList{QStringLiteral("source: ") + sql});
    page.Control<QsciScintilla>("edtSql").setText(QStringLiteral("   "));
    page.Control<QAbstractButton>("btnRun").click();
    // A blank query is neither run nor reported.
    EXPECT_EQ(page.SqlRun.size(), 1) << "an empty query is not run";
    EXPECT_TRUE(page.Notifier.Entries.isEmpty());
}

TEST_F(SourcePagesTest, ASessionFileOfEachSourceKindComesBackFromThePageUnchanged) {
    // The tables exist so that every name the examples refer to is found when they are loaded.
    MakeTables(Schema, {QStringLiteral("customers"), QStringLiteral("products"), QStringLiteral("order_lines"),
                        QStringLiteral("returns_2024_01"), QStringLiteral("returns_2024_02"),
                        QStringLiteral("order_report"), QStringLiteral("returns")});
    // orders gets extra columns of date and time types instead of the id and name that MakeTables
    // gives.
    Sql({QStringLiteral("create table \"%1\".orders (id int, customer_id int, ordered_on date, shipped_at "
                        "timestamptz)")
             .arg(Schema)});
    for (const char* name : {"customers.uld", "order_report.ulq", "returns.uls", "everything.ula"}) {
        const QString file = ExampleInSchema(name);
        // The file is loaded straight into a session, and that session is the reference the page's
        // result is compared with.
        auto original = SessionFactory.LoadSession(file);
        TSourcePage page(SessionFactory, original->ConvertTypeOptions().ConvertType);
        page.Configuration->LoadSessionFile(file);
        // Options go from the page to the session before SaveToFile, so what is compared is what
        // the page held.
        page.Configuration->SaveSessionOptions();
        const QString copy = Home.FilePath(QStringLiteral("copy-") + QString::fromLatin1(name));
        page.Session->SaveToFile(copy);
        auto reloaded = SessionFactory.LoadSession(copy);
        EXPECT_TRUE(reloaded->Equals(*original)) << name;

        EXPECT_TRUE(page.Notifier.Entries.isEmpty()) << name;
        EXPECT_EQ(page.SourceChanges, 0) << name;
        // The page shows what was loaded, the sample included.
        if (QString::fromLatin1(name).endsWith(QLatin1String(".uld"))) {
            EXPECT_EQ(page.Combo("cbbSourceTable").currentText(), QStringLiteral("customers"));
            // customers was made by MakeTables, so its sample has only id and name.
            EXPECT_EQ(page.Grid("grdData").columnCount(), 2);
        }
        if (QString::fromLatin1(name).endsWith(QLatin1String(".ulq"))) {
            // The editor keeps the file's CRLF breaks in the query text.
            EXPECT_TRUE(page.Control<QsciScintilla>("edtSql").text().contains(QStringLiteral("\r\nfrom ")));
            EXPECT_EQ(page.Grid("grdData").columnCount(), 4);
        }
    }
}

TEST_F(SourcePagesTest, EachPageOpensOnItsFirstControlWithItsButtonsLastInTheTabOrder) {
    struct TCase {
        const char* ConvertType;
        // Only the listed names are compared; other widgets in the focus chain are skipped.
        QStringList Order;  // named controls in tab order, from the one the page opens on
    };
    const TCase cases[] = {
        {"TableToTable",
         {"cbbSourceSchema", "chkShowViews", "cbbSourceTable", "btnShowSourceTableData", "grdData", "btnBack", "btnNext",
          "btnCancel"}},
        {"QueryToTable", {"edtSql", "btnGetFields", "btnRun", "grdData", "btnBack", "btnNext", "btnCancel"}},
        {"TableSetToTable",
         {"cbbSourceSchema", "chkShowViews", "grdTableList", "btnSelectAll", "btnSelectNone", "btnBack", "btnNext",
          "btnCancel"}},
    };
    for (const TCase& c : cases) {
        TSourcePage page(SessionFactory, QString::fromLatin1(c.ConvertType));
        uitest::ShowAndWait(*page.Page);
        // The widget focused after the page is shown is where the walk starts, so Order's first
        // name must be the control the page opens on.
        QWidget* first = page.Page->focusWidget();
        ASSERT_NE(first, nullptr) << c.ConvertType;
        QStringList order;
        QWidget* widget = first;
        // nextInFocusChain wraps around, so the walk stops once it reaches the start again; a name
        // met twice is recorded once.
        do {
            if (c.Order.contains(widget->objectName()) && !order.contains(widget->objectName()))
                order << widget->objectName();
            widget = widget->nextInFocusChain();
        } while (widget != first);
        EXPECT_EQ(order, c.Order) << c.ConvertType;
    }
}
