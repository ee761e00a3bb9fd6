#pragma once

#include "ui/wizard/UPartUIPackage.h"

class QComboBox;
class QLabel;
class QSpinBox;

// The rows-select controls of the summary pages: "cbbConvertRows" (All / Part),
// "edtConvertRows", "edtSkipRows" and "lblSkipRows".
class TConvertRowsSelectUIPackage : public TPartUIPackage {
public:
    void BindControls(QWidget& form) override;

    QComboBox* ConvertRows() const { return FConvertRows; }
    QSpinBox* ConvertRowsEdit() const { return FConvertRowsEdit; }
    QSpinBox* SkipRowsEdit() const { return FSkipRowsEdit; }
    QLabel* SkipRowsLabel() const { return FSkipRowsLabel; }

private:
    QComboBox* FConvertRows = nullptr;
    QSpinBox* FConvertRowsEdit = nullptr;
    QSpinBox* FSkipRowsEdit = nullptr;
    QLabel* FSkipRowsLabel = nullptr;
};
