/*
 * Drives the wizard's item map page for a many-to-many table session against a live PostgreSQL
 * server that holds both a source schema and a target schema. The fixture creates the tables and
 * builds a session whose source choice and target schema point at those schemas. It then binds a
 * TItemMapDlg, the UI package and a TNToNItemMapController to the session's item map options. Each
 * test first replays the wizard's source and target changes, reads the grid as "+source > dest"
 * strings, and then saves, loads, validates or clicks cells. It checks the stored pairs and field
 * maps, the recorded notifier messages, or the recorded SQL requests.
 */
#include "PgBothSides.h"

#include "db/UDBDictionary.h"
#include "session/UConvertSession.h"
#include "session/UConvertTypeOptions.h"
#include "session/UDBToDBSessionObjectFactory.h"
#include "session/UDestSchemaOptions.h"
#include "session/UDestSetContainOptions.h"
#include "session/UNItemDestSetOptions.h"
#include "session/UNItemSourceSetOptions.h"
#include "session/UNToNItemMapOptions.h"
#include "session/USchemaChoiceOptions.h"
#include "session/UTableItemMapDestColumnOptions.h"
#include "support/TestSupport.h"
#include "ui/wizard/UConvertSessionViewConfiguration.h"
#include "ui/wizard/UConvertUIPackage.h"
#include "ui/wizard/UItemMapColumnController.h"
#include "ui/wizard/UItemMapDlg.h"
#include "ui/wizard/UItemMapGrid.h"
#include "ui/wizard/UItemMapUIPackage.h"
#include "ui/wizard/UNToNItemMapController.h"
#include "ui/wizard/UTableItemMapFiledsConfigColumnController.h"
#include "ui/wizard/UWizardObjectFactory.h"

#include "UiTestSupport.h"

#include <QAbstractButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The destination text used, both in the grid and in the stored pairs, for a source table that no
// target table pairs with.
const QString kToBeCreated = QStringLiteral("To Be Created");

// The item map page of a many-to-many session over the throwaway PostgreSQL: source tables
// customers, orders and "sales.2024"; target tables customers, sales and "sales.2024".
class ItemMapPageTest : public ::testing::Test {
protected:
    // Session files written by the round-trip test go under this temporary home, through
    // Home.FilePath.
    testsupport::TempHome Home;
    // Open names the two schemas after the test and recreates them; SetUp skips the test when it
    // fails.
    TPgBothSides Pg;
    TDBToDBSessionObjectFactory SessionFactory;
    uitest::TRecordingNotifier Notifier;
    TWizardServices Services{Notifier};
    // Each ShowSqlModal request is stored here as its side and SQL text by the hook set in SetUp,
    // so no window opens.
    QList<QPair<TWizardServices::TSide, QString>> Shown;
    std::unique_ptr<TConvertSession> Session;
    std::unique_ptr<TItemMapDlg> Page;
    TItemMapUIPackage Package;
    // Declared last, so it is destroyed first, before the package, the page and the session it was
    // given.
    std::unique_ptr<TNToNItemMapController> Controller;

    void SetUp() override {
        // Each test gets schemas of its own, since the tag is "im_" followed by the test's name.
        const QString test = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        if (!Pg.Open(QStringLiteral("im_") + test)) GTEST_SKIP() << "no test PostgreSQL; run under scripts/with-test-servers.sh";
        // Target lacks orders and has sales, which no source table has; both sides have the dotted
        // table "sales.2024".
        Pg.Sql({QStringLiteral("create table \"%1\".customers (id int primary key, name text)").arg(Pg.Src),
                QStringLiteral("create table \"%1\".orders (id int, total numeric(10,2))").arg(Pg.Src),
                QStringLiteral("create table \"%1\".\"sales.2024\" (id int, amount int)").arg(Pg.Src),
                QStringLiteral("insert into \"%1\".customers values (1, 'Ann'), (2, 'Bob')").arg(Pg.Src),
                QStringLiteral("create table \"%1\".customers (id int primary key, name text)").arg(Pg.Dst),
                QStringLiteral("create table \"%1\".sales (id int)").arg(Pg.Dst),
                QStringLiteral("create table \"%1\".\"sales.2024\" (id int, amount int)").arg(Pg.Dst)});
        Services.ShowSqlModal = [this](TWizardServices::TSide side, const QString& sql) { Shown.append({side, sql}); };
        Session = NewSession();
        Choose(*Session, {QStringLiteral("customers"), QStringLiteral("orders"), QStringLiteral("sales.2024")});
        // Only builds and shows the page; the grid stays empty until WalkToThePage.
        OpenPage(*Session);
    }

