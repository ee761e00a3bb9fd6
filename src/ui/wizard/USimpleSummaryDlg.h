#pragma once

#include "ui/wizard/USummaryDlg.h"

// The summary page of sessions with many destination tables: the summary and the run
// settings.
class TSimpleSummaryDlg : public TSummaryDlg {
    Q_OBJECT
public:
    explicit TSimpleSummaryDlg(TWizardServices& services, QWidget* parent = nullptr);
};
