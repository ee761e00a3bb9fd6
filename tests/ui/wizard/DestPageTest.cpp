/*
 * Drives the wizard's destination pages against a live database. Each test creates tables in the
 * fixture's Src and Dst schemas and builds a TTargetPage for one convert type. It then works the
 * page's named controls as a user would and checks three things: the destination controller's
 * validity, the messages the recording notifier collects with the control each one focuses, and
 * what the page writes into the session options. TTargetPage binds the destination and column map
 * parts to the page before it builds the view configuration that links them, so the controls exist
 * before any controller reaches them. SQL the page would show in a window is captured through the
 * ShowSqlModal service instead.
 */
#include "db/UDBDictionary.h"
#include "session/UDestBatchDBOptions.h"
#include "session/UDestSchemaOptions.h"
#include "session/UNItemDestSetOptions.h"
#include "session/USchemaContainOptions.h"
#include "ui/common/UFormUtil.h"
#include "ui/tools/UCreateTableDlg.h"
#include "ui/tools/USqlMessageForm.h"
#include "ui/wizard/UConvertSessionViewConfiguration.h"
#include "ui/wizard/UConvertUIPackage.h"
#include "ui/wizard/UDestSetController.h"
#include "ui/wizard/UFieldMapController.h"
#include "ui/wizard/UFieldMapGridModel.h"
#include "ui/wizard/UPartUIPackage.h"
#include "ui/wizard/USourceSetController.h"
#include "ui/wizard/UWizardDlg.h"
#include "ui/wizard/UWizardObjectFactory.h"

#include "DestPagesTestSupport.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>

using namespace uitest;

namespace {
// The target page of a session kind with the destination and column map parts bound to it,
// and the controllers of the whole session.
struct TTargetPage {
    // Records each message the page reports together with the name of the control it focuses; the
    // checks read Entries, Last and Texts_.
    TRecordingNotifier Notifier;
    // Services is constructed over Notifier, so Notifier has to be declared first to exist by
    // then.
    TWizardServices Services{Notifier};
    std::unique_ptr<TConvertSession> Session;
    TWizardObjectFactory Factory;
    // Package is initialised from Session and Factory, which are declared above it and so are
    // already built when its initialiser runs.
    std::unique_ptr<TConvertUIPackage> Package;
    std::unique_ptr<TWizardDlg> Page;
    std::unique_ptr<TConvertSessionViewConfiguration> Configuration;
    // SQL texts passed to the default ShowSqlModal handler, in call order; a test may replace the
    // handler to check the side as well.
    QStringList ModalSql;

