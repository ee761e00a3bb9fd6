/*
 * Builds and runs the main window: a splitter with the source and target object trees on the left
 * and, on the right, a tab strip over an MDI area that TMDIPager keeps in step. Every command is a
 * named QAction made in CreateActions and later fetched by its object name, so menus, toolbar and
 * tree popups share one action and its enabled state; SetLoggedOn switches the logged-on ones
 * together. Logon runs once the window first shows. Logoff and closing first wait for running
 * statements and let the form manager close the SQL windows. The window geometry is restored at
 * start and saved on close.
 */
#include "ui/main/UMainForm.h"

#include "app/UApp.h"
#include "app/UConvertApp.h"
#include "app/ULogonBatchFileCreator.h"
#include "base/UConvertGlobalStore.h"
#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "db/UTableInfo.h"
#include "schema/UNewTableCreator.h"
#include "session/UConvertTypeOptions.h"
#include "schema/UTableCreator.h"
#include "platform/URegistry.h"
#include "platform/UUserFolders.h"
#include "ui/common/UBackgroundTask.h"
#include "ui/common/UMDIChildForm.h"
#include "ui/common/UMessageNotifier.h"
#include "ui/common/UProductLinks.h"
#include "ui/main/UDBFacade.h"
#include "ui/main/UDBObjectView.h"
#include "ui/main/UDialogFactory.h"
#include "ui/main/UMDIPager.h"
#include "ui/main/UWorkspace.h"
#include "ui/tools/UCreateTableDlg.h"
#include "ui/tools/USqlForm.h"
#include "ui/wizard/UConvertWizard.h"
#include "ui/wizard/UWizardServices.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// Base window caption. The logged-on and logged-off captions extend it, and message boxes use it
// as their title.
const QString kTitle = QStringLiteral("Tarnlight");
// Settings key that RestoreGeometry reads and SaveGeometry writes.
const QString kSettingsKey = QStringLiteral("Software\\Velmora\\Tarnlight\\MainForm");

// One row per session file type: the action's object name, its caption, the convert type handed to
// the wizard, the default extension and the open dialog's filter. The same table feeds
// CreateActions, the Open Session submenu and the toolbar's Session drop-down, so a new row shows
// up in all three.
struct TSessionKind {
    const char* Action;
    const char* Caption;
    const char* ConvertType;
    const char* Ext;
    const char* Filter;
};
const TSessionKind kSessionKinds[] = {
    {"actTableToTableSession", "Table To Table Session", "TableToTable", "uld",
     "Import Table Session File (*.uld)|*.uld"},
    {"actQueryToTableSession", "Query To Table Session", "QueryToTable", "ulq",
     "Import Qeury Session File (*.ulq)|*.ulq"},
    {"actTablesToTableSession", "Similar Tables To 1 Table Session", "TableSetToTable", "uls",
     "Import Similar Tables Session File (*.uls)|*.uls"},
    {"actTablesToTablesSession", "Tables To Tables Session", "TableSetToTableSet", "ula",
     "Import All Tables Session File (*.ula)|*.ula"},
};
// The wizards that start from the first page, each given by action name, caption and convert type.
// The table feeds the actions, the File menu, the toolbar drop-down and both tree popups.
const struct {
    const char* Action;
    const char* Caption;
    const char* ConvertType;
} kWizards[] = {
    {"actTableToTable", "Table To Table", "TableToTable"},
    {"actQueryToTable", "Query To Table", "QueryToTable"},
    {"actTablesToTable", "Similar Tables To 1 Table", "TableSetToTable"},
    {"actTablesToTables", "Tables To Tables", "TableSetToTableSet"},
};

QString Text(const char* text) {
    return QString::fromUtf8(text);
}

// The standard edit commands act on whichever control has the focus.
void InvokeOnFocus(const char* slot) {
    // invokeMethod looks the slot up by name at run time. A focused control without that slot is
    // left as it is, and nothing happens when no control has the focus.
    if (QWidget* focused = QApplication::focusWidget()) QMetaObject::invokeMethod(focused, slot);
}
}  // namespace

