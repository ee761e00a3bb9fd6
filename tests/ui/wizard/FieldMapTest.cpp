/*
 * Tests the column map on its own. TMapFieldsWindow binds a field map package to a Map Fields
 * dialog and attaches it to a TTableFieldMapController over one session's table source and
 * destination. After SourceChanged or DestChanged, the controller fills the grid model, guessing
 * targets by name or by position. Tests then edit the model and check IsValid, the notifier's
 * messages and focus, the map text, the dialog's Ok handling and the options the select buttons
 * write.
 */
#include "session/UDestOptions.h"
#include "session/USourceOptions.h"
#include "ui/common/UFormUtil.h"
#include "ui/wizard/UFieldMapFrame.h"
#include "ui/wizard/UFieldMapGridModel.h"
#include "ui/wizard/UFieldMapUIPackage.h"
#include "ui/wizard/UFieldMapView.h"
#include "ui/wizard/UMapFieldsDlg.h"
#include "ui/wizard/UTableFieldMapController.h"

#include "DestPagesTestSupport.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

using namespace uitest;

namespace {
// "Map Fields" on its own, as the item map uses it: the window, its package and a column map
// controller over one source and one destination.
struct TMapFieldsWindow {
    TRecordingNotifier Notifier;
    TWizardServices Services{Notifier};
    // The dialog is built from Services, so it is declared after them.
    TMapFieldsDlg Dialog{Services};
    TFieldMapUIPackage Package;
    TTableFieldMapController Controller;

    // The options are set before the package is attached to the controller.
    TMapFieldsWindow(TSourceOptions* source, TDestOptions* dest) {
        Package.BindControls(Dialog);
        Controller.SetOptions(source);
        Controller.SetDestOptions(dest);
        Controller.AttachUIPackage(&Package);
        // Ok consults the controller, so a bad map keeps the dialog open and records a message.
        Dialog.CanAccept = [this] { return Controller.IsValid(); };
    }
    TFieldMapGridModel& Model() { return Controller.FieldMapView()->Model(); }
    QStringList Targets() {
        QStringList targets;
        for (int r = 0; r < Model().rowCount(); ++r) targets << Model().TargetName(r);
        return targets;
    }
    // Gives -1 when the grid has no current index; a failed check moves it to the offending row.
    int CurrentRow() { return FindControl<QTableView>(Dialog, QStringLiteral("grdFields"))->currentIndex().row(); }
};
}  // namespace

TEST_F(DestPagesTest, ColumnsMapToFieldsByNameThenWithUnderscoresThenByPositionWhenNoNameIsShared) {
    struct TCase {
        const char* Name;
        const char* SourceColumns;
        const char* DestColumns;
        QStringList Expected;
    };
    // Case "names": dots, slashes, colons and case differ, yet "order.id" meets order_id and "a/b"
    // meets a_b, and extra stays unmapped. Case "exact case first": "ID" and id each take the
    // column of identical case.
    const TCase cases[] = {
        {"names", R"("order.id" int, "Name" text, "a/b" int, "c:d" int)", "order_id int, name text, a_b int, c_d int, extra int",
         {"order_id", "name", "a_b", "c_d"}},
        {"position", "a int, b int, c int", "x int, y int, z int", {"x", "y", "z"}},
        // A name in common rules position out: guessing the others put q into y and r into z
        // beside z.
        {"a name in common, no position", "z int, q int, r int", "x int, y int, z int", {"z", "", ""}},
        {"exact case first", R"("ID" int, id int)", R"(id int, "ID" int)", {"ID", "id"}},
        {"nothing in common", "a int, b int", "x int, y int, z int", {"", ""}},
    };
    // Each case rebuilds s and d, so one case's columns never reach the next.
    for (const TCase& c : cases) {
        Sql(QString("drop table if exists \"%1\".s; drop table if exists \"%2\".d").arg(Src, Dst));
        Sql(QString("create table \"%1\".s (%2); create table \"%3\".d (%4)").arg(Src, c.SourceColumns, Dst, c.DestColumns));
        auto session = NewSession(QStringLiteral("TableToTable"));
        PointAt(*session, QStringLiteral("s"), QStringLiteral("d"));
        TMapFieldsWindow window(&TableSource(*session), &TableDest(*session));
        // Both sides are read so the guess runs against the current columns.
        window.Controller.SourceChanged();
        window.Controller.DestChanged();
        EXPECT_EQ(window.Targets(), c.Expected) << c.Name;
        for (int r = 0; r < window.Model().rowCount(); ++r) {
            // Every row starts ticked with NullIf "NULL", whatever its target.
            EXPECT_TRUE(window.Model().Row(r).Include) << c.Name;
            EXPECT_EQ(window.Model().Row(r).NullIf, QStringLiteral("NULL")) << c.Name;
        }
    }
}

