#include "ui/main/UMainDialogFactory.h"

#include "app/UDBConvertApp.h"
#include "ui/common/UMessageNotifier.h"

void TMainDialogFactory::ShowLogon(QWidget* parent) {
    FNotifier.Message(parent, TMessageNotifier::TKind::Information, QStringLiteral("Tarnlight"),
                      QStringLiteral("The logon window is not available in this version."));
}

void TMainDialogFactory::ShowStartDialog(TMainForm& /*form*/) {}

void TMainDialogFactory::ShowDBInfo(QWidget* parent) {
    const TDBConvertApp& app = TDBConvertApp::Instance();
    FNotifier.Message(parent, TMessageNotifier::TKind::Information, QStringLiteral("Database Information"),
                      QStringLiteral("[Source DB]\r\n") + app.SourceDBDescription() +
                          QStringLiteral("\r\n\r\n[Target DB]\r\n") + app.DestDBDescription());
}
