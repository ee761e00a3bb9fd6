/*
 * Declares the control pointers of the one-table target part and their getters. IsBound tests only
 * the table combo. The view uses the other FindControl-bound controls without checking them, and
 * checks only the show-data and show-count buttons for null.
 */
#pragma once

#include "ui/wizard/UPartUIPackage.h"

class QAbstractButton;
class QComboBox;
class QLabel;

// The destination table: "cbbDestTable", "btnNewTable", "btnRefreshTables", "cbbLoadType",
// "lblUpdateKey", "cbbUpdateKey", and the optional "btnShowTableData" and
// "btnShowTableCount".
class TDestTableUIPackage : public TPartUIPackage {
public:
    void BindControls(QWidget& form) override;

    bool IsBound() const { return FTable != nullptr; }
    QComboBox* TableCombo() const { return FTable; }
    QAbstractButton* NewTableButton() const { return FNewTable; }
    QAbstractButton* RefreshTablesButton() const { return FRefreshTables; }
    QComboBox* LoadTypeCombo() const { return FLoadType; }
    QLabel* UpdateKeyLabel() const { return FUpdateKeyLabel; }
    QComboBox* UpdateKeyCombo() const { return FUpdateKey; }
    // Null when the form has no such button, and the view then registers no click handler for it.
    QAbstractButton* ShowTableDataButton() const { return FShowTableData; }
    QAbstractButton* ShowTableCountButton() const { return FShowTableCount; }

private:
    QComboBox* FTable = nullptr;
    QAbstractButton* FNewTable = nullptr;
    QAbstractButton* FRefreshTables = nullptr;
    QComboBox* FLoadType = nullptr;
    QLabel* FUpdateKeyLabel = nullptr;
    QComboBox* FUpdateKey = nullptr;
    QAbstractButton* FShowTableData = nullptr;
    QAbstractButton* FShowTableCount = nullptr;
};