TMainForm::TMainForm(TDBObjectFactory& source, TDBObjectFactory& target, TMessageNotifier& notifier,
                     std::unique_ptr<TDialogFactory> dialogs, TLogonBatchFileCreator* batchFileCreator,
                     QWidget* parent)
    : QMainWindow(parent), FSourceFactory(source), FTargetFactory(target), FNotifier(notifier),
      FDialogs(std::move(dialogs)), FBatchFileCreator(batchFileCreator),
      FSourceFacade(std::make_unique<TDBFacade>(source)), FTargetFacade(std::make_unique<TDBFacade>(target)) {
    setObjectName(QStringLiteral("TMainForm"));
    setWindowTitle(kTitle);
    // This must come first, because CreateDBPanel, CreateMenus and CreateToolBar all fetch actions
    // by name, and Action returns null for an action not made yet.
    CreateActions();

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(CreateDBPanel());
    auto* client = new QWidget(splitter);
    auto* clientLayout = new QVBoxLayout(client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->setSpacing(0);
    FChildTabs = new QTabBar(client);
    FChildTabs->setObjectName(QStringLiteral("pgcChild"));
    FChildTabs->setExpanding(false);
    FChildTabs->setDocumentMode(true);
    FMdiArea = new QMdiArea(client);
    FMdiArea->setObjectName(QStringLiteral("mdiArea"));
    clientLayout->addWidget(FChildTabs);
    clientLayout->addWidget(FMdiArea, 1);
    splitter->addWidget(client);
    // Only the right side grows with the window; the left side starts at 320 pixels.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({320, 880});
    setCentralWidget(splitter);

    // The pager's QObject parent is this window, so the raw pointer needs no delete.
    FPager = new TMDIPager(*this, *FChildTabs, *FMdiArea, FNotifier);
    // The form manager opens child windows through the pager, and the workspace works through the
    // form manager, which is why they are made in this order.
    FFormManager = std::make_unique<TDBConvertFormManager>(*this, *FPager, FNotifier, source, target);
    FWorkspace = std::make_unique<TWorkspace>(*FFormManager);
    // The form manager builds each SQL window through this function, bound to the side's factory
    // that it passes in.
    FFormManager->SetSqlFormMaker([this](TDBObjectFactory& factory, QWidget* parent) -> TMDIChildForm* {
        auto* form = new TSqlForm(FNotifier, parent);
        form->SetFactory(factory);
        return form;
    });
    FFormManager->SetSqlFileLoader([](TMDIChildForm& form) {
        // Loads the file named by the form's fileName property; forms that are not a TSqlForm are
        // left alone.
        if (auto* sqlForm = qobject_cast<TSqlForm*>(&form)) sqlForm->LoadSqlFile(form.property("fileName").toString());
    });
    FFormManager->SetSqlRunner([](TMDIChildForm& form, const QString& sql) {
        if (auto* sqlForm = qobject_cast<TSqlForm*>(&form)) {
            // The text is set before RunSql, so the run executes this statement.
            sqlForm->SetSqlText(sql);
            sqlForm->RunSql();
        }
    });

    // OpenSession calls through this member; here it runs the conversion wizard on this form.
    FWizardRunner = [](TMainForm& form, const QString& convertType, const QString& fileName) {
        form.RunConvertWizard(convertType, fileName);
    };

    CreateMenus();
    CreateToolBar();
    // QMainWindow creates its status bar on this first call.
    statusBar();
    // This comes after the menus and toolbar, which add the Open Session submenu and the drop-down
    // buttons to the logged-on lists, so those also start disabled.
    SetLoggedOn(false);
    resize(1200, 720);
    // A saved geometry overrides the default size; when none is saved, the window keeps 1200 by
    // 720.
    RestoreGeometry();
}

TMainForm::~TMainForm() = default;

// Parented to this window so that Action can find it with findChild; loggedOnOnly puts it under
// SetLoggedOn's control.
QAction* TMainForm::NewAction(const QString& name, const QString& caption, bool loggedOnOnly) {
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    if (loggedOnOnly) FLoggedOnActions << action;
    return action;
}

// Searches all children recursively and returns the first one with that object name, or null when
// none has it.
QAction* TMainForm::Action(const QString& name) const {
    return findChild<QAction*>(name);
}

void TMainForm::CreateActions() {
    connect(NewAction(QStringLiteral("actLogon"), QStringLiteral("Logon"), false), &QAction::triggered, this,
            &TMainForm::Logon);
    connect(NewAction(QStringLiteral("actLogoff"), QStringLiteral("Logoff"), true), &QAction::triggered, this,
            &TMainForm::Logoff);
    for (const auto& wizard : kWizards) {
        const QString type = Text(wizard.ConvertType);
        connect(NewAction(Text(wizard.Action), Text(wizard.Caption), true), &QAction::triggered, this,
                [this, type] { RunWizard(type); });
    }
    for (const TSessionKind& kind : kSessionKinds) {
        connect(NewAction(Text(kind.Action), Text(kind.Caption), true), &QAction::triggered, this,
                [this, kind] { OpenSessionFile(Text(kind.ConvertType), Text(kind.Ext), Text(kind.Filter)); });
    }
    using TSide = TDBConvertFormManager::TSide;
    connect(NewAction(QStringLiteral("actQuerySource"), QStringLiteral("Source DB Sql Query"), true),
            &QAction::triggered, this, [this] { FFormManager->OpenQuery(TSide::Source); });
    connect(NewAction(QStringLiteral("actQueryTarget"), QStringLiteral("Target DB Sql Query"), true),
            &QAction::triggered, this, [this] { FFormManager->OpenQuery(TSide::Target); });
    connect(NewAction(QStringLiteral("actOpenSourceSql"), QStringLiteral("Open Source Sql File"), true),
            &QAction::triggered, this, [this] { OpenSqlFile(TSide::Source); });
    connect(NewAction(QStringLiteral("actOpenTargetSql"), QStringLiteral("Open Target Sql File"), true),
            &QAction::triggered, this, [this] { OpenSqlFile(TSide::Target); });
    connect(NewAction(QStringLiteral("actCreateBatchFile"), QStringLiteral("Create Batch File"), true),
            &QAction::triggered, this, [this] {
                // The message appears both when no creator was given and when ShowDialog returns
                // false.
                if (!FBatchFileCreator || !FBatchFileCreator->ShowDialog())
                    FNotifier.Message(this, TMessageNotifier::TKind::Information, kTitle,
                                      QStringLiteral("The batch-file window is not available in this version."));
            });
    // Never enabled as actions: the trees run their handlers on a double click.
    auto* sourceView = NewAction(QStringLiteral("actSourceViewTableData"), QStringLiteral("View Table Data"), false);
    auto* targetView = NewAction(QStringLiteral("actTargetViewTableData"), QStringLiteral("View Table Data"), false);
    sourceView->setEnabled(false);
    targetView->setEnabled(false);

    auto* exitAction = NewAction(QStringLiteral("actExit"), QStringLiteral("Exit"), false);
    exitAction->setShortcut(QKeySequence::Quit);
    // Exit closes the window through closeEvent, so it gets the same checks for running and
    // uncommitted work.
    connect(exitAction, &QAction::triggered, this, &QWidget::close);
    connect(NewAction(QStringLiteral("DatabaseInformation1"), QStringLiteral("Database Information"), false),
            &QAction::triggered, this, [this] { FDialogs->ShowDBInfo(this); });
    connect(NewAction(QStringLiteral("ScheduledTasks1"), QStringLiteral("Scheduled Tasks"), false),
            &QAction::triggered, this, [this] { FFormManager->ShowTaskList(); });
    connect(NewAction(QStringLiteral("ShowLog1"), QStringLiteral("Show Log"), false), &QAction::triggered, this,
            [this] { FFormManager->ShowLogViewer(); });
    connect(NewAction(QStringLiteral("OpenExceptionFile1"), QStringLiteral("Open Exception File"), false),
            &QAction::triggered, this, &TMainForm::OpenExceptionFile);
    connect(NewAction(QStringLiteral("Content1"), QStringLiteral("Content"), false), &QAction::triggered, this,
            [this] {
                FNotifier.Message(this, TMessageNotifier::TKind::Information, kTitle,
                                  QStringLiteral("The help is on the home page: ") + ProductLinks::HomePage());
            });
    connect(NewAction(QStringLiteral("Home1"), QStringLiteral("Homepage"), false), &QAction::triggered, this,
            [] { QDesktopServices::openUrl(QUrl(ProductLinks::HomePage())); });
    connect(NewAction(QStringLiteral("SupportEmail1"), QStringLiteral("Support Email"), false), &QAction::triggered,
            this, [] { QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + ProductLinks::SupportEmail())); });
    connect(NewAction(QStringLiteral("mniCheckUpdate1"), QStringLiteral("Check Update"), false), &QAction::triggered,
            this, [] { QDesktopServices::openUrl(QUrl(ProductLinks::HomePage())); });
    connect(NewAction(QStringLiteral("About1"), QStringLiteral("About Tarnlight"), false), &QAction::triggered, this,
            [this] {
                FNotifier.Message(this, TMessageNotifier::TKind::Information, QStringLiteral("About Tarnlight"),
                                  QStringLiteral("Tarnlight %1\nCopies table data from PostgreSQL into Oracle.\n%2")
                                      .arg(QStringLiteral(TARNLIGHT_VERSION), ProductLinks::HomePage()));
            });

    // The standard edit commands, acting on the focused control.
    const struct {
        const char* Name;
        const char* Caption;
        QKeySequence::StandardKey Key;
        const char* Slot;
    } edits[] = {
        {"EditCut1", "Cut", QKeySequence::Cut, "cut"},
        {"EditCopy1", "Copy", QKeySequence::Copy, "copy"},
        {"EditPaste1", "Paste", QKeySequence::Paste, "paste"},
        {"EditSelectAll1", "Select All", QKeySequence::SelectAll, "selectAll"},
        {"EditUndo1", "Undo", QKeySequence::Undo, "undo"},
        {"EditDelete1", "Delete", QKeySequence::Delete, "del"},
    };
    for (const auto& edit : edits) {
        QAction* action = NewAction(Text(edit.Name), Text(edit.Caption), false);
        action->setShortcut(edit.Key);
        // With ApplicationShortcut the keys work while any window of the application is active,
        // not only while this one is.
        action->setShortcutContext(Qt::ApplicationShortcut);
        const char* slot = edit.Slot;
        // slot points to a string literal, so capturing the pointer is enough.
        connect(action, &QAction::triggered, this, [slot] { InvokeOnFocus(slot); });
    }
}