    // convertType is a convert type name such as "TableToTable"; N-to-N types get the
    // TSelectDestDBSchemaDlg page and every other type gets TSetTableDlg.
    TTargetPage(TDBToDBSessionObjectFactory& sessionFactory, const QString& convertType)
        : Session(sessionFactory.NewSession(TConvertTypeOptions::FromConvertType(convertType))),
          Factory(sessionFactory),
          Package(Factory.NewConvertUIPackage(Session->ConvertTypeOptions())) {
        Page = TWizardPageFactory::Create(
            Session->ConvertTypeOptions().IsNToN() ? QStringLiteral("TSelectDestDBSchemaDlg") : QStringLiteral("TSetTableDlg"),
            Services);
        // The handler captures this, so it stays bound to this TTargetPage object.
        Services.ShowSqlModal = [this](TWizardServices::TSide, const QString& sql) { ModalSql << sql; };
        // Both parts bind to the same page, which carries the destination controls and the column
        // map controls alike.
        Package->DestAreaPackage().BindControls(*Page);
        Package->FieldMapPackage().BindControls(*Page);
        // The configuration joins factory, session and package into the controllers read below; it
        // is created only after the package's controls are bound to Page.
        Configuration = std::make_unique<TConvertSessionViewConfiguration>(Factory, *Session, *Package, nullptr);
    }
    template <class T>
    T& Control(const char* name) {
        // Looks a child of Page up by its object name, given as Latin-1 text.
        return *FindControl<T>(*Page, QString::fromLatin1(name));
    }
    QComboBox& Combo(const char* name) { return Control<QComboBox>(name); }
    // As the user would: a choice in a list.
    void Choose(const char* combo, const QString& text) { Combo(combo).setCurrentIndex(Combo(combo).findText(text)); }
    // A failing check also records a message in Notifier; the tests read those messages
    // afterwards.
    bool DestValid() { return Configuration->DestSetController().IsValid(); }
    QStringList ComboItems(const char* name) {
        QStringList items;
        for (int i = 0; i < Combo(name).count(); ++i) items << Combo(name).itemText(i);
        return items;
    }
    // The model of the grdFields view, cast to the column map model the tests read rows from.
    TFieldMapGridModel& FieldMap() {
        return *qobject_cast<TFieldMapGridModel*>(Control<QTableView>("grdFields").model());
    }
    // Holds the target name of each map row in source column order, with an empty string for a row
    // mapped to nothing.
    QStringList MappedTargets() {
        QStringList targets;
        for (int r = 0; r < FieldMap().rowCount(); ++r) targets << FieldMap().TargetName(r);
        return targets;
    }
};
}  // namespace

TEST_F(DestPagesTest, TargetChecksFocusTheirControlAndTheUpdateKeyListHeadsWithUniqueColumns) {
    // b and id are single-column keys (unique and primary); the unique index on (d, e) is a
    // two-column key.
    Sql(QString("create table \"%1\".t (a text, b int unique, c int, id int primary key, d int, e int)").arg(Dst));
    Sql(QString("create unique index on \"%1\".t (d, e)").arg(Dst));
    TTargetPage target(SessionFactory, QStringLiteral("TableToTable"));
    ShowAndWait(*target.Page);
    target.Choose("cbbDestSchema", Dst);
    // t is the only table in Dst, so choosing the schema lists exactly that table.
    EXPECT_EQ(target.ComboItems("cbbDestTable"), QStringList{"t"});
    EXPECT_EQ(target.Combo("cbbLoadType").currentText(), QStringLiteral("Append"));
    EXPECT_EQ(target.ComboItems("cbbLoadType"), QStringList({"Append", "Replace", "Update", "Upsert"}));
    // The update key list and its label stay hidden while the load type is Append.
    EXPECT_TRUE(target.Combo("cbbUpdateKey").isHidden());
    EXPECT_TRUE(target.Control<QLabel>("lblUpdateKey").isHidden());
    EXPECT_EQ(target.Control<QWidget>("btnNewTable").toolTip(), QStringLiteral("Create New Table"));

    // No table is chosen yet, so the check fails and records the first entry of shown below,
    // focused on cbbDestTable.
    EXPECT_FALSE(target.DestValid());
    target.Choose("cbbDestTable", QStringLiteral("t"));
    // Update needs a key, so the key list appears, with nothing chosen in it yet.
    target.Choose("cbbLoadType", QStringLiteral("Update"));
    EXPECT_FALSE(target.Combo("cbbUpdateKey").isHidden());
    // The single-column keys b and id head the list in either order; the remaining columns a, c,
    // d, e follow in table order, so the two-column index lifts neither d nor e.
    const QStringList keys = target.ComboItems("cbbUpdateKey");
    ASSERT_EQ(keys.size(), 6);
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.begin() + 2), QSet<QString>({"b", "id"}));
    EXPECT_EQ(keys.mid(2), QStringList({"a", "c", "d", "e"}));
    // Update with no key chosen fails and records the update-key message.
    EXPECT_FALSE(target.DestValid());
    // Index -1 leaves no load type, which fails with the load-type message.
    target.Combo("cbbLoadType").setCurrentIndex(-1);
    EXPECT_FALSE(target.DestValid());
    // Back on Append, the key list hides again and the page passes without a further message.
    target.Choose("cbbLoadType", QStringLiteral("Append"));
    EXPECT_TRUE(target.Combo("cbbUpdateKey").isHidden());
    EXPECT_TRUE(target.DestValid());

    QStringList shown;
    // Each failed check added one entry, so the three failures give exactly three lines: table,
    // update key, load type.
    for (const auto& entry : target.Notifier.Entries) shown << entry.Text + " @" + entry.Focus;
    EXPECT_EQ(shown, QStringList({"select table name @cbbDestTable", "select update key @cbbUpdateKey",
                                  "select load type @cbbLoadType"}));
    // The page's choices reach the session's table destination options: schema Dst, table t and
    // load type Append.
    EXPECT_EQ(TableDest(*target.Session).GetTable(), QStringLiteral("t"));
    EXPECT_EQ(TableDest(*target.Session).GetSchema(), Dst);
    EXPECT_EQ(TableDest(*target.Session).GetLoadType(), QStringLiteral("Append"));
}