    std::unique_ptr<TConvertSession> NewSession() {
        return SessionFactory.NewSession(TConvertTypeOptions::FromConvertType(QStringLiteral("TableSetToTableSet")));
    }
    // Calling this again on the same session replaces the chosen tables, as the full-stop and
    // naming-rule tests do before walking to the page.
    void Choose(TConvertSession& session, const QStringList& tables) {
        auto& choice = dynamic_cast<TSchemaChoiceOptions&>(
            dynamic_cast<TNItemSourceSetOptions&>(session.SourceSetOptions()).Choice());
        choice.SetSchema(Pg.Src);
        choice.SetSelectedItems(tables);
        // As the source page's Next does: the first chosen table becomes the current one.
        dynamic_cast<TNItemSourceSetOptions&>(session.SourceSetOptions()).SelectItem(0);
        Container(session).SchemaOptions().DestSchema = Pg.Dst;
        Container(session).AfterLoad();
    }
    static TDestSetContainOptions& Container(TConvertSession& session) {
        return dynamic_cast<TNItemDestSetOptions&>(session.DestSetOptions()).Container();
    }
    static TNToNItemMapOptions& ItemMap(TConvertSession& session) {
        return dynamic_cast<TNToNItemMapOptions&>(session.ItemMapOptions());
    }
    // The old controller is released while the old page still exists, and the package is bound to
    // the new page's controls before the new controller attaches to it.
    void OpenPage(TConvertSession& session) {
        Controller.reset();
        Page = std::make_unique<TItemMapDlg>(Services);
        Package.BindControls(*Page);
        Controller = std::make_unique<TNToNItemMapController>(QStringList{QStringLiteral("TableSetToTableSet")});
        Controller->SetOptions(&session.ItemMapOptions());
        Controller->AttachUIPackage(&Package);
        Page->resize(900, 600);
        uitest::ShowAndWait(*Page);
    }
    // What the wizard does when the source page and then the target page are left.
    void WalkToThePage() {
        // These two calls build the grid rows; every test runs them before reading Pairs.
        Controller->SourceChanged();
        Controller->DestChanged();
    }
    // A fresh wrapper around the page's table widget on each call, so it always reflects the
    // current rows.
    TItemMapGrid Grid() const { return TItemMapGrid(Page->Grid()); }
    // Reads every row as tick sign, source, " > ", destination; for example, an unticked orders
    // row with no target reads "-orders > To Be Created".
    QStringList Pairs() const {
        QStringList pairs;
        for (int row = 0; row < Grid().RowCount(); ++row)
            pairs << (Grid().IsTicked(row) ? QStringLiteral("+") : QStringLiteral("-")) + Grid().SourceName(row) +
                         QStringLiteral(" > ") + Grid().DestName(row);
        return pairs;
    }
};