void TMainForm::CreateMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    for (const auto& wizard : kWizards) file->addAction(Action(Text(wizard.Action)));
    file->addSeparator();
    file->addAction(Action(QStringLiteral("actQuerySource")));
    file->addAction(Action(QStringLiteral("actQueryTarget")));
    file->addAction(Action(QStringLiteral("actOpenSourceSql")));
    file->addAction(Action(QStringLiteral("actOpenTargetSql")));
    file->addSeparator();
    QMenu* openSession = file->addMenu(QStringLiteral("Open Session"));
    openSession->setObjectName(QStringLiteral("mniOpenSession"));
    for (const TSessionKind& kind : kSessionKinds) openSession->addAction(Action(Text(kind.Action)));
    // The submenu's own action joins the logged-on list, so SetLoggedOn disables the whole
    // submenu, not just its items.
    FLoggedOnActions << openSession->menuAction();
    file->addSeparator();
    file->addAction(Action(QStringLiteral("actExit")));

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    for (const char* name : {"EditUndo1", "EditCut1", "EditCopy1", "EditPaste1", "EditDelete1", "EditSelectAll1"})
        edit->addAction(Action(Text(name)));

    QMenu* database = menuBar()->addMenu(QStringLiteral("&Database"));
    database->addAction(Action(QStringLiteral("actLogon")));
    database->addAction(Action(QStringLiteral("actLogoff")));
    database->addSeparator();
    database->addAction(Action(QStringLiteral("DatabaseInformation1")));

    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    tools->addAction(Action(QStringLiteral("actCreateBatchFile")));
    tools->addAction(Action(QStringLiteral("ScheduledTasks1")));

    QMenu* window = menuBar()->addMenu(QStringLiteral("&Window"));
    window->setObjectName(QStringLiteral("Window1"));
    // Each window command is re-checked every time the menu opens and is enabled only while a
    // frame exists. The connection uses the action as its context, so it ends with the action.
    const auto addWindowCommand = [&](const QString& caption, auto slot) {
        QAction* action = window->addAction(caption, FMdiArea, slot);
        connect(window, &QMenu::aboutToShow, action,
                [this, action] { action->setEnabled(!FMdiArea->subWindowList().isEmpty()); });
    };
    addWindowCommand(QStringLiteral("Arrange"), &QMdiArea::tileSubWindows);
    addWindowCommand(QStringLiteral("Cascade"), &QMdiArea::cascadeSubWindows);
    addWindowCommand(QStringLiteral("Close"), &QMdiArea::closeActiveSubWindow);
    QAction* minimize = window->addAction(QStringLiteral("Minimize All"), this, [this] {
        for (QMdiSubWindow* sub : FMdiArea->subWindowList()) sub->showMinimized();
    });
    connect(window, &QMenu::aboutToShow, minimize,
            [this, minimize] { minimize->setEnabled(!FMdiArea->subWindowList().isEmpty()); });
    addWindowCommand(QStringLiteral("Tile Horizontally"), &QMdiArea::tileSubWindows);
    addWindowCommand(QStringLiteral("Tile Vertically"), &QMdiArea::tileSubWindows);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    for (const char* name : {"Content1", "ShowLog1", "OpenExceptionFile1", "Home1", "SupportEmail1",
                             "mniCheckUpdate1", "About1"})
        help->addAction(Action(Text(name)));
}

