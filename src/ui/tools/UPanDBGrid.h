#pragma once

#include "ui/tools/UDBGridSelectOptions.h"

#include <QTableView>

class TSqlResultModel;

// The result grid: numbered rows, and a choice for copying made by a click — a column title
// chooses the column, a row number the row, a cell the cell, the corner everything.
class TPanDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TPanDBGrid(TSqlResultModel& model, QWidget* parent = nullptr);

    TDBGridSelectOptions& SelectOptions() { return FSelectOptions; }
    // The chosen part as clipboard text (see TDBGridSelectOptions::CopyText).
    QString SelectionText();
    // Puts SelectionText on the clipboard (nothing when it is empty).
    void CopySelection();
    // Every column at most maxWidth pixels wide.
    void CapColumnWidths(int maxWidth);

private:
    TSqlResultModel& FModel;
    TDBGridSelectOptions FSelectOptions;
};