TEST_F(DestPagesTest, SourceTableSelectsTheTargetTableOfItsNameOrNone) {
    // The quoted source column "ordered.on" is expected to map to the destination column
    // ordered_on below.
    Sql(QString("create table \"%1\".orders (id int, customer text, \"ordered.on\" date, total numeric(10,2))").arg(Src));
    Sql(QString("insert into \"%1\".orders values (1, 'Ada', '2024-03-01', 12.5), (2, 'Brendan', '2024-03-02', 7), "
                "(3, 'Chandra', '2024-03-05', 31.75)")
            .arg(Src));
    Sql(QString("create table \"%1\".customers (id int, name text)").arg(Src));
    // Dst has a table named like the source table orders and one unrelated table; customers has no
    // namesake in Dst.
    Sql(QString("create table \"%1\".orders (id int primary key, customer varchar(40), ordered_on date, total numeric(10,2)); "
                "create table \"%1\".order_lines (order_id int, line int)")
            .arg(Dst));
    TTargetPage target(SessionFactory, QStringLiteral("TableToTable"));
    target.Choose("cbbDestSchema", Dst);
    TTableSourceOptions& source = TableSource(*target.Session);
    source.SetSchema(Src);

    // What the source page does when a table is chosen: its options read the table, then the
    // change goes round.
    source.SetTable(QStringLiteral("orders"));
    source.AfterLoad();
    // Passing the source change on with a null sender makes the destination side pick the table
    // named like the source, here orders.
    target.Configuration->SourceSetController().NotifyChange(nullptr);
    EXPECT_EQ(target.Combo("cbbDestTable").currentText(), QStringLiteral("orders"));
    EXPECT_EQ(TableDest(*target.Session).GetTable(), QStringLiteral("orders"));
    // Each source column maps to the destination column of the same name, and "ordered.on" maps to
    // ordered_on.
    EXPECT_EQ(target.MappedTargets(), QStringList({"id", "customer", "ordered_on", "total"}));
    target.Control<QCheckBox>("cbMapColumns").setChecked(true);
    target.Choose("cbbLoadType", QStringLiteral("Upsert"));
    target.Choose("cbbUpdateKey", QStringLiteral("id"));
    ShowAndWait(*target.Page);
    Screenshot(*target.Page, QStringLiteral("wizard-set-table"));

    // With a table chosen, viewing the target data sends one select over the whole table to
    // ShowSqlModal.
    target.Configuration->ViewTargetData();
    // The expected SQL uses the dictionary's qualified name, so the check does not depend on how
    // that name is quoted.
    const QString orders = Db->GetDictionary()->GetQualifiedName(Dst, "orders");
    EXPECT_EQ(target.ModalSql, QStringList{"select * from " + orders});
    QStringList run;
    // The replacement handler also checks that the SQL is sent for the target side.
    target.Services.ShowSqlModal = [&](TWizardServices::TSide side, const QString& sql) {
        EXPECT_EQ(side, TWizardServices::TSide::Target);
        run << sql;
    };
    // The two buttons send a select of all rows and then a row count, in click order.
    FindControl<QAbstractButton>(*target.Page, "btnShowTableData")->click();
    FindControl<QAbstractButton>(*target.Page, "btnShowTableCount")->click();
    EXPECT_EQ(run, QStringList({"select * from " + orders, "select count(1) from " + orders}));

    source.SetTable(QStringLiteral("customers"));
    source.AfterLoad();
    target.Configuration->SourceSetController().NotifyChange(nullptr);
    // customers has no namesake in Dst, so the table choice is cleared in both the combo and the
    // session, and no message is recorded.
    EXPECT_EQ(target.Combo("cbbDestTable").currentIndex(), -1);
    EXPECT_EQ(TableDest(*target.Session).GetTable(), QString());
    EXPECT_TRUE(target.Notifier.Entries.isEmpty());
}

