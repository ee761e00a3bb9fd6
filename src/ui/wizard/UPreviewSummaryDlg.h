#pragma once

#include "ui/wizard/USummaryDlg.h"

class QTableWidget;

// The summary page of sessions with one destination table: the summary, the run settings
// and the preview grid "grdPreview" of the sample rows under their target names.
class TPreviewSummaryDlg : public TSummaryDlg {
    Q_OBJECT
public:
    explicit TPreviewSummaryDlg(TWizardServices& services, QWidget* parent = nullptr);

    QTableWidget& PreviewGrid() const { return *FPreview; }

private:
    QTableWidget* FPreview;
};
