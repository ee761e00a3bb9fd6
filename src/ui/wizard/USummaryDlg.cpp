#include "ui/wizard/USummaryDlg.h"

#include "session/UConvertSession.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TSummaryDlg::TSummaryDlg(TWizardServices& services, QWidget* parent) : TWizardDlg(services, parent) {
    setObjectName(QStringLiteral("TSummaryDlg"));
    FSummary = new QPlainTextEdit(&Body());
    FSummary->setObjectName(QStringLiteral("memSummary"));
    FSummary->setReadOnly(true);
    FSummary->setMaximumHeight(110);
    BodyLayout().addWidget(new QLabel(tr("Summary"), &Body()));
    BodyLayout().addWidget(FSummary);
}

void TSummaryDlg::ShowSummary(const TConvertSession& session) {
    FSummary->setPlainText(session.Describe());
}
