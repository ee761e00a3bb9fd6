#pragma once

#include "ui/wizard/UWizardDlg.h"

class QPushButton;
class QTableWidget;

// The "Map" page of the many-to-many wizard: the grid "grdTables" that pairs every source
// table with a target table and opens its column map, and the buttons "btnSelectAll" and
// "btnSelectNone". What the controls do is the item map controller's business.
class TItemMapDlg : public TWizardDlg {
    Q_OBJECT
public:
    explicit TItemMapDlg(TWizardServices& services, QWidget* parent = nullptr);

    QTableWidget& Grid() const { return *FGrid; }

private:
    QTableWidget* FGrid;
};
