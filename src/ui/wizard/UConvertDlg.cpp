/*
 * Turns a wizard page into the run page: Next and Cancel are hidden, and Stop, Close, Save Session
 * and View are added. BeginRun and EndRun switch the buttons between the running and idle states.
 * A Close clicked while running is remembered and carried out by EndRun, and closeEvent refuses to
 * close while running. Each button calls its On callback only when one is set.
 */
#include "ui/wizard/UConvertDlg.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TConvertDlg::TConvertDlg(TWizardServices& services, QWidget* parent) : TWizardDlg(services, parent) {
    setObjectName(QStringLiteral("TConvertDlg"));
    // The run is started by the summary page's Next; here Close ends the wizard.
    NextButton().hide();
    CancelButton().hide();

    // Stop starts disabled; only BeginRun enables it.
    FStop = new QPushButton(tr("Stop"), this);
    FStop->setObjectName(QStringLiteral("btnStop"));
    FStop->setEnabled(false);
    FClose = new QPushButton(tr("Close"), this);
    FClose->setObjectName(QStringLiteral("btnClose"));
    FClose->setToolTip(tr("Close wizard and see import results"));
    FSaveSession = new QPushButton(tr("Save Session"), this);
    FSaveSession->setObjectName(QStringLiteral("btnSaveSession"));
    FView = new QPushButton(tr("View"), this);
    FView->setObjectName(QStringLiteral("btnView"));
    // View stays disabled until the first EndRun.
    FView->setEnabled(false);
    // None of these buttons becomes the default on focus, so Enter does not press Stop or Close.
    for (QPushButton* button : {FStop, FClose, FSaveSession, FView}) button->setAutoDefault(false);

    connect(FStop, &QPushButton::clicked, this, [this] { Stop(); });
    connect(FClose, &QPushButton::clicked, this, [this] { CloseWizard(); });
    connect(FSaveSession, &QPushButton::clicked, this, [this] {
        if (OnSaveSession) OnSaveSession();
    });
    connect(FView, &QPushButton::clicked, this, [this] {
        if (OnView) OnView();
    });
}

void TConvertDlg::AddButtonRow() {
    auto* row = new QHBoxLayout;
    row->addWidget(FView);
    row->addStretch(1);
    row->addWidget(FSaveSession);
    row->addWidget(FStop);
    row->addWidget(FClose);
    BodyLayout().addLayout(row);
}

void TConvertDlg::BeginRun() {
    FRunning = true;
    // Back is disabled too, so the page cannot be left during the run.
    BackButton().setEnabled(false);
    FClose->setEnabled(false);
    FSaveSession->setEnabled(false);
    FView->setEnabled(false);
    FStop->setEnabled(true);
}

void TConvertDlg::EndRun() {
    FRunning = false;
    BackButton().setEnabled(true);
    FClose->setEnabled(true);
    FSaveSession->setEnabled(true);
    FView->setEnabled(true);
    FStop->setEnabled(false);
    // The flag is cleared before CloseWizard; as FRunning is already false, CloseWizard goes on to
    // OnCanClose and close.
    if (FCloseWhenIdle) {
        FCloseWhenIdle = false;
        CloseWizard();
    }
}

void TConvertDlg::Stop() {
    // Stop does not end the running state: FRunning stays true until EndRun, so a Close clicked
    // afterwards only sets FCloseWhenIdle.
    if (OnStop) OnStop();
    // The memo is looked up by name because subclasses add it; without it nothing is written.
    if (auto* output = findChild<QPlainTextEdit*>(QStringLiteral("memOutput")))
        output->appendPlainText(QStringLiteral("Stopped"));
    // The run may still be finishing its batch; closing then waits for it.
    FClose->setEnabled(true);
}

void TConvertDlg::CloseWizard() {
    // After "Stop" the run may still be ending (its last batch, the final commit): the
    // wizard closes, and asks to save, once it has.
    if (FRunning) {
        FCloseWhenIdle = true;
        FClose->setEnabled(false);
        return;
    }
    // A false OnCanClose keeps the page open; an unset one lets it close.
    if (OnCanClose && !OnCanClose()) return;
    close();
}

void TConvertDlg::closeEvent(QCloseEvent* event) {
    // This also catches the window's own close button, which does not go through CloseWizard.
    if (FRunning) {
        event->ignore();
        return;
    }
    TWizardDlg::closeEvent(event);
}