TEST_F(DestPagesTest, MissingTargetSchemaIsReportedAndLeftUnchosen) {
    Sql(QString("create table \"%1\".orders (id int)").arg(Src));
    // A one-table session names no table yet (with a table in a schema that is gone, the session
    // itself refuses to load); the many-table one loads every table with "Replace".
    const char* const kinds[][3] = {
        {"TableToTable", "uld", "SourceType=Table\nDestType=Table\nSourceTable=orders\nDestTable=\nLoadType=1\n"},
        {"TableSetToTableSet", "ula",
         "SourceType=TableSet\nDestType=TableSet\nSelectedItems=orders\nLoadType=Replace\n"
         "TableMaps=-1;orders;orders\n"},
    };
    // Each kind writes its own session file whose DestSchema names a schema that does not exist,
    // then loads it into a fresh page.
    for (const auto& kind : kinds) {
        const bool nToN = QLatin1String(kind[0]) == QLatin1String("TableSetToTableSet");
        const QString file = Home.FilePath(QStringLiteral("missing.") + kind[1]);
        // The [Load] section joins the convert type, the fixture's source schema, the missing
        // destination schema and the kind's own lines.
        testsupport::WriteAll(file, QString("[Load]\nConvertType=%1\nSourceSchema=%2\nDestSchema=gone_schema\n%3")
                                        .arg(kind[0], Src, kind[2])
                                        .toUtf8());
        TTargetPage target(SessionFactory, QString::fromLatin1(kind[0]));
        ShowAndWait(*target.Page);
        target.Configuration->LoadSessionFile(file);
        // Loading reports the missing schema exactly once and leaves the schema combo with no
        // choice.
        EXPECT_EQ(target.Notifier.Texts_(), QStringList{"Target DB Schema: \"gone_schema\" not exists."}) << kind[0];
        EXPECT_EQ(target.Combo("cbbDestSchema").currentIndex(), -1) << kind[0];
        // With no schema chosen, the one-table page has no tables to list, and the many-table page
        // has no rows but keeps Replace from the file.
        if (!nToN) {
            EXPECT_EQ(target.Combo("cbbDestTable").count(), 0) << kind[0];
        } else {
            EXPECT_EQ(target.Control<QTableWidget>("grdTableList").rowCount(), 0) << kind[0];
            EXPECT_TRUE(FindControl<QRadioButton>(*target.Page, "rbReplace")->isChecked());
        }
        // The check fails on the schema first and records its message focused on cbbDestSchema.
        EXPECT_FALSE(target.DestValid()) << kind[0];
        EXPECT_EQ(target.Notifier.Last().Text, QStringLiteral("choice or input schema name")) << kind[0];
        EXPECT_EQ(target.Notifier.Last().Focus, QStringLiteral("cbbDestSchema")) << kind[0];
        // Nothing points elsewhere behind the user's back.
        target.Configuration->SaveSessionOptions();
        // A many-table session keeps the schema in the N-item container's schema options, a
        // one-table session in its table destination; after saving, both still hold gone_schema.
        const QString stored = nToN ? dynamic_cast<TNItemDestSetOptions&>(target.Session->DestSetOptions())
                                          .Container()
                                          .SchemaOptions()
                                          .DestSchema
                                    : TableDest(*target.Session).GetSchema();
        EXPECT_EQ(stored, QStringLiteral("gone_schema")) << kind[0];
        // Choosing a schema that exists makes the page good again.
        target.Choose("cbbDestSchema", Dst);
        // The one-table page also needs a table, so orders is created in Dst, the list is
        // refreshed by its button and the table is chosen.
        if (!nToN) {
            Sql(QString("create table if not exists \"%1\".orders (id int)").arg(Dst));
            target.Control<QWidget>("btnRefreshTables").setFocus();
            FindControl<QAbstractButton>(*target.Page, "btnRefreshTables")->click();
            target.Choose("cbbDestTable", QStringLiteral("orders"));
        }
        EXPECT_TRUE(target.DestValid()) << kind[0];
    }
}