TEST_F(DestPagesTest, ColumnMapChecksNameTheRowAndFocusIt) {
    Sql(QString("create table \"%1\".s (a int, b int, c int); create table \"%2\".d (x int, y int, z int)").arg(Src, Dst));
    auto session = NewSession(QStringLiteral("TableToTable"));
    PointAt(*session, QStringLiteral("s"), QStringLiteral("d"));
    struct TCase {
        const char* Name;
        std::function<void(TFieldMapGridModel&)> Edit;
        QString Message;
        int Row;
    };
    // Each case edits the positional map a→x, b→y, c→z; messages number fields from 1, so row 1 is
    // field #2, and setting row 2 to target 0 repeats field #1.
    const TCase cases[] = {
        {"nothing ticked", [](TFieldMapGridModel& m) { m.SetAllIncluded(false); }, "please select table fields.", -1},
        {"no target", [](TFieldMapGridModel& m) { m.SetTarget(1, -1); }, "please config field #2", 1},
        {"same target", [](TFieldMapGridModel& m) { m.SetTarget(2, 0); }, "field #3 should not same as field #1 please change it.", 2},
        {"unticked rows are not checked", [](TFieldMapGridModel& m) {
             m.SetTarget(2, 0);
             m.SetInclude(2, false);
             m.SetTarget(1, -1);
             m.SetInclude(1, false);
         }, QString(), -1},
    };
    for (const TCase& c : cases) {
        // A fresh window per case keeps each notifier to the single message of its edit.
        TMapFieldsWindow window(&TableSource(*session), &TableDest(*session));
        window.Controller.DestChanged();
        ShowAndWait(window.Dialog);
        // Focus starts on a button, so a failed check's move of focus to grdFields can be seen.
        FindControl<QPushButton>(window.Dialog, QStringLiteral("btnSelectAll"))->setFocus();
        c.Edit(window.Model());
        EXPECT_EQ(window.Controller.IsValid(), c.Message.isEmpty()) << c.Name;
        if (c.Message.isEmpty()) {
            EXPECT_TRUE(window.Notifier.Entries.isEmpty()) << c.Name;
            continue;
        }
        ASSERT_EQ(window.Notifier.Entries.size(), 1) << c.Name;
        EXPECT_EQ(window.Notifier.Last().Text, c.Message) << c.Name;
        EXPECT_EQ(window.Notifier.Last().Focus, QStringLiteral("grdFields")) << c.Name;
        if (c.Row >= 0) {
            EXPECT_EQ(window.CurrentRow(), c.Row) << c.Name;
        }
    }
}

TEST_F(DestPagesTest, UpdateKeyMustStayMapped) {
    Sql(QString("create table \"%1\".s (a int, b int); create table \"%2\".d (x int primary key, y int)").arg(Src, Dst));
    auto session = NewSession(QStringLiteral("TableToTable"));
    PointAt(*session, QStringLiteral("s"), QStringLiteral("d"));
    // Update keyed on x needs the row mapped to x, here row 0, since a→x by position.
    TableDest(*session).SetLoadType(QStringLiteral("Update"));
    TableDest(*session).SetUpdateKey(QStringLiteral("x"));
    TMapFieldsWindow window(&TableSource(*session), &TableDest(*session));
    window.Controller.DestChanged();
    ShowAndWait(window.Dialog);
    EXPECT_TRUE(window.Controller.IsValid());
    // Unticking row 0 drops x from the map, so the key check fails with its message.
    window.Model().SetInclude(0, false);
    EXPECT_FALSE(window.Controller.IsValid());
    ASSERT_EQ(window.Notifier.Entries.size(), 1);
    EXPECT_EQ(window.Notifier.Last().Text, QStringLiteral("Please check Update Key: x"));
    EXPECT_EQ(window.Notifier.Last().Focus, QStringLiteral("grdFields"));
    // A key left from an earlier "Update" holds an "Append" back no longer.
    TableDest(*session).SetLoadType(QStringLiteral("Append"));
    EXPECT_TRUE(window.Controller.IsValid());
}