void TMainForm::CreateToolBar() {
    QToolBar* bar = addToolBar(QStringLiteral("Main"));
    bar->setObjectName(QStringLiteral("tlbMain"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->setMovable(false);
    // A button with a default action follows that action's enabled state, so it needs no entry in
    // FLoggedOnControls.
    const auto addButton = [&](const QString& name, QAction* action) {
        auto* button = new QToolButton(bar);
        button->setObjectName(name);
        button->setDefaultAction(action);
        bar->addWidget(button);
        return button;
    };
    // These buttons have no action of their own, so their enabled state is kept by listing them in
    // FLoggedOnControls.
    const auto addDropDown = [&](const QString& name, const QString& caption, const QString& hint,
                                 const QList<QAction*>& actions) {
        auto* button = new QToolButton(bar);
        button->setObjectName(name);
        button->setText(caption);
        button->setToolTip(hint);
        auto* menu = new QMenu(button);
        for (QAction* action : actions) menu->addAction(action);
        button->setMenu(menu);
        button->setPopupMode(QToolButton::InstantPopup);
        bar->addWidget(button);
        FLoggedOnControls << button;
        return button;
    };
    addButton(QStringLiteral("btnLogon"), Action(QStringLiteral("actLogon")));
    addButton(QStringLiteral("btnLogoff"), Action(QStringLiteral("actLogoff")));
    bar->addSeparator();
    QList<QAction*> wizards;
    for (const auto& wizard : kWizards) wizards << Action(Text(wizard.Action));
    addDropDown(QStringLiteral("btnExport"), QStringLiteral("Import Excel"), QStringLiteral("Import"), wizards);
    addDropDown(QStringLiteral("btnQuery"), QStringLiteral("Sql Query"), QStringLiteral("Sql Query"),
                {Action(QStringLiteral("actQuerySource")), Action(QStringLiteral("actQueryTarget"))});
    QList<QAction*> sessions;
    for (const TSessionKind& kind : kSessionKinds) sessions << Action(Text(kind.Action));
    addDropDown(QStringLiteral("btnSession"), QStringLiteral("Session"), QStringLiteral("Open Session File"), sessions);
    auto* taskList = new QToolButton(bar);
    taskList->setObjectName(QStringLiteral("btnTaskList"));
    taskList->setText(QStringLiteral("Start"));
    taskList->setToolTip(QStringLiteral("Select Task"));
    // Opens the start dialog, which reaches the wizards and sessions through this form's actions.
    connect(taskList, &QToolButton::clicked, this, [this] { FDialogs->ShowStartDialog(*this); });
    bar->addWidget(taskList);
    FLoggedOnControls << taskList;
}

// Builds one side's page and fills view with the object view that drives the page's combo box,
// label, tree and popup. Object names take prefix, e.g. tvSourceDB and cbbSourceSchema.
QWidget* TMainForm::CreateSidePage(const QString& prefix, std::unique_ptr<TDBObjectView>& view) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("ts") + prefix + QStringLiteral("DB"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Schema"), page);
    label->setObjectName(QStringLiteral("lbl") + prefix + QStringLiteral("Schema"));
    auto* schemas = new QComboBox(page);
    schemas->setObjectName(QStringLiteral("cbb") + prefix + QStringLiteral("Schema"));
    schemas->setEnabled(false);
    label->setBuddy(schemas);
    row->addWidget(label);
    row->addWidget(schemas, 1);
    layout->addLayout(row);
    auto* tree = new QTreeWidget(page);
    tree->setObjectName(QStringLiteral("tv") + prefix + QStringLiteral("DB"));
    tree->setHeaderHidden(true);
    layout->addWidget(tree, 1);
    // The side's popup holds the wizards; the object view puts its own items on top.
    auto* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("pm") + prefix + QStringLiteral("DBTree"));
    for (const auto& wizard : kWizards) popup->addAction(Action(Text(wizard.Action)));
    // The view holds references to these widgets. The widgets belong to the page, and the view
    // itself belongs to this form through the unique_ptr.
    view = std::make_unique<TDBObjectView>(*tree, *label, *schemas, *popup, FNotifier);
    return page;
}

QWidget* TMainForm::CreateDBPanel() {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("pnlBg"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    FDBPages = new QTabWidget(panel);
    FDBPages->setObjectName(QStringLiteral("pgDBs"));
    FDBPages->addTab(CreateSidePage(QStringLiteral("Source"), FSourceView), QStringLiteral("Source DB"));
    FDBPages->addTab(CreateSidePage(QStringLiteral("Target"), FTargetView), QStringLiteral("Target DB"));
    layout->addWidget(FDBPages);
    using TSide = TDBConvertFormManager::TSide;
    // A view-data request from either side runs a select-all of that side's selected table in that
    // side's SQL window.
    FSourceView->OnViewData = [this] { ViewTableData(TSide::Source); };
    FTargetView->OnViewData = [this] { ViewTableData(TSide::Target); };
    for (TDBObjectView* view : {FSourceView.get(), FTargetView.get()}) {
        view->OnCreateTable = [this](TDBObjectFactory& factory) {
            // The creator lives only for this call and makes its dialog through the lambda,
            // parented to this window.
            TNewTableCreator creator([this] { return std::make_unique<TCreateTableDlg>(FNotifier, this); });
            creator.Factory = &factory;
            creator.Execute();
        };
        view->OnViewStruct = [this](TDBObjectFactory& factory, const QString& schema, const QString& table) {
            std::unique_ptr<TTableInfo> info;
            // The dictionary read runs through TBackgroundTask, and the lines that follow use info
            // as soon as Run returns.
            TBackgroundTask::Run(this, [&] { info = factory.GetDictionary()->GetTableInfo(schema, table); });
            // The table creator is lent to the dialog. Both are locals and the creator is declared
            // first, so it is destroyed after the dialog.
            std::unique_ptr<TTableCreator> creator = TTableCreator::NewTableCreator(factory.GetDBType());
            TCreateTableDlg dialog(FNotifier, this);
            dialog.SetViewOnly(true);
            dialog.SetTableCreator(creator.get());
            dialog.FillSchemas(factory.GetDictionary());
            dialog.FillFromTableInfo(*info);
            dialog.ShowModal();
        };
    }
    return panel;
}

// actLogon is kept out of FLoggedOnActions and is set the other way, so exactly one of Logon and
// Logoff is enabled.
void TMainForm::SetLoggedOn(bool loggedOn) {
    FLoggedOn = loggedOn;
    for (QAction* action : FLoggedOnActions) action->setEnabled(loggedOn);
    for (QWidget* control : FLoggedOnControls) control->setEnabled(loggedOn);
    Action(QStringLiteral("actLogon"))->setEnabled(!loggedOn);
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // showEvent can run again whenever the window is shown anew; the flag keeps the logon to the
    // first time.
    if (FShownOnce) return;
    FShownOnce = true;
    // Ask for the logon once the window is on screen, as the first thing the user sees.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Logon is skipped when both sides are already connected, and the start dialog is
            // offered only when FLoggedOn is set by then.
            if (!FSourceFacade->IsConnected() || !FTargetFacade->IsConnected()) Logon();
            if (FLoggedOn) FDialogs->ShowStartDialogOnce(*this);
        },
        Qt::QueuedConnection);
}