TEST_F(DestPagesTest, SessionFileLoadedIntoTheTargetPageIsSavedBackUnchanged) {
    Sql(QString("create table \"%1\".orders (id int, customer text, ordered_on date)").arg(Src));
    Sql(QString("insert into \"%1\".orders values (1, 'Ada', '2024-03-01')").arg(Src));
    Sql(QString("create table \"%1\".orders (id int primary key, customer text, ordered_on date)").arg(Dst));
    // Source and Dest hold the [Load] lines for one convert kind; the session file is written from
    // both.
    struct TCase {
        const char* Kind;
        const char* Extension;
        QString Source;
        QString Dest;
    };
    // LoadType is stored as a number for table targets and as a name for the table-set target.
    const TCase cases[] = {
        {"TableToTable", "uld",
         QString("SourceType=Table\nDestType=Table\nSourceSchema=%1\nSourceTable=orders\nColumns=1|3\n"
                 "SelectedColumnNames=id|ordered_on\nMapColumns=1\n")
             .arg(Src),
         QString("DestSchema=%1\nDestTable=orders\nLoadType=2\nUpdateKey=id\n"
                 "DestFields=id;integer;;NULL|ordered_on;date;yyyy-mm-dd;NULL\n")
             .arg(Dst)},
        {"QueryToTable", "ulq", QString("SourceType=Query\nDestType=Table\nSql=select id, customer from %1.orders\n").arg(Src),
         QString("DestSchema=%1\nDestTable=orders\nLoadType=0\n").arg(Dst)},
        {"TableSetToTable", "uls", QString("SourceType=TableSet\nDestType=Table\nSourceSchema=%1\nSelectedItems=orders\n").arg(Src),
         QString("DestSchema=%1\nDestTable=orders\nLoadType=1\n").arg(Dst)},
        {"TableSetToTableSet", "ula",
         QString("SourceType=TableSet\nDestType=TableSet\nSourceSchema=%1\nSelectedItems=orders\n").arg(Src),
         QString("DestSchema=%1\nLoadType=Append\nTableMaps=-1;orders;orders\n").arg(Dst)},
    };
    for (const TCase& c : cases) {
        const QString original = Home.FilePath(QStringLiteral("original.") + c.Extension);
        testsupport::WriteAll(original,
                              (QStringLiteral("[Load]\nConvertType=") + c.Kind + "\n" + c.Source + c.Dest).toUtf8());
        // The session loaded straight from the file is the reference that the round trip through
        // the page must equal.
        auto expected = SessionFactory.LoadSession(original);

        TTargetPage target(SessionFactory, QString::fromLatin1(c.Kind));
        target.Configuration->LoadSessionFile(original);
        // On failure, the recorded message texts are printed joined by commas.
        EXPECT_TRUE(target.Notifier.Entries.isEmpty()) << c.Kind << ": " << target.Notifier.Texts_().join(", ").toStdString();
        EXPECT_EQ(target.Combo("cbbDestSchema").currentText(), Dst) << c.Kind;
        // The options are saved from the page before the session is written, so the copy reflects
        // what the page holds.
        target.Configuration->SaveSessionOptions();
        const QString copy = Home.FilePath(QStringLiteral("copy.") + c.Extension);
        target.Session->SaveToFile(copy);
        EXPECT_TRUE(SessionFactory.LoadSession(copy)->Equals(*expected)) << c.Kind;

        // Columns=1|3 selects id and ordered_on, so row 1 (customer) maps to nothing and is
        // unticked; LoadType=2 is the third entry, Update.
        if (QLatin1String(c.Kind) == QLatin1String("TableToTable")) {
            EXPECT_EQ(target.Combo("cbbDestTable").currentText(), QStringLiteral("orders"));
            EXPECT_EQ(target.Combo("cbbLoadType").currentText(), QStringLiteral("Update"));
            EXPECT_EQ(target.Combo("cbbUpdateKey").currentText(), QStringLiteral("id"));
            EXPECT_EQ(target.MappedTargets(), QStringList({"id", "", "ordered_on"}));
            EXPECT_FALSE(target.FieldMap().Row(1).Include);
        }
        // The query file sets no MapColumns, so the map is off and its grid hidden.
        if (QLatin1String(c.Kind) == QLatin1String("QueryToTable")) {
            EXPECT_FALSE(target.Control<QCheckBox>("cbMapColumns").isChecked());
            EXPECT_TRUE(target.Control<QTableView>("grdFields").isHidden());
            // Turned on after loading, the map starts from the columns, mapped.
            target.Control<QCheckBox>("cbMapColumns").setChecked(true);
            EXPECT_FALSE(target.Control<QTableView>("grdFields").isHidden());
            EXPECT_EQ(target.MappedTargets(), QStringList({"id", "customer"}));
            EXPECT_TRUE(target.Configuration->FieldMapController().IsValid());
        }
        // The page lists the single mapped table under the caption Table and shows Append from the
        // file.
        if (QLatin1String(c.Kind) == QLatin1String("TableSetToTableSet")) {
            EXPECT_TRUE(FindControl<QRadioButton>(*target.Page, "rbAppend")->isChecked());
            auto& tables = target.Control<QTableWidget>("grdTableList");
            ASSERT_EQ(tables.rowCount(), 1);
            EXPECT_EQ(tables.item(0, 0)->text(), QStringLiteral("orders"));
            EXPECT_EQ(tables.horizontalHeaderItem(0)->text(), QStringLiteral("Table"));
        }
    }
}

