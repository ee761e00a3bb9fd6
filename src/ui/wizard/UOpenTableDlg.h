#pragma once

#include "ui/wizard/UWizardDlg.h"

// The source page of a table-to-table session: schema ("cbbSourceSchema", "chkShowViews"),
// table ("cbbSourceTable", "btnShowSourceTableData") and the sample grid "grdData".
class TOpenTableDlg : public TWizardDlg {
    Q_OBJECT
public:
    explicit TOpenTableDlg(TWizardServices& services, QWidget* parent = nullptr);
};