void TMainForm::Logon() {
    FDialogs->ShowLogon(this);
    // The logon dialog may leave either side unconnected; in that case the window stays logged off
    // and unchanged.
    if (!FSourceFacade->IsConnected() || !FTargetFacade->IsConnected()) return;
    SetLoggedOn(true);
    FSourceView->SetFactory(FSourceFactory);
    // Tab 0 is the source and tab 1 the target, the order in which CreateDBPanel adds them.
    FDBPages->setTabText(0, FSourceFacade->ProviderName() + QStringLiteral(" (Source)"));
    FTargetView->SetFactory(FTargetFactory);
    FDBPages->setTabText(1, FTargetFacade->ProviderName() + QStringLiteral(" (Target)"));
    setWindowTitle(LogonCaption(FSourceFacade->ProviderName(), FSourceFacade->ConnectionDescription(),
                                FTargetFacade->ProviderName(), FTargetFacade->ConnectionDescription()));
}

// For example, providers "P" and "Q" with descriptions "db1" and "db2" give kTitle followed by "
// -- Source P: db1  Target Q: db2", with two spaces before Target.
QString TMainForm::LogonCaption(const QString& sourceProvider, const QString& sourceDescription,
                                const QString& targetProvider, const QString& targetDescription) {
    return kTitle + QStringLiteral(" -- Source ") + sourceProvider + QStringLiteral(": ") + sourceDescription +
           QStringLiteral("  Target ") + targetProvider + QStringLiteral(": ") + targetDescription;
}