TEST_F(DestPagesTest, ManyTableTargetListsTheSchemaTablesAndReplacesByDefault) {
    for (const char* table : {"customers", "orders", "order_lines", "products"})
        Sql(QString("create table \"%1\".%2 (id int primary key, name text)").arg(Dst, table));
    TTargetPage target(SessionFactory, QStringLiteral("TableSetToTableSet"));
    // Replace is the many-table page's default before any schema is chosen.
    EXPECT_TRUE(FindControl<QRadioButton>(*target.Page, "rbReplace")->isChecked());
    target.Choose("cbbDestSchema", Dst);
    auto& tables = target.Control<QTableWidget>("grdTableList");
    QStringList names;
    for (int r = 0; r < tables.rowCount(); ++r) names << tables.item(r, 0)->text();
    // Row order is not checked; the names are sorted before comparing.
    names.sort();
    EXPECT_EQ(names, QStringList({"customers", "order_lines", "orders", "products"}));
    // Choosing the schema fills the container with one entry per table in it, four here.
    auto& container = dynamic_cast<TNItemDestSetOptions&>(target.Session->DestSetOptions()).Container();
    EXPECT_EQ(container.SchemaOptions().DestSchema, Dst);
    EXPECT_EQ(container.Tables().size(), 4);
    FindControl<QRadioButton>(*target.Page, "rbStructOnly")->setChecked(true);
    // After saving, the container's batch options hold "Struct Only" for the rbStructOnly button.
    target.Configuration->SaveSessionOptions();
    EXPECT_EQ(container.BatchOptions().LoadType, QStringLiteral("Struct Only"));
    ShowAndWait(*target.Page);
    Screenshot(*target.Page, QStringLiteral("wizard-select-dest-schema"));
}