TEST_F(DestPagesTest, MapTextLoadsIntoTheGridAndComesBack) {
    Sql(QString("create table \"%1\".s (a int, b int, c int); create table \"%2\".d (x int, y int, z int)").arg(Src, Dst));
    auto session = NewSession(QStringLiteral("TableToTable"));
    PointAt(*session, QStringLiteral("s"), QStringLiteral("d"));
    TMapFieldsWindow window(&TableSource(*session), &TableDest(*session));
    // The first entry has three fields only: no format, no flag.
    window.Controller.SetMapText(QStringLiteral("-1;a;Y|0;b;|-1;c;z;;-1"));
    TFieldMapGridModel& model = window.Model();
    ASSERT_EQ(model.rowCount(), 3);
    // The target "Y" resolves to the destination column y, and reads back in that column's case.
    EXPECT_EQ(window.Targets(), QStringList({"y", "", "z"}));
    EXPECT_TRUE(model.Row(0).Include);
    EXPECT_EQ(model.Row(0).Format, QString());
    EXPECT_FALSE(model.Row(0).KeyFlag);
    EXPECT_FALSE(model.Row(1).Include);
    EXPECT_TRUE(model.Row(2).KeyFlag);
    // Every entry is written back with all five fields, filling in the first entry's missing
    // format and key flag as empty and 0.
    EXPECT_EQ(window.Controller.GetMapText(), QStringLiteral("-1;a;y;;0|0;b;;;0|-1;c;z;;-1"));
}

TEST_F(DestPagesTest, MapFieldsWindowShowsItsCaptionsAndRefusesOkOnABadMap) {
    Sql(QString("create table \"%1\".orders (id int, customer text, \"ordered.on\" date, total numeric(10,2))").arg(Src));
    Sql(QString("insert into \"%1\".orders values (1, 'Ada', '2024-03-01', 12.5), (2, 'Brendan', '2024-03-02', 7)").arg(Src));
    Sql(QString("create table \"%1\".orders (id int primary key, customer varchar(40), ordered_on date, total numeric(10,2))")
            .arg(Dst));
    auto session = NewSession(QStringLiteral("TableToTable"));
    PointAt(*session, QStringLiteral("orders"), QStringLiteral("orders"));
    TMapFieldsWindow window(&TableSource(*session), &TableDest(*session));
    window.Controller.SourceChanged();
    window.Controller.DestChanged();
    EXPECT_EQ(window.Dialog.windowTitle(), QStringLiteral("Map Fields"));
    auto* grid = FindControl<QTableView>(window.Dialog, QStringLiteral("grdFields"));
    QStringList captions;
    // Columns 0 to 4 are checked and hidden ones skipped; four captions come back, so one of the
    // five columns is hidden.
    for (int c = 0; c < 5; ++c)
        if (!grid->isColumnHidden(c)) captions << grid->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(captions, QStringList({"Include", "Source Field", "Destination Field", "Date Format"}));
    EXPECT_EQ(window.Targets(), QStringList({"id", "customer", "ordered_on", "total"}));

    ShowAndWait(window.Dialog);
    Screenshot(window.Dialog, QStringLiteral("wizard-map-fields"));
    // Row 1 now shares target 0 with row 0, so Ok is refused; the dialog stays visible with
    // exactly one message.
    window.Model().SetTarget(1, 0);
    window.Dialog.OkButton().click();
    EXPECT_TRUE(window.Dialog.isVisible());
    EXPECT_EQ(window.Notifier.Texts_(), QStringList{"field #2 should not same as field #1 please change it."});
    // Once row 1 has its own target again, Ok accepts and closes the dialog.
    window.Model().SetTarget(1, 1);
    window.Dialog.OkButton().click();
    EXPECT_FALSE(window.Dialog.isVisible());
    EXPECT_EQ(window.Dialog.result(), QDialog::Accepted);
}