bool TMainForm::ConnectionsIdle() {
    // Background work is checked before the windows, and only the first busy thing found is
    // reported.
    if (TBackgroundTask::Busy()) {
        FNotifier.Message(this, TMessageNotifier::TKind::Warning, kTitle,
                          QStringLiteral("Work is still running on the connections. Wait until it ends."));
        return false;
    }
    // The "tag" property is the one TMDIPager sets on each frame and resets to 0 once the frame
    // has closed.
    for (QMdiSubWindow* window : FMdiArea->subWindowList()) {
        if (window->property("tag").value<quintptr>() == 0) continue;  // closed, not yet freed
        const auto* child = qobject_cast<TMDIChildForm*>(window->widget());
        if (child && child->IsBusy()) {
            FNotifier.Message(this, TMessageNotifier::TKind::Warning, kTitle, child->BusyText());
            return false;
        }
    }
    return true;
}

// Collects the titles of live child windows that hold pending work. These are widget titles, which
// carry no pending suffix; only the tab text gets one.
QStringList TMainForm::UncommittedWindows() const {
    QStringList captions;
    for (QMdiSubWindow* window : FMdiArea->subWindowList()) {
        if (window->property("tag").value<quintptr>() == 0) continue;  // closed, not yet freed
        const auto* child = qobject_cast<TMDIChildForm*>(window->widget());
        if (child && child->HasPendingWork()) captions << child->windowTitle();
    }
    return captions;
}

void TMainForm::Logoff() {
    // A window still running a statement uses the connection log off would free: wait for it.
    if (!ConnectionsIdle()) return;
    // The SQL windows go first: each has a connection of its own to end (a window holding
    // changes not committed asks what to do with them, and may keep the side logged on).
    if (!FFormManager->CloseAll()) return;
    // The source logs off first. A refusal from either side stops here, before the logged-off
    // state is set.
    if (!FSourceFacade->LogOff()) return;
    if (!FTargetFacade->LogOff()) return;
    SetLoggedOn(false);
    FSourceView->ClearView();
    FTargetView->ClearView();
    setWindowTitle(kTitle + QStringLiteral(" -- Not Logged On"));
}

