#pragma once

#include "ui/wizard/UWizardDlg.h"

class QComboBox;
class QGroupBox;
class QTableWidget;

// The target page of the many-table wizard: the destination schema with its tables, and
// the import type of every table ("rgConvertType"). It only holds the controls.
class TSelectDestDBSchemaDlg : public TWizardDlg {
    Q_OBJECT
public:
    explicit TSelectDestDBSchemaDlg(TWizardServices& services, QWidget* parent = nullptr);

    QComboBox& SchemaCombo() const { return *FSchema; }
    QTableWidget& TableGrid() const { return *FTables; }
    QGroupBox& ConvertTypeGroup() const { return *FConvertType; }

private:
    QComboBox* FSchema;
    QTableWidget* FTables;
    QGroupBox* FConvertType;
};
