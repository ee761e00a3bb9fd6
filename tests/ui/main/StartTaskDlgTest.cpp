/*
 * Checks the start-task dialog, which is built from a set of eight main-window actions and a
 * callback that opens a saved session. TMainActions makes the actions and counts how often each is
 * triggered; NewDialog passes a callback that records its arguments in a TOpened and shows the
 * dialog. The tests cover several things: each link runs its action and closes the dialog as
 * accepted; recent-session lists, written through TRecentFileList before the dialog is built, fill
 * the arrow menus; and the "do not show" box writes its setting at once. A last test takes a
 * picture of the dialog with one list dropped down.
 */
#include "UiTestSupport.h"
#include "app/UAppSettings.h"
#include "platform/URegistry.h"
#include "session/UDBToDBSessionObjectFactory.h"
#include "session/URecentFileList.h"
#include "support/TestSupport.h"
#include "ui/common/UFormUtil.h"
#include "ui/main/UStartTaskDlg.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>
#include <map>
#include <memory>

using testsupport::TempHome;

namespace {

// The main window's eight actions, each counting its runs.
class TMainActions {
public:
    // Each of the eight pointer members is set in the constructor from the table in Fields().
    TStartTaskDlg::TActions Actions;
    // Keyed by the action's name, with an entry only once that action has run; tests compare it
    // with an empty map or one holding a single entry of 1.
    std::map<QString, int> Runs;

    TMainActions() {
        for (auto [field, name] : Fields()) {
            // The actions are children of FOwner, so they go when this object goes; deleting one
            // early also takes it out of FOwner's children.
            auto* action = new QAction(name, &FOwner);
            // The name is copied into the capture as a QString, so the counter key does not depend
            // on the pointer into the table.
            QObject::connect(action, &QAction::triggered, [this, name = QString(name)] { ++Runs[name]; });
            Actions.*field = action;
        }
    }

    // Pairs each TActions member pointer with the name its action gets, so one table drives both
    // the member it fills and the key in Runs.
    static std::vector<std::pair<QAction* TStartTaskDlg::TActions::*, const char*>> Fields() {
        using A = TStartTaskDlg::TActions;
        return {{&A::TableToTable, "actTableToTable"},
                {&A::QueryToTable, "actQueryToTable"},
                {&A::TablesToTables, "actTablesToTables"},
                {&A::TablesToTable, "actTablesToTable"},
                {&A::TableToTableSession, "actTableToTableSession"},
                {&A::QueryToTableSession, "actQueryToTableSession"},
                {&A::TablesToTablesSession, "actTablesToTablesSession"},
                {&A::TablesToTableSession, "actTablesToTableSession"}};
    }

private:
    QObject FOwner;
};

// Holds the last arguments of the open-session callback; Count shows whether it was called at all.
struct TOpened {
    QString ConvertType, FileName;
    int Count = 0;
};

std::unique_ptr<TStartTaskDlg> NewDialog(TMainActions& main, TOpened& opened) {
    // The callback holds `opened` by reference, so the caller must keep it alive as long as the
    // dialog; the tests declare it before the dialog for that reason.
    auto dialog = std::make_unique<TStartTaskDlg>(main.Actions, [&opened](const QString& type, const QString& file) {
        opened.ConvertType = type;
        opened.FileName = file;
        ++opened.Count;
    });
    // The dialog is shown before it is returned, so later checks on isVisible mean the dialog
    // closed itself.
    uitest::ShowAndWait(*dialog);
    return dialog;
}

}  // namespace