TEST_F(ItemMapPageTest, SourceTablesPairWithTargetTablesOfTheirNameOthersAreToBeCreated) {
    WalkToThePage();
    EXPECT_EQ(Pairs(), QStringList({"+customers > customers", "+orders > To Be Created", "+sales.2024 > sales.2024"}));
    // The include column is hidden, yet every row still counts as ticked in Pairs.
    EXPECT_TRUE(Page->Grid().isColumnHidden(TItemMapGrid::kInclude));
    EXPECT_FALSE(Page->findChild<QAbstractButton*>("btnSelectAll")->isVisible());
    EXPECT_EQ(Page->Grid().horizontalHeaderItem(TItemMapGrid::kDest)->text(), "Destination Item");

    // Copies the grid rows into the session's Items in grid order, with To Be Created stored as
    // text.
    Controller->SaveSessionOptions();
    const QList<TItemMapItem> expected{{true, "customers", "customers"},
                                       {true, "orders", kToBeCreated},
                                       {true, "sales.2024", "sales.2024"}};
    EXPECT_EQ(ItemMap(*Session).Items(), expected);
    uitest::Screenshot(*Page, QStringLiteral("wizard-item-map"));
}

TEST_F(ItemMapPageTest, TableNamesWithFullStopsAreKeptWhole) {
    // "sales.2024" is a table, not the file "sales" with an extension: cutting the name
    // would pair it with the target table sales.
    Choose(*Session, {QStringLiteral("sales.2024")});
    WalkToThePage();
    EXPECT_EQ(Pairs(), QStringList({"+sales.2024 > sales.2024"}));
    Pg.Sql({QStringLiteral("drop table \"%1\".\"sales.2024\"").arg(Pg.Dst)});
    // DestChanged alone re-reads the target tables: with the target table dropped, the same row
    // falls back to To Be Created.
    Controller->DestChanged();
    EXPECT_EQ(Pairs(), QStringList({"+sales.2024 > To Be Created"}));
}

TEST_F(ItemMapPageTest, TargetNamingRulesFindATableWrittenTheTargetsWay) {
    Pg.Sql({QStringLiteral("create table \"%1\".\"Order Lines\" (id int)").arg(Pg.Src),
            QStringLiteral("create table \"%1\".order_lines (id int)").arg(Pg.Dst)});
    Choose(*Session, {QStringLiteral("Order Lines")});
    WalkToThePage();
    // The source table "Order Lines" pairs with order_lines, although no target table carries that
    // exact name.
    EXPECT_EQ(Pairs(), QStringList({"+Order Lines > order_lines"}));
}

TEST_F(ItemMapPageTest, AfterARunRowsToBeCreatedShowTheCreatedTable) {
    WalkToThePage();
    // The run created the table of orders; customers kept its own.
    Pg.Sql({QStringLiteral("create table \"%1\".orders (id int, total numeric(10,2))").arg(Pg.Dst)});
    // Only the orders row changes, to the table now present; rows that already had a table keep
    // it.
    Controller->AfterRun();
    EXPECT_EQ(Pairs(), QStringList({"+customers > customers", "+orders > orders", "+sales.2024 > sales.2024"}));
}

TEST_F(ItemMapPageTest, LoadingKeepsStoredPairsAndMendsWhatChangedSince) {
    WalkToThePage();
    // Written straight into the session so that the load, not the grid, decides the rows. Traced:
    // customers keeps sales because sales exists; orders_gone is missing and becomes To Be
    // Created; sales.2024 was stored as To Be Created, but that table exists, so it takes it and
    // keeps its unticked state.
    ItemMap(*Session).Items() = {{true, "customers", "sales"},
                                 {true, "orders", "orders_gone"},
                                 {false, "sales.2024", kToBeCreated}};
    Controller->LoadSessionOptions();
    // A table gone since: To Be Created; To Be Created while a table of the name exists:
    // that table.
    EXPECT_EQ(Pairs(), QStringList({"+customers > sales", "+orders > To Be Created", "-sales.2024 > sales.2024"}));

    // The stored list now names only orders; customers and sales.2024 keep their destinations but
    // are unticked.
    ItemMap(*Session).Items() = {{true, "orders", kToBeCreated}};
    Controller->LoadSessionOptions();
    EXPECT_EQ(Pairs(), QStringList({"-customers > sales", "+orders > To Be Created", "-sales.2024 > sales.2024"}))
        << "rows whose table the stored list lacks are unticked";
}

