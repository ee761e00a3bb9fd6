#pragma once

#include "ui/wizard/UPartUIPackage.h"

class QAbstractButton;
class QTableWidget;

// The items of a set page: the item grid ("grdTableList", or "grdCollectionList" on a page
// without it), "btnSelectAll" and "btnSelectNone".
class TSourceItemsUIPackage : public TPartUIPackage {
public:
    void BindControls(QWidget& form) override;

    QTableWidget* ItemGrid = nullptr;
    QAbstractButton* SelectAll = nullptr;
    QAbstractButton* SelectNone = nullptr;
};
