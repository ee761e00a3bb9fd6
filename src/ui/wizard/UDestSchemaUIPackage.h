/*
 * Declares the controls of the destination-schema part. BindControls looks them up on a form,
 * IsBound reports whether the combo was found, and the getters hand the pointers to the view.
 */
#pragma once

#include "ui/wizard/UPartUIPackage.h"

class QComboBox;
class QLabel;
class QTableWidget;

// The destination schema: "lblDestSchema", "cbbDestSchema" and the optional table list
// "grdTableList".
class TDestSchemaUIPackage : public TPartUIPackage {
public:
    void BindControls(QWidget& form) override;

    bool IsBound() const { return FSchema != nullptr; }
    QLabel* SchemaLabel() const { return FLabel; }
    QComboBox* SchemaCombo() const { return FSchema; }
    // Null on forms without a table list; the view checks for this before every use.
    QTableWidget* TableGrid() const { return FTables; }

private:
    QLabel* FLabel = nullptr;
    QComboBox* FSchema = nullptr;
    QTableWidget* FTables = nullptr;
};