TEST_F(ItemMapPageTest, ChecksNameTheRowAndFocusTheGrid) {
    WalkToThePage();
    Controller->SaveSessionOptions();
    TTableItemMapDestColumnOptions& maps = ItemMap(*Session).DestColumn();
    // Both paired rows get maps that pass. In sales.2024 the second entry starts with 0 and has an
    // empty target and is accepted, while the same entry starting with -1 is refused in the second
    // case below.
    maps.SetFieldsMap("customers", "-1;id;id;;0|-1;name;name;;0");
    maps.SetFieldsMap("sales.2024", "-1;id;id;;0|0;amount;;;0");
    EXPECT_TRUE(Controller->IsValid());
    EXPECT_TRUE(Notifier.Entries.isEmpty());

    struct TCase {
        const char* Name;
        std::function<void()> Break;
        const char* Message;
        int Row;
    };
    // Each case breaks one thing. Messages number tables and fields from 1, so row 0 is "#1". Row
    // -1 means the current row is not checked.
    const TCase cases[] = {
        {"no map", [&] { maps.SetFieldsMap("customers", ""); }, "please config table #1 customers fields", 0},
        {"entry without target", [&] { maps.SetFieldsMap("sales.2024", "-1;id;id;;0|-1;amount;;;0"); },
         "please config table #3 sales.2024 field #2 amount", 2},
        {"row without destination", [&] { Grid().SetDestName(1, ""); }, "please config dest table #2", 1},
        {"nothing ticked", [&] { Grid().SetAllTicked(false); }, "please select items", -1},
    };
    // The page and maps are rebuilt before each case so that breaks do not pile up.
    for (const TCase& c : cases) {
        WalkToThePage();
        Controller->SaveSessionOptions();
        maps.SetFieldsMap("customers", "-1;id;id;;0|-1;name;name;;0");
        maps.SetFieldsMap("sales.2024", "-1;id;id;;0|0;amount;;;0");
        // Focus starts on btnNext, so a recorded grdTables focus can only come from the check.
        Page->findChild<QAbstractButton*>("btnNext")->setFocus();
        c.Break();
        // Cleared after Break, so only messages raised by IsValid are counted.
        Notifier.Entries.clear();
        EXPECT_FALSE(Controller->IsValid()) << c.Name;
        ASSERT_EQ(Notifier.Entries.size(), 1) << c.Name;
        EXPECT_EQ(Notifier.Last().Text, c.Message) << c.Name;
        EXPECT_EQ(Notifier.Last().Focus, "grdTables") << c.Name;
        if (c.Row >= 0) {
            EXPECT_EQ(Page->Grid().currentRow(), c.Row) << c.Name;
        }
    }

    // Only reachable on its own: the source column refuses an empty choice first.
    Notifier.Entries.clear();
    // The loop ends with nothing ticked; the whole controller reports "please select items" for
    // that, while the destination column checked alone reports "please select tables".
    EXPECT_FALSE(Controller->DestColumn().IsValid());
    EXPECT_EQ(Notifier.Last().Text, "please select tables");
    EXPECT_EQ(Notifier.Last().Focus, "grdTables");
}

TEST_F(ItemMapPageTest, FieldsOfARowToBeCreatedCannotBeConfigured) {
    WalkToThePage();
    // Row 1 is orders, which has no target table.
    Q_EMIT Page->Grid().cellClicked(1, TItemMapGrid::kFields);
    ASSERT_EQ(Notifier.Entries.size(), 1);
    EXPECT_EQ(Notifier.Last().Text, "You need choice a destination item before config fields.");
    EXPECT_EQ(Notifier.Last().Focus, "grdTables");
}

TEST_F(ItemMapPageTest, PairsWithATargetTableGetTheirColumnMapsMadeAutomatically) {
    WalkToThePage();
    Controller->SaveSessionOptions();
    const TTableItemMapDestColumnOptions& maps = ItemMap(*Session).DestColumn();
    EXPECT_EQ(maps.FieldsMap("customers"), "-1;id;id;;0|-1;name;name;;0");
    EXPECT_EQ(maps.FieldsMap("sales.2024"), "-1;id;id;;0|-1;amount;amount;;0");
    // Only the pairs with an existing target table get a map on save.
    EXPECT_EQ(maps.FieldsMap("orders"), "") << "a table to be created is mapped when the run creates it";
    EXPECT_TRUE(Controller->IsValid());
}

