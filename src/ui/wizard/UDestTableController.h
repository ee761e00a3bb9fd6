#pragma once

#include "ui/wizard/UDataConvertController.h"

class QWidget;
class TDestTableOptions;
class TDestTableView;
class TSourceOptions;

// The destination table, load type and update key of the one-table target.
class TDestTableController : public TDataConvertController {
public:
    void SetOptions(TDataConvertModel* options) override;
    void InitUI() override;
    // Schema, table, load type and update key, in this order.
    void LoadFromOptions() override;
    // Table and load type; the update key only where the load type uses one.
    void SaveToOptions() override;

    // The source a new table is shaped after (not owned).
    void SetSourceOptions(TSourceOptions* source);
    // Lists the tables of the schema.
    void SetSchema(const QString& schema);
    // Chooses the table named like the source item, when there is one.
    void SetTableFromSource(const QString& name);

    TDestTableOptions* TableOptions() const { return FOptions; }
    TDestTableView* TableView() const;

private:
    TDestTableOptions* FOptions = nullptr;
    TSourceOptions* FSource = nullptr;
};