void TMainForm::ViewTableData(TDBConvertFormManager::TSide side) {
    const bool source = side == TDBConvertFormManager::TSide::Source;
    TDBFacade& facade = source ? *FSourceFacade : *FTargetFacade;
    const TDBObjectView& view = source ? *FSourceView : *FTargetView;
    const QString name = view.GetSelectedTableOrView();
    // With nothing selected, the user is asked to pick a table or view of that side's provider.
    if (name.isEmpty()) {
        FNotifier.Message(this, TMessageNotifier::TKind::Information, kTitle,
                          QStringLiteral("Please select a ") + facade.ProviderName() +
                              QStringLiteral(" table or view."));
        return;
    }
    // The side's dictionary builds the select-all statement for the selected schema and name, and
    // the statement then runs in a SQL window of the same side.
    const QString statement = facade.Factory().GetDictionary()->GetSelectAllSQL(view.SelectedSchema(), name);
    if (source)
        RunSourceSql(statement);
    else
        RunTargetSql(statement);
}

void TMainForm::RunSourceSql(const QString& statement) {
    FFormManager->RunSql(TDBConvertFormManager::TSide::Source, statement);
}

void TMainForm::RunTargetSql(const QString& statement) {
    FFormManager->RunSql(TDBConvertFormManager::TSide::Target, statement);
}

void TMainForm::RunWizard(const QString& convertType) {
    OpenSession(convertType, QString());
}

// An empty file name runs the wizard from its first page.
void TMainForm::OpenSession(const QString& convertType, const QString& fileName) {
    if (!FWizardRunner) {
        FNotifier.Message(this, TMessageNotifier::TKind::Information, kTitle,
                          QStringLiteral("The conversion wizards are not available in this version."));
        return;
    }
    FWizardRunner(*this, convertType, fileName);
    // The wizard call has returned by now, and the main window is brought to the front again.
    raise();
    activateWindow();
}

TWizardServices TMainForm::WizardServices() {
    using TSide = TDBConvertFormManager::TSide;
    // Translates the wizard's side enum to the form manager's: Source maps to Source and anything
    // else to Target.
    const auto sideOf = [](TWizardServices::TSide side) {
        return side == TWizardServices::TSide::Source ? TSide::Source : TSide::Target;
    };
    TWizardServices services(FNotifier);
    // Both callbacks capture this, so the services must not be used after the form is gone.
    services.ShowSqlModal = [this, sideOf](TWizardServices::TSide side, const QString& statement) {
        ShowSqlModal(sideOf(side), statement);
    };
    services.UncommittedWindows = [this] { return UncommittedWindows(); };
    return services;
}

void TMainForm::ShowSqlModal(TDBConvertFormManager::TSide side, const QString& statement) {
    // A stack-local SQL form run modally; it is destroyed when this method returns.
    TSqlForm form(FNotifier);
    form.SetFactory(side == TDBConvertFormManager::TSide::Source ? FSourceFactory : FTargetFactory);
    form.setWindowTitle(FFormManager->CaptionPrefix(side) + QStringLiteral(" ") + statement);
    form.SetSqlText(statement);
    form.RunModal();
}

void TMainForm::RunConvertWizard(const QString& convertType, const QString& fileName) {
    TConvertSessionObjectFactory* sessions = TConvertGlobalStore::SessionObjectFactory;
    // When no session object factory is registered in the global store, the wizards cannot run and
    // the user is told so instead.
    if (!sessions) {
        FNotifier.Message(this, TMessageNotifier::TKind::Information, kTitle,
                          QStringLiteral("The conversion wizards are not available in this version."));
        return;
    }
    TSessionManager* sessionManager = nullptr;
    // The session manager is passed only when an application instance exists and is a TConvertApp;
    // otherwise the wizard gets null.
    if (TApp::HasInstance())
        if (auto* app = dynamic_cast<TConvertApp*>(&TApp::GetInstance())) sessionManager = app->SessionManager();
    const std::unique_ptr<TConvertTypeOptions> options = TConvertTypeOptions::FromConvertType(convertType);
    const TConvertWizard::TContext context{*sessions, nullptr, sessionManager, WizardServices(), this};
    try {
        const std::unique_ptr<TConvertWizard> wizard = TConvertWizard::New(*options, context);
        if (fileName.isEmpty())
            wizard->RunWizard();
        else
            wizard->RunSessionFile(fileName);
    } catch (const std::exception& error) {
        // A wizard that cannot be built or a session file that cannot be loaded: the wizard
        // is freed and the user told why.
        FNotifier.Message(this, TMessageNotifier::TKind::Error, kTitle, QString::fromUtf8(error.what()));
    }
}