TEST(StartTaskDialog, EachLinkRunsItsActionAndCloses) {
    TempHome home;
    const struct {
        const char* link;
        const char* caption;
        const char* group;
        const char* action;
    } cases[] = {
        {"lnkImportTable", "Import From Table", "grpWizard", "actTableToTable"},
        {"lnkImportQuery", "Import From Query", "grpWizard", "actQueryToTable"},
        {"lnkImportAllTables", "Import All Tables", "grpWizard", "actTablesToTables"},
        {"lnkImportSimilarTables", "Import Similar Tables", "grpWizard", "actTablesToTable"},
        {"lnkTableSession", "Import From Table", "grpSession", "actTableToTableSession"},
        {"lnkQuerySession", "Import From Query", "grpSession", "actQueryToTableSession"},
        {"lnkAllTablesSession", "Import All Tables", "grpSession", "actTablesToTablesSession"},
        {"lnkSimilarTablesSession", "Import Similar Tables", "grpSession", "actTablesToTableSession"},
    };
    // Each case gets fresh actions and a fresh record, so Runs can only hold the run of that
    // case's link.
    for (const auto& c : cases) {
        TMainActions main;
        TOpened opened;
        const auto dialog = NewDialog(main, opened);
        EXPECT_EQ(dialog->windowTitle(), "Start a task - Tarnlight");
        auto* link = FindControl<QToolButton>(*dialog, c.link);
        EXPECT_EQ(link->text(), c.caption) << c.link;
        EXPECT_EQ(link->parentWidget()->objectName(), c.group) << c.link;
        link->click();
        EXPECT_EQ(main.Runs, (std::map<QString, int>{{c.action, 1}})) << c.link;
        EXPECT_FALSE(dialog->isVisible()) << c.link;
        // A link closes the dialog as accepted, and it does not touch the open-session callback.
        EXPECT_EQ(dialog->result(), QDialog::Accepted) << c.link;
        EXPECT_EQ(opened.Count, 0) << c.link;
    }

    TMainActions main;
    TOpened opened;
    // Disabled before the dialog exists, so the link's state at creation comes from the action;
    // the toggle after that shows it keeps following the action.
    main.Actions.TableToTable->setEnabled(false);
    const auto dialog = NewDialog(main, opened);
    EXPECT_EQ(FindControl<QGroupBox>(*dialog, "grpWizard")->title(), "Wizard");
    EXPECT_EQ(FindControl<QGroupBox>(*dialog, "grpSession")->title(), "Open Saved Session");
    auto* link = FindControl<QToolButton>(*dialog, "lnkImportTable");
    EXPECT_FALSE(link->isEnabled()) << "a link follows its action";
    main.Actions.TableToTable->setEnabled(true);
    EXPECT_TRUE(link->isEnabled());
    delete main.Actions.QueryToTable;  // the main window went first: its link does nothing
    FindControl<QToolButton>(*dialog, "lnkImportQuery")->click();
    EXPECT_TRUE(dialog->isVisible());
    // Closing through the button runs nothing; TableToTable was only re-enabled, never clicked.
    FindControl<QPushButton>(*dialog, "btnClose")->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(main.Runs.empty());
}

TEST(StartTaskDialog, RecentSessionOpensWithItsKindAndFullPath) {
    TempHome home;
    const struct {
        const char* list;
        const char* convertType;
    } cases[] = {
        {"TableSessions", "TableToTable"},
        {"QuerySessions", "QueryToTable"},
        {"AllSessions", "TableSetToTableSet"},
        {"SimilarTablesSessions", "TableSetToTable"},
    };
    // All four lists are written before any dialog exists; the second Add is the newest entry and
    // is expected first in the menu.
    for (const auto& c : cases) {
        TRecentFileList recent;
        recent.SetKey(c.list);
        recent.Add(home.FilePath(QStringLiteral("older %1.x").arg(c.list)));
        // The "&" in this name checks that the menu caption escapes it while the path passed to
        // the callback stays unescaped.
        recent.Add(home.FilePath(QStringLiteral("R&D %1.x").arg(c.list)));
    }
    for (const auto& c : cases) {
        TMainActions main;
        TOpened opened;
        const auto dialog = NewDialog(main, opened);
        auto* arrow = FindControl<QToolButton>(*dialog, QStringLiteral("btn") + c.list);
        ASSERT_TRUE(arrow->isEnabled()) << c.list;
        ASSERT_NE(arrow->menu(), nullptr) << c.list;
        const QList<QAction*> items = arrow->menu()->actions();
        ASSERT_EQ(items.size(), 2) << c.list;
        const QString newest = home.FilePath(QStringLiteral("R&D %1.x").arg(c.list));
        // the whole path as caption, its "&" shown as it is rather than as a hot key
        EXPECT_EQ(items[0]->text(), QString(newest).replace("&", "&&")) << c.list;
        EXPECT_EQ(items[1]->text(), home.FilePath(QStringLiteral("older %1.x").arg(c.list))) << c.list;

        // Triggering an entry hands the list's convert type and the plain full path to the
        // callback, closes the dialog and runs no action.
        items[0]->trigger();
        EXPECT_EQ(opened.Count, 1) << c.list;
        EXPECT_EQ(opened.ConvertType, c.convertType) << c.list;
        EXPECT_EQ(opened.FileName, newest) << c.list;
        EXPECT_FALSE(dialog->isVisible()) << c.list;
        EXPECT_TRUE(main.Runs.empty()) << c.list;
    }
}

// The dialog must read each recent list under the same key that the session object factory keeps
// for that convert type.
TEST(StartTaskDialog, RecentListsAreThoseTheSessionsKeep) {
    const TDBToDBSessionObjectFactory factory;
    for (const char* type : {"TableToTable", "QueryToTable", "TableSetToTable", "TableSetToTableSet"})
        EXPECT_EQ(TStartTaskDlg::RecentListKey(type), factory.GetFileSetting(type).RegistryKey) << type;
}

