#include "ui/main/UMainDialogFactory.h"

#include "app/UDBConvertApp.h"
#include "ui/common/UMessageNotifier.h"
#include "ui/main/UDBInfoDlg.h"

void TMainDialogFactory::ShowLogon(QWidget* parent) {
    FNotifier.Message(parent, TMessageNotifier::TKind::Information, QStringLiteral("Tarnlight"),
                      QStringLiteral("The logon window is not available in this version."));
}

void TMainDialogFactory::ShowStartDialog(TMainForm& /*form*/) {}

void TMainDialogFactory::ShowDBInfo(QWidget* parent) {
    const TDBConvertApp& app = TDBConvertApp::Instance();
    TDBInfoDlg dialog(app.SourceDBDescription(), app.DestDBDescription(), parent);
    dialog.exec();
}