TEST_F(DestPagesTest, NewTableIsShapedAfterTheSourceTableAndChosenWhenCreated) {
    Sql(QString("create table \"%1\".invoices (id int primary key, amount numeric(10,2), issued date)").arg(Src));
    TTargetPage target(SessionFactory, QStringLiteral("TableToTable"));
    target.Choose("cbbDestSchema", Dst);
    // The source options point at Src.invoices and read it; the page itself is not told of the
    // change.
    TTableSourceOptions& source = TableSource(*target.Session);
    source.SetSchema(Src);
    source.SetTable(QStringLiteral("invoices"));
    source.AfterLoad();
    ShowAndWait(*target.Page);
    QString offeredName, offeredSchema;
    // Handles the create-table window when it opens: its message form is replaced by a no-op, the
    // offered name and schema are read, and Ok creates the table.
    WhenModal("TCreateTableDlg", [&](QWidget& window) {
        auto& designer = static_cast<TCreateTableDlg&>(window);
        designer.ShowMessageForm = [](TSqlMessageForm&) {};
        offeredName = FindControl<QLineEdit>(designer, QStringLiteral("edtTableName"))->text();
        offeredSchema = FindControl<QComboBox>(designer, QStringLiteral("cbbSchema"))->currentText();
        designer.Ok();
    });
    // The click opens the window modally and returns once the handler has pressed Ok.
    FindControl<QAbstractButton>(*target.Page, "btnNewTable")->click();
    // The offered name is the source table's and the schema is Dst; once created, the table is
    // chosen and its columns are mapped by name.
    EXPECT_EQ(offeredName, QStringLiteral("invoices"));
    EXPECT_EQ(offeredSchema, Dst);
    EXPECT_EQ(Db->GetDictionary()->GetTableNames(Dst), QStringList{"invoices"});
    EXPECT_EQ(target.Combo("cbbDestTable").currentText(), QStringLiteral("invoices"));
    EXPECT_EQ(TableDest(*target.Session).GetTable(), QStringLiteral("invoices"));
    EXPECT_EQ(target.MappedTargets(), QStringList({"id", "amount", "issued"}));
}

TEST_F(DestPagesTest, ManyTableTargetShowsTheDataOfTheTableConvertedLast) {
    Sql(QString("create table \"%1\".orders (id int)").arg(Dst));
    TTargetPage target(SessionFactory, QStringLiteral("TableSetToTableSet"));
    // With no schema and no selected table, viewing shows nothing.
    target.Configuration->ViewTargetData();
    EXPECT_TRUE(target.ModalSql.isEmpty());
    auto& container = dynamic_cast<TNItemDestSetOptions&>(target.Session->DestSetOptions()).Container();
    container.SchemaOptions().DestSchema = Dst;
    // Once the schema is set and orders is selected for orders, viewing runs one select over
    // Dst.orders.
    target.Session->DestSetOptions().SelectDest(QStringLiteral("orders"), QStringLiteral("orders"));
    target.Configuration->ViewTargetData();
    EXPECT_EQ(target.ModalSql, QStringList{"select * from " + Db->GetDictionary()->GetQualifiedName(Dst, "orders")});
}