TEST_F(DestPagesTest, SelectButtonsTickEveryRowAndReportAChangeWhileGridEditsReportNone) {
    Sql(QString("create table \"%1\".s (a int, b int, c int); create table \"%2\".d (a int, b int, c int)").arg(Src, Dst));
    auto session = NewSession(QStringLiteral("TableToTable"));
    PointAt(*session, QStringLiteral("s"), QStringLiteral("d"));
    TMapFieldsWindow window(&TableSource(*session), &TableDest(*session));
    int changes = 0;
    // Counts the controller's change notifications, which the grid edits below must not cause.
    window.Controller.OnChange = [&](TObject*) { ++changes; };
    window.Controller.DestChanged();
    // Unticking row 1 and setting row 2's target by the text "A", which resolves to column a, are
    // both edits made straight on the model.
    window.Model().setData(window.Model().index(1, TFieldMapGridModel::colInclude), Qt::Unchecked, Qt::CheckStateRole);
    window.Model().setData(window.Model().index(2, TFieldMapGridModel::colTarget), QStringLiteral("A"), Qt::EditRole);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(window.Targets(), QStringList({"a", "b", "a"}));

    // Select None unticks every row, fires one change and leaves the session with no destination
    // field.
    window.Dialog.FieldMap().SelectNoneButton().click();
    EXPECT_EQ(changes, 1);
    for (const auto& row : window.Model().Rows()) EXPECT_FALSE(row.Include);
    EXPECT_EQ(TableDest(*session).GetFieldCount(), 0);
    // Select All ticks every row and writes all three targets; a appears twice because row 2 still
    // targets it.
    window.Dialog.FieldMap().SelectAllButton().click();
    EXPECT_EQ(changes, 2);
    for (const auto& row : window.Model().Rows()) EXPECT_TRUE(row.Include);
    EXPECT_EQ(TableDest(*session).FieldNames(), QStringList({"a", "b", "a"}));
    EXPECT_EQ(TableSource(*session).SelectedNames(), QStringList({"a", "b", "c"}));
}

TEST_F(DestPagesTest, TargetChosenByHandTakesTheFormatTheMatcherProposes) {
    // Text values give ProposeFormat something to propose a date format from for birth.
    Sql(QString("create table \"%1\".s (born text, note text)").arg(Src));
    Sql(QString("insert into \"%1\".s values ('03/01/2024', 'x'), ('12/31/2023', 'y')").arg(Src));
    Sql(QString("create table \"%1\".d (birth date, remark text, other int)").arg(Dst));
    auto session = NewSession(QStringLiteral("TableToTable"));
    PointAt(*session, QStringLiteral("s"), QStringLiteral("d"));
    TMapFieldsWindow window(&TableSource(*session), &TableDest(*session));
    window.Controller.DestChanged();
    // No names are shared, and two source columns against three destination columns get no
    // positional guess, so nothing is mapped.
    EXPECT_EQ(window.Targets(), QStringList({"", ""}));
    EXPECT_TRUE(window.Model().FormatList().contains(QStringLiteral("Auto Detect")));
    // The format column is shown while the NullIf column stays hidden.
    EXPECT_FALSE(window.Dialog.FieldMap().Grid().isColumnHidden(TFieldMapGridModel::colFormat));
    EXPECT_TRUE(window.Dialog.FieldMap().Grid().isColumnHidden(TFieldMapGridModel::colNullIf));

    // The format proposed for target birth on row 0 is what choosing birth by hand must put into
    // that row.
    const QString proposed = window.Controller.ProposeFormat(QStringLiteral("birth"), 0);
    EXPECT_FALSE(proposed.isEmpty());
    window.Model().setData(window.Model().index(0, TFieldMapGridModel::colTarget), QStringLiteral("birth"), Qt::EditRole);
    EXPECT_EQ(window.Model().Row(0).Format, proposed);
    // remark gets no format.
    window.Model().setData(window.Model().index(1, TFieldMapGridModel::colTarget), QStringLiteral("remark"), Qt::EditRole);
    EXPECT_EQ(window.Model().Row(1).Format, QString());
    // Clearing the target with empty text also clears the format that came with it.
    window.Model().setData(window.Model().index(0, TFieldMapGridModel::colTarget), QString(), Qt::EditRole);
    EXPECT_EQ(window.Model().TargetName(0), QString());
    EXPECT_EQ(window.Model().Row(0).Format, QString());
}
