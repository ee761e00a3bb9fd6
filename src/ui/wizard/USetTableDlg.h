#pragma once

#include "ui/wizard/UWizardDlg.h"

class QComboBox;
class QPushButton;
class TFieldMapFrame;

// The target page of the one-table wizards: the destination table with its load type and
// update key above, the "Columns Map" below. It only holds the controls; the destination
// and column map controllers bind them by name.
class TSetTableDlg : public TWizardDlg {
    Q_OBJECT
public:
    explicit TSetTableDlg(TWizardServices& services, QWidget* parent = nullptr);

    QComboBox& SchemaCombo() const { return *FSchema; }
    QComboBox& TableCombo() const { return *FTable; }
    QComboBox& LoadTypeCombo() const { return *FLoadType; }
    QComboBox& UpdateKeyCombo() const { return *FUpdateKey; }
    QPushButton& NewTableButton() const { return *FNewTable; }
    TFieldMapFrame& FieldMap() const { return *FFieldMap; }

private:
    QComboBox* FSchema;
    QComboBox* FTable;
    QComboBox* FLoadType;
    QComboBox* FUpdateKey;
    QPushButton* FNewTable;
    TFieldMapFrame* FFieldMap;
};
