/*
 * Extends the summary page with the run settings panel, a Preview label and the preview grid
 * "grdPreview". All three are appended below what the base summary page has already laid out.
 */
#include "ui/wizard/UPreviewSummaryDlg.h"

#include "ui/wizard/USummaryOptionsPanel.h"

#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

static const TWizardPageRegistration<TPreviewSummaryDlg> kTPreviewSummaryDlgRegistration("TPreviewSummaryDlg");

TPreviewSummaryDlg::TPreviewSummaryDlg(TWizardServices& services, QWidget* parent) : TSummaryDlg(services, parent) {
    setObjectName(QStringLiteral("TPreviewSummaryDlg"));
    BodyLayout().addWidget(new TSummaryOptionsPanel(&Body()));
    BodyLayout().addWidget(new QLabel(tr("Preview"), &Body()));
    FPreview = new QTableWidget(2, 2, &Body());
    FPreview->setObjectName(QStringLiteral("grdPreview"));
    // A stretch factor of 1 lets the grid take the spare height of the page.
    BodyLayout().addWidget(FPreview, 1);
}
