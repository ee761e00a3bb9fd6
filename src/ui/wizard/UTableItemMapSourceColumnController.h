#pragma once

#include "ui/wizard/UItemMapColumnController.h"

class TTableItemMapSourceColumnView;

// The source column of the item map: fills the grid with the source set's chosen tables,
// one ticked row each, and shows a table's data on its "..." button.
class TTableItemMapSourceColumnController : public TItemMapColumnController {
public:
    void InitUI() override;
    // Ticks the rows whose table the item list holds; an empty grid is filled from the list.
    void LoadFromOptions() override;
    // The ticked rows become the selected entries of the item list.
    void SaveToOptions() override;
    // One ticked row per chosen source table.
    void SourceChanged() override;

    // The data of the row's source table in a modal SQL window on the source side.
    void ShowSourceData(int row);
    // The statement ShowSourceData runs for a table.
    QString SourceDataStatement(const QString& table) const;

private:
    TTableItemMapSourceColumnView& ColumnView() const;
};
