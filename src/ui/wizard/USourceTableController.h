#pragma once

#include "ui/wizard/UDataConvertController.h"

class TSourceTableOptions;
class TSourceTableView;

// Moves the table name between the source table options and the table part of a page; it
// also carries the schema and the show-views flag of the options into its view.
class TSourceTableController : public TDataConvertController {
public:
    void InitUI() override;
    void SetOptions(TDataConvertModel* options) override;
    void LoadFromOptions() override;
    void SaveToOptions() override;

    // The list shows the tables (and views) of that schema.
    void TakeSchema(const QString& schema, bool showViews);
    // Selects the table in the list (a table the list lacks is reported and not selected).
    void SelectTable(const QString& table);

    TSourceTableOptions* TableOptions() const { return FTableOptions; }
    // Null when the page part has no controls bound.
    TSourceTableView* TableView() const { return FTableView; }

private:
    TSourceTableOptions* FTableOptions = nullptr;
    TSourceTableView* FTableView = nullptr;
};