TEST_F(ItemMapPageTest, FieldsCellEditsThePairsMapInMapFields) {
    WalkToThePage();
    bool shown = false;
    // The handler is registered before the click that opens the modal dialog, and it runs inside
    // that dialog.
    uitest::WhenModal("TMapFieldsDlg", [&](QWidget& window) {
        shown = true;
        EXPECT_EQ(window.windowTitle(), "Map Fields");
        auto* grid = window.findChild<QTableView*>("grdFields");
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->model()->rowCount(), 2);
        // Row 1 of the customers fields is name; column 2 holds its target column.
        EXPECT_EQ(grid->model()->index(1, 2).data().toString(), "name");
        // Unticking column 0 turns that entry from "-1;name;name;;0" into "0;name;;;0", as the
        // next check expects.
        grid->model()->setData(grid->model()->index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
        window.findChild<QAbstractButton*>("btnOK")->click();
    });
    Q_EMIT Page->Grid().cellClicked(0, TItemMapGrid::kFields);
    EXPECT_TRUE(shown);
    EXPECT_EQ(ItemMap(*Session).DestColumn().FieldsMap("customers"), "-1;id;id;;0|0;name;;;0");
    // Saving again keeps the map edited by hand instead of making it anew.
    Controller->SaveSessionOptions();
    EXPECT_EQ(ItemMap(*Session).DestColumn().FieldsMap("customers"), "-1;id;id;;0|0;name;;;0")
        << "a map made by hand is kept";
}

TEST_F(ItemMapPageTest, DestinationChosenByHandGetsTheMapOfItsOwnTable) {
    WalkToThePage();
    Controller->SaveSessionOptions();
    // The user picks the table sales for customers: the map made for the table customers no
    // longer fits, so it is made again, and the column name sales lacks is refused.
    Page->Grid().item(0, TItemMapGrid::kDest)->setText(QStringLiteral("sales"));
    Notifier.Entries.clear();
    EXPECT_FALSE(Controller->IsValid());
    EXPECT_EQ(Notifier.Last().Text, "please config table #1 customers field #2 name");
    EXPECT_EQ(ItemMap(*Session).DestColumn().FieldsMap("customers"), "-1;id;id;;0|-1;name;;;0");
}

TEST_F(ItemMapPageTest, SourceButtonShowsTheTablesDataOnTheSourceSide) {
    WalkToThePage();
    // Row 2 is sales.2024. A click 4 pixels inside the cell's right edge hits its button, while
    // one near the left edge hits the name.
    const QRect cell = Page->Grid().visualRect(Page->Grid().model()->index(2, TItemMapGrid::kSource));
    QTest::mouseClick(Page->Grid().viewport(), Qt::LeftButton, {}, QPoint(cell.right() - 4, cell.center().y()));
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_EQ(Shown[0].first, TWizardServices::TSide::Source);
    // The expected SQL uses the dictionary's qualified name, so the dotted table name stays one
    // quoted identifier.
    EXPECT_EQ(Shown[0].second,
              "select * from " + Pg.Db->GetDictionary()->GetQualifiedName(Pg.Src, QStringLiteral("sales.2024")));
    EXPECT_TRUE(Shown[0].second.endsWith("\"sales.2024\"")) << Shown[0].second.toStdString();

    // A click on the name itself shows nothing.
    QTest::mouseClick(Page->Grid().viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 4, cell.center().y()));
    EXPECT_EQ(Shown.size(), 1);
}

