#pragma once

#include "ui/wizard/UDataConvertController.h"
#include "ui/wizard/UDestSchemaController.h"
#include "ui/wizard/UDestTableController.h"

#include <memory>

class QWidget;
class TSourceOptions;
class TTableDestOptions;
class TTableDestUIPackage;

// The one-table destination: its schema and its table. A change of schema lists that
// schema's tables; any change is reported as a change of the destination.
class TTableDestController : public TDataConvertController {
public:
    TTableDestController();
    ~TTableDestController() override;

    void SetOptions(TDataConvertModel* options) override;
    void InitUIForSubControllers() override;

    // The source a new table is shaped after (not owned).
    void SetSourceOptions(TSourceOptions* source);
    void SetTableFromSource(const QString& name);
    // "select * from " + the qualified name of the destination table; empty without a table
    // or a destination connection.
    QString SelectTargetSql() const;
    // A control of the page (for its services); null without controls.
    QWidget* AnyControl() const;

    TTableDestOptions* TableDestOptions() const { return FOptions; }
    TDestSchemaController& SchemaController() { return FSchema; }
    TDestTableController& TableController() { return FTable; }

private:
    void SchemaChanged();

    TTableDestOptions* FOptions = nullptr;
    TDestSchemaController FSchema;
    TDestTableController FTable;
    // The package used when the one given is bound to no form (or is none at all).
    std::unique_ptr<TTableDestUIPackage> FUnbound;
};
