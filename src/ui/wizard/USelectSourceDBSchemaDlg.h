#pragma once

#include "ui/wizard/UWizardDlg.h"

// The source page of a set session: schema ("cbbSourceSchema", "chkShowViews"), the item
// grid "grdTableList" with "Select All" and "Select None". It is the first page and has no
// Back button.
class TSelectSourceDBSchemaDlg : public TWizardDlg {
    Q_OBJECT
public:
    explicit TSelectSourceDBSchemaDlg(TWizardServices& services, QWidget* parent = nullptr);
};