void TMainForm::OpenSessionFile(const QString& convertType, const QString& defaultExt, const QString& filter) {
    const QString fileName = FNotifier.OpenFileName(this, QStringLiteral("Open"), QString(), filter, defaultExt);
    // An empty name opens nothing.
    if (fileName.isEmpty()) return;
    OpenSession(convertType, fileName);
}

void TMainForm::OpenSqlFile(TDBConvertFormManager::TSide side) {
    const QString fileName =
        FNotifier.OpenFileName(this, QStringLiteral("Open"), QString(), QStringLiteral("Sql File (*.sql)|*.sql"),
                               QStringLiteral("sql"));
    if (fileName.isEmpty()) return;
    FFormManager->OpenSqlFile(side, fileName);
}

void TMainForm::OpenExceptionFile() {
    // Where the application object writes it: the folder named after the program.
    const QString folder = TApp::HasInstance() ? TUserFolders::AppDataSubFolder(TApp::GetInstance().AppName())
                                               : TUserFolders::DataFolder();
    // The folder and file name are joined without adding a separator, so both folder functions
    // must return a path that ends in one.
    const QString path = folder + QStringLiteral("exception.log");
    // When the log is missing, the user is shown its full path instead of an error from the
    // desktop.
    if (!QFile::exists(path)) {
        FNotifier.Message(this, TMessageNotifier::TKind::Information, kTitle,
                          QStringLiteral("No error has been recorded yet (") + path + QStringLiteral(")."));
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// Returns the live child windows that are still running work. closeEvent uses it both to ask the
// user and to decide when to close after cancelling.
QList<TMDIChildForm*> TMainForm::BusyChildren() const {
    QList<TMDIChildForm*> busy;
    for (QMdiSubWindow* window : FMdiArea->subWindowList()) {
        if (window->property("tag").value<quintptr>() == 0) continue;  // closed, not yet freed
        auto* child = qobject_cast<TMDIChildForm*>(window->widget());
        if (child && child->IsBusy()) busy << child;
    }
    return busy;
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // Closing frees the connections; statements still running are cancelled first, when the
    // user wants, and the window closes once they have ended.
    const QList<TMDIChildForm*> busy = BusyChildren();
    // While anything runs, the close is refused. A second close after the user has agreed is
    // ignored silently, because the pending cancel will close the window.
    if (!busy.isEmpty()) {
        event->ignore();
        if (FCloseWhenIdle) return;
        QStringList names;
        // For example, two busy windows titled A and B give "A", "B" in the question.
        for (const TMDIChildForm* child : busy) names << u'"' + child->windowTitle() + u'"';
        const QString question = QStringLiteral("A statement is still running in ") + names.join(QStringLiteral(", ")) +
                                 QStringLiteral(".\r\nCancel it and close Tarnlight?");
        if (FNotifier.Question(this, kTitle, question) != TMessageNotifier::TAnswer::Yes) return;
        // Set only after a Yes. A No leaves it false, so the next close attempt asks again.
        FCloseWhenIdle = true;
        for (TMDIChildForm* child : busy) {
            // A run may take several steps; the window closes once none of them is left.
            connect(child, &TMDIChildForm::WorkEnded, this, [this] {
                // Queued, so the check runs from the event loop after WorkEnded's emitter has
                // returned; close() then goes through closeEvent again.
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        if (FCloseWhenIdle && BusyChildren().isEmpty()) close();
                    },
                    Qt::QueuedConnection);
            });
            child->CancelWork();
        }
        return;
    }
    // Reaching this point means nothing is running, so any earlier cancel request is finished
    // with.
    FCloseWhenIdle = false;
    // Background work or a busy window still refuses the close, and the form manager may keep a
    // window open, e.g. one whose uncommitted changes the user chooses to keep.
    if (!ConnectionsIdle() || !FFormManager->CloseAll()) {
        event->ignore();
        return;
    }
    // Geometry is saved only for a close that goes through.
    SaveGeometry();
    QMainWindow::closeEvent(event);
}

void TMainForm::RestoreGeometry() {
    const TRegistry key(kSettingsKey);
    // The stored string is base64 of saveGeometry's bytes. An empty value decodes to an empty
    // array and leaves the current geometry as it is.
    const QByteArray geometry = QByteArray::fromBase64(key.ReadString(QStringLiteral("Geometry")).toLatin1());
    if (!geometry.isEmpty()) restoreGeometry(geometry);
}

void TMainForm::SaveGeometry() const {
    TRegistry key(kSettingsKey);
    // Stored as base64 text so the binary geometry fits in a string value.
    key.WriteString(QStringLiteral("Geometry"), QString::fromLatin1(saveGeometry().toBase64()));
}
