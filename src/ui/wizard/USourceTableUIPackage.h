#pragma once

#include "ui/wizard/UPartUIPackage.h"

class QAbstractButton;
class QComboBox;
class QLabel;

// The source table of a page: "lblSourceTable", "cbbSourceTable" and, when the page has
// it, "btnShowSourceTableData".
class TSourceTableUIPackage : public TPartUIPackage {
public:
    void BindControls(QWidget& form) override;

    QLabel* TableLabel = nullptr;
    QComboBox* TableCombo = nullptr;
    QAbstractButton* ShowTableData = nullptr;  // optional
};
