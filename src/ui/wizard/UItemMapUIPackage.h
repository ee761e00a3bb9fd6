#pragma once

#include "ui/wizard/UPartUIPackage.h"

class QAbstractButton;
class QTableWidget;

// The controls of the item map page: the item grid "grdTables" (columns Include, Source
// Item, Destination Item, Fields) and the buttons "btnSelectAll" and "btnSelectNone".
class TItemMapUIPackage : public TPartUIPackage {
public:
    void BindControls(QWidget& form) override;

    QTableWidget* Grid() const { return FGrid; }
    QAbstractButton* SelectAllButton() const { return FSelectAll; }
    QAbstractButton* SelectNoneButton() const { return FSelectNone; }

private:
    QTableWidget* FGrid = nullptr;
    QAbstractButton* FSelectAll = nullptr;
    QAbstractButton* FSelectNone = nullptr;
};
