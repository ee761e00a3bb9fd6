#pragma once

#include "ui/wizard/UPartUIPackage.h"

class QAbstractButton;
class QCheckBox;
class QTableView;

// The controls of a column map: the grid "grdFields", the buttons "btnSelectAll" and
// "btnSelectNone", and the optional box "cbMapColumns" that turns mapping on and off.
// A package never bound to a form holds no controls, and its controller leaves its options
// alone.
class TFieldMapUIPackage : public TPartUIPackage {
public:
    void BindControls(QWidget& form) override;

    bool IsBound() const { return FGrid != nullptr; }
    QCheckBox* MapColumnsBox() const { return FMapColumns; }
    QTableView* Grid() const { return FGrid; }
    QAbstractButton* SelectAllButton() const { return FSelectAll; }
    QAbstractButton* SelectNoneButton() const { return FSelectNone; }

private:
    QCheckBox* FMapColumns = nullptr;
    QTableView* FGrid = nullptr;
    QAbstractButton* FSelectAll = nullptr;
    QAbstractButton* FSelectNone = nullptr;
};
