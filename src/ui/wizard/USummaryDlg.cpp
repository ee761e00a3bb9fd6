/*
 * Builds the summary page on the common wizard dialog: a labelled read-only memo in the body, the
 * Next button retitled to Run, and an extra Save Session button. A click on that button calls the
 * OnSaveSession callback when one is set. ShowSummary fills the memo from the session's
 * description.
 */
#include "ui/wizard/USummaryDlg.h"

#include "session/UConvertSession.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TSummaryDlg::TSummaryDlg(TWizardServices& services, QWidget* parent) : TWizardDlg(services, parent) {
    setObjectName(QStringLiteral("TSummaryDlg"));
    FSummary = new QPlainTextEdit(&Body());
    FSummary->setObjectName(QStringLiteral("memSummary"));
    FSummary->setReadOnly(true);
    FSummary->setMaximumHeight(110);
    BodyLayout().addWidget(new QLabel(tr("Summary"), &Body()));
    BodyLayout().addWidget(FSummary);
    NextButton().setText(tr("&Run"));
    NextButton().setToolTip(tr("Start the conversion"));
    FSaveSession = new QPushButton(tr("Save Session"), this);
    FSaveSession->setObjectName(QStringLiteral("btnSaveSession"));
    FSaveSession->setToolTip(tr("Save the session without running it"));
    AddButton(FSaveSession);
    connect(FSaveSession, &QPushButton::clicked, this, [this] {
        // An unset callback makes the click do nothing.
        if (OnSaveSession) OnSaveSession();
    });
}

void TSummaryDlg::ShowSummary(const TConvertSession& session) {
    FSummary->setPlainText(session.Describe());
}
