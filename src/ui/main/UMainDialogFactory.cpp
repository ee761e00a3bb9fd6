/*
 * Implements the main window's three dialogs. The logon form is kept for the factory's whole life.
 * The start dialog is built from the main form's actions, and the database information dialog is
 * filled from the application instance; these two live on the stack for one modal run each.
 */
#include "ui/main/UMainDialogFactory.h"

#include "app/UDBConvertApp.h"
#include "ui/common/UMessageNotifier.h"
#include "ui/main/UDBInfoDlg.h"
#include "ui/main/UDBToDBLogonForm.h"
#include "ui/main/UMainForm.h"
#include "ui/main/UStartTaskDlg.h"

TMainDialogFactory::TMainDialogFactory(TDBObjectFactory& source, TDBObjectFactory& target, TMessageNotifier& notifier)
    : FSource(source), FTarget(target), FNotifier(notifier) {}

TMainDialogFactory::~TMainDialogFactory() = default;

void TMainDialogFactory::ShowLogon(QWidget* parent) {
    // Made once and shown again for every logon, so the forms keep what the user typed.
    if (!FLogonForm) FLogonForm = std::make_unique<TDBToDBLogonForm>(FSource, FTarget, FNotifier, parent);
    FLogonForm->exec();
}

void TMainDialogFactory::ShowStartDialog(TMainForm& form) {
    TStartTaskDlg::TActions actions;
    actions.TableToTable = form.Action(QStringLiteral("actTableToTable"));
    actions.QueryToTable = form.Action(QStringLiteral("actQueryToTable"));
    actions.TablesToTables = form.Action(QStringLiteral("actTablesToTables"));
    actions.TablesToTable = form.Action(QStringLiteral("actTablesToTable"));
    actions.TableToTableSession = form.Action(QStringLiteral("actTableToTableSession"));
    actions.QueryToTableSession = form.Action(QStringLiteral("actQueryToTableSession"));
    actions.TablesToTablesSession = form.Action(QStringLiteral("actTablesToTablesSession"));
    actions.TablesToTableSession = form.Action(QStringLiteral("actTablesToTableSession"));
    // Choosing a session in the dialog calls back into the main form's OpenSession with the
    // session type and the file.
    TStartTaskDlg dialog(
        actions, [&form](const QString& type, const QString& file) { form.OpenSession(type, file); }, &form);
    dialog.exec();
}

void TMainDialogFactory::ShowDBInfo(QWidget* parent) {
    const TDBConvertApp& app = TDBConvertApp::Instance();
    TDBInfoDlg dialog(app.SourceDBDescription(), app.DestDBDescription(), parent);
    dialog.exec();
}
