#pragma once

#include "ui/wizard/UWizardDlg.h"

// The source page of a query-to-table session: the SQL editor "edtSql", "Show Data"
// ("btnGetFields"), "Run" ("btnRun") and the sample grid "grdData".
class TOpenQueryDlg : public TWizardDlg {
    Q_OBJECT
public:
    explicit TOpenQueryDlg(TWizardServices& services, QWidget* parent = nullptr);
};
