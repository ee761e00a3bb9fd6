/*
 * Summary page that adds a summary options panel to the body, with a trailing stretch that keeps
 * the panel at the top.
 */
#include "ui/wizard/USimpleSummaryDlg.h"

#include "ui/wizard/USummaryOptionsPanel.h"

#include <QVBoxLayout>

static const TWizardPageRegistration<TSimpleSummaryDlg> kTSimpleSummaryDlgRegistration("TSimpleSummaryDlg");

TSimpleSummaryDlg::TSimpleSummaryDlg(TWizardServices& services, QWidget* parent) : TSummaryDlg(services, parent) {
    setObjectName(QStringLiteral("TSimpleSummaryDlg"));
    BodyLayout().addWidget(new TSummaryOptionsPanel(&Body()));
    BodyLayout().addStretch(1);
}