// In a fresh home no recent list exists, so none of the four arrows can be used.
TEST(StartTaskDialog, EmptyRecentListLeavesItsArrowDisabled) {
    TempHome home;
    TMainActions main;
    TOpened opened;
    const auto dialog = NewDialog(main, opened);
    for (const char* list : {"btnTableSessions", "btnQuerySessions", "btnAllSessions", "btnSimilarTablesSessions"})
        EXPECT_FALSE(FindControl<QToolButton>(*dialog, list)->isEnabled()) << list;
}

TEST(StartTaskDialog, DoNotShowOnStartIsWrittenAtOnce) {
    TempHome home;
    // Reads the raw stored string, which is "-1" when the box is checked and "0" when it is not.
    const auto stored = [] {
        return TRegistry(QStringLiteral("Software\\Velmora\\Tarnlight")).ReadString(QStringLiteral("NotShowLaunch"));
    };
    // Settings are loaded into the fresh home first, so the box starts unchecked.
    TAppSettings::Load();
    TMainActions main;
    TOpened opened;
    auto dialog = NewDialog(main, opened);
    auto* check = FindControl<QCheckBox>(*dialog, "chkNotShowLaunch");
    EXPECT_EQ(check->text(), "Do not show on start");
    EXPECT_FALSE(check->isChecked());

    // Changing the box writes the setting right away, while the dialog is still open.
    check->setChecked(true);
    EXPECT_EQ(stored(), "-1");
    EXPECT_FALSE(TAppSettings::ShowLaunch());
    // The assignment destroys the old dialog; the new one must show the value that was just
    // stored.
    dialog = NewDialog(main, opened);
    EXPECT_TRUE(FindControl<QCheckBox>(*dialog, "chkNotShowLaunch")->isChecked()) << "shows the setting";

    FindControl<QCheckBox>(*dialog, "chkNotShowLaunch")->setChecked(false);
    EXPECT_EQ(stored(), "0");
    EXPECT_TRUE(TAppSettings::ShowLaunch());
}

TEST(StartTaskDialog, WithRecentSessions) {
    TempHome home;
    TAppSettings::Load();
    const struct {
        const char* list;
        const char* files[2];
    } recentFiles[] = {
        {"TableSessions", {"sessions/customers.uld", "sessions/orders.uld"}},
        {"QuerySessions", {"sessions/open invoices.ulq", nullptr}},
        {"AllSessions", {"sessions/nightly.ula", nullptr}},
    };
    // A nullptr entry marks a list with only one file; SimilarTablesSessions gets no list and so
    // keeps its arrow disabled.
    for (const auto& r : recentFiles) {
        TRecentFileList recent;
        recent.SetKey(r.list);
        for (const char* file : r.files)
            if (file) recent.Add(home.FilePath(file));
    }
    TMainActions main;
    TOpened opened;
    const auto dialog = NewDialog(main, opened);
    EXPECT_TRUE(FindControl<QToolButton>(*dialog, "btnTableSessions")->isEnabled());
    EXPECT_FALSE(FindControl<QToolButton>(*dialog, "btnSimilarTablesSessions")->isEnabled());
    // The picture shows the dialog with the recent list of table sessions dropped down.
    auto* arrow = FindControl<QToolButton>(*dialog, "btnTableSessions");
    QMenu* menu = arrow->menu();
    // The menu is placed just below the arrow, where a click on the arrow would drop it.
    menu->popup(arrow->mapToGlobal(QPoint(0, arrow->height())));
    // The menu must be visible before it is grabbed, or the picture would hold no list.
    ASSERT_TRUE(uitest::WaitFor([&] { return menu->isVisible(); }));
    // Popups are windows of their own: the picture puts the menu over the dialog where it opened.
    const QPixmap window = dialog->grab();
    const QPixmap list = menu->grab();
    // Offset of the menu from the dialog's top-left corner; with the menu at global (500, 330) and
    // the dialog at (400, 200), the menu is drawn at (100, 130).
    const QPoint at = menu->pos() - dialog->mapToGlobal(QPoint(0, 0));
    // The canvas is large enough for both images: with that offset and a 250-wide menu, the width
    // is max(dialog width, 350).
    QPixmap both(qMax(window.width(), at.x() + list.width()), qMax(window.height(), at.y() + list.height()));
    // The parts not covered by either image take the dialog's window color.
    both.fill(dialog->palette().window().color());
    QPainter painter(&both);
    painter.drawPixmap(0, 0, window);
    painter.drawPixmap(at, list);
    // The painter is ended before the pixmap is handed to the label.
    painter.end();
    QLabel picture;
    picture.setPixmap(both);
    picture.setFixedSize(both.size());
    uitest::Screenshot(picture, "start-dialog");
    // The popup is hidden before the dialog is destroyed.
    menu->hide();
}
