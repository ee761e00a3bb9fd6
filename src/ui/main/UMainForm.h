#pragma once

#include "ui/main/UDBConvertFormManager.h"

#include <QList>
#include <QStringList>
#include <QMainWindow>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QMdiArea;
class QMenu;
class QTabBar;
class QTabWidget;
class QToolBar;
class QToolButton;
class QTreeWidget;
class TDBFacade;
class TDBObjectFactory;
class TDBObjectView;
class TDialogFactory;
class TLogonBatchFileCreator;
class TMDIPager;
class TMessageNotifier;
class TWorkspace;
struct TWizardServices;

// The main window: the object trees of both sides on the left, the SQL windows as tabs of
// its MDI area, and the actions that log on and off, start the wizards, open sessions and
// SQL files, and open the tools. Actions marked L work only while both sides are connected.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    // Runs a wizard of a convert type ("TableToTable", "QueryToTable", "TableSetToTable",
    // "TableSetToTableSet"), empty or from a session file (fileName not empty).
    using TWizardRunner = std::function<void(TMainForm& form, const QString& convertType, const QString& fileName)>;

    TMainForm(TDBObjectFactory& source, TDBObjectFactory& target, TMessageNotifier& notifier,
              std::unique_ptr<TDialogFactory> dialogs, TLogonBatchFileCreator* batchFileCreator,
              QWidget* parent = nullptr);
    ~TMainForm() override;

    void SetWizardRunner(TWizardRunner runner) { FWizardRunner = std::move(runner); }
    TDBConvertFormManager& FormManager() const { return *FFormManager; }
    TMDIPager& Pager() const { return *FPager; }
    TMessageNotifier& Notifier() const { return FNotifier; }

    bool LoggedOn() const { return FLoggedOn; }
    // The logon and log-off sequences (the actions run these).
    void Logon();
    void Logoff();
    // A new SQL window of the side with the statement put in and run.
    void RunSourceSql(const QString& statement);
    void RunTargetSql(const QString& statement);
    // Builds the wizard of the convert type, loads the file into it and runs it.
    void OpenSession(const QString& convertType, const QString& fileName);
    void RunWizard(const QString& convertType);
    // What the wizard pages reach of this window: its notifier and its SQL windows.
    TWizardServices WizardServices();
    // A modal SQL window of the side with the statement put in and run; freed when closed.
    void ShowSqlModal(TDBConvertFormManager::TSide side, const QString& statement);
    // The captions of the SQL windows holding changes not committed.
    QStringList UncommittedWindows() const;

    // The caption's connection part, user@server:port:database with the parts that are set.
    static QString LogonCaption(const QString& sourceProvider, const QString& sourceDescription,
                                const QString& targetProvider, const QString& targetDescription);

    // The actions and controls the start dialog and tests reach.
    QAction* Action(const QString& name) const;
    QList<QAction*> LoggedOnActions() const { return FLoggedOnActions; }
    TDBObjectView& SourceView() const { return *FSourceView; }
    TDBObjectView& TargetView() const { return *FTargetView; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    QWidget* CreateDBPanel();
    QWidget* CreateSidePage(const QString& prefix, std::unique_ptr<TDBObjectView>& view);
    QAction* NewAction(const QString& name, const QString& caption, bool loggedOnOnly);
    void SetLoggedOn(bool loggedOn);
    void OpenSessionFile(const QString& convertType, const QString& defaultExt, const QString& filter);
    void OpenSqlFile(TDBConvertFormManager::TSide side);
    void ViewTableData(TDBConvertFormManager::TSide side);
    // True when nothing runs on the shared connections; otherwise tells the user why not.
    bool ConnectionsIdle();
    QList<TMDIChildForm*> BusyChildren() const;
    void OpenExceptionFile();
    // The default wizard runner: the wizard of the convert type over the application's
    // session object factory, run empty or from a session file, freed when it closes.
    void RunConvertWizard(const QString& convertType, const QString& fileName);
    void RestoreGeometry();
    void SaveGeometry() const;

    TDBObjectFactory& FSourceFactory;
    TDBObjectFactory& FTargetFactory;
    TMessageNotifier& FNotifier;
    std::unique_ptr<TDialogFactory> FDialogs;
    TLogonBatchFileCreator* FBatchFileCreator;
    std::unique_ptr<TDBFacade> FSourceFacade;
    std::unique_ptr<TDBFacade> FTargetFacade;
    QTabBar* FChildTabs = nullptr;
    QMdiArea* FMdiArea = nullptr;
    TMDIPager* FPager = nullptr;
    std::unique_ptr<TDBConvertFormManager> FFormManager;
    std::unique_ptr<TWorkspace> FWorkspace;
    QTabWidget* FDBPages = nullptr;
    std::unique_ptr<TDBObjectView> FSourceView;
    std::unique_ptr<TDBObjectView> FTargetView;
    QList<QAction*> FLoggedOnActions;
    QList<QWidget*> FLoggedOnControls;
    TWizardRunner FWizardRunner;
    bool FLoggedOn = false;
    bool FShownOnce = false;
    // Closing waits for the statements it cancelled.
    bool FCloseWhenIdle = false;
};
