#pragma once

#include <QString>

class TSqlResultModel;

// What a click in the result grid chose for copying: a column (its title), a row (the row
// number), a cell, or all (the corner). Nothing at first.
class TDBGridSelectOptions {
public:
    enum class TMode { None, Column, Row, Cell, All };

    TMode Mode() const { return FMode; }
    int SelectedColumn() const { return FColumn; }
    int SelectedRecord() const { return FRecord; }

    void SelectColumn(int column);
    void SelectRow(int record);
    void SelectCell(int column, int record);
    void SelectAll();
    void Reset();

    // The clipboard text of the choice over the result (rows separated by CR LF, values by
    // TAB); currentRecord is the grid's current row. Column and all read every row of the
    // result first. Empty when nothing is chosen or the result has no rows.
    QString CopyText(TSqlResultModel& model, int currentRecord) const;

private:
    TMode FMode = TMode::None;
    int FColumn = -1;
    int FRecord = -1;
};
