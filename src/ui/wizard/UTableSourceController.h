#pragma once

#include "ui/wizard/USourceController.h"

#include <memory>

class TSourceSchemaController;
class TSourceTableController;
class TTableSourceOptions;

// A table as the source of one item: a schema part and a table part. A new schema refills
// the table list; a new table becomes the source item (and its sample is read).
class TTableSourceController : public TSourceController {
public:
    TTableSourceController();
    ~TTableSourceController() override;

    void InitUI() override;
    void InitUIForSubControllers() override;
    void SetOptions(TDataConvertModel* options) override;

    // Selects that table in the table list and makes it the source item.
    virtual void SetTableName(const QString& table);

    TSourceSchemaController& SchemaController() const { return *FSchema; }
    TSourceTableController& TableController() const { return *FTable; }

private:
    void SchemaChanged(TObject* sender);
    void TableChanged(TObject* sender);

    TTableSourceOptions* FTableSource = nullptr;
    std::unique_ptr<TSourceSchemaController> FSchema;
    std::unique_ptr<TSourceTableController> FTable;
};