// Saves a session to a file, loads it into a fresh session and page, saves again, and requires
// both files to be byte for byte the same.
TEST_F(ItemMapPageTest, SessionFileLoadsIntoThePageAndSavesBackUnchanged) {
    WalkToThePage();
    ItemMap(*Session).DestColumn().SetFieldsMap("customers", "-1;id;id;;0|-1;name;name;;0");
    ItemMap(*Session).DestColumn().SetFieldsMap("sales.2024", "-1;id;id;;0|0;amount;;;0");
    Controller->SaveSessionOptions();
    const QString original = Home.FilePath(QStringLiteral("tables.ula"));
    Session->SaveToFile(original);

    auto loaded = NewSession();
    loaded->LoadFromFile(original);
    OpenPage(*loaded);
    Controller->LoadSessionOptions();
    EXPECT_EQ(Pairs(), QStringList({"+customers > customers", "+orders > To Be Created", "+sales.2024 > sales.2024"}));
    Controller->SaveSessionOptions();
    const QString copy = Home.FilePath(QStringLiteral("copy.ula"));
    loaded->SaveToFile(copy);
    // In the TableMaps line checked below, each of the three ticked pairs is written as
    // "-1;source;dest", and the pairs are joined by "|".
    EXPECT_EQ(QString::fromUtf8(testsupport::ReadAll(copy)), QString::fromUtf8(testsupport::ReadAll(original)));
    EXPECT_TRUE(QString::fromUtf8(testsupport::ReadAll(copy))
                    .contains("TableMaps=-1;customers;customers|-1;orders;To Be Created|-1;sales.2024;sales.2024\n"));
}

}  // namespace

namespace {

// Checks that the wizard factory registers the item map and summary pages, that none of the listed
// classes is in StandInClassNames, and that a table-set session's item map controller has three
// column controllers.
TEST(ItemMapAndSummaryParts, TakeThePlaceOfTheirStandIns) {
    testsupport::TempHome home;
    TDBToDBSessionObjectFactory sessionFactory;
    TWizardObjectFactory factory(sessionFactory);
    for (const char* page : {"TItemMapDlg", "TPreviewSummaryDlg", "TSimpleSummaryDlg"})
        EXPECT_TRUE(TWizardPageFactory::IsRegistered(QString::fromLatin1(page))) << page;
    const QStringList standIns = TWizardObjectFactory::StandInClassNames();
    for (const char* name : {"TItemMapUIPackage", "TNToNItemMapController", "TConvertRowsSelectUIPackage",
                             "TConvertRowsSelectController", "TConvertMiscUIPackage", "TConvertMiscController",
                             "TGridPreviewUIPackage", "TGridPreviewController"})
        EXPECT_FALSE(standIns.contains(QString::fromLatin1(name))) << name;

    // A many-to-many session's item map is made of the three columns of its kinds.
    auto session = sessionFactory.NewSession(TConvertTypeOptions::FromConvertType(QStringLiteral("TableSetToTableSet")));
    auto package = factory.NewConvertUIPackage(session->ConvertTypeOptions());
    EXPECT_EQ(package->ItemMapPackage().ClassName(), "TItemMapUIPackage");
    TConvertSessionViewConfiguration configuration(factory, *session, *package, nullptr);
    auto& itemMap = dynamic_cast<TNToNItemMapController&>(configuration.ItemMapController());
    EXPECT_EQ(itemMap.SourceColumn().ClassName(), "TTableItemMapSourceColumnController");
    EXPECT_EQ(itemMap.DestColumn().ClassName(), "TTableItemMapDestColumnController");
    EXPECT_EQ(itemMap.FieldsColumn().ClassName(), "TTableItemMapFiledsConfigColumnController");
    EXPECT_EQ(itemMap.SubControllers().size(), 3);
    EXPECT_EQ(configuration.RowsSelectController().ClassName(), "TConvertRowsSelectController");
    EXPECT_EQ(configuration.MiscController().ClassName(), "TConvertMiscController");
    // A page never bound leaves the session's options alone.
    EXPECT_NO_THROW(configuration.SaveSessionOptions());
    EXPECT_TRUE(dynamic_cast<TNToNItemMapOptions&>(session->ItemMapOptions()).Items().isEmpty());
}

}  // namespace
