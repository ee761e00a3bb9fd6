/*
 * Combines a destination schema controller and a destination table controller into one-table
 * destination handling. The constructor registers both as sub-controllers and routes their change
 * events. A schema change copies the schema into the table options, reloads the table list and
 * stores the table choice, then reports a change of the destination. SetOptions hands each
 * sub-controller its part of the table-destination options. InitUIForSubControllers gives each its
 * part of the UI package, using a private package when none fits.
 */
#include "ui/wizard/UTableDestController.h"

#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "session/UDestSchemaOptions.h"
#include "session/UDestTableOptions.h"
#include "session/UTableDestOptions.h"
#include "ui/wizard/UDestSchemaView.h"
#include "ui/wizard/UDestTableView.h"
#include "ui/wizard/UTableDestUIPackage.h"
#include "ui/wizard/UWizardObjectFactory.h"

#include <QComboBox>

namespace {
const TWizardClassRegistration<TTableDestController> kTTableDestControllerRegistration("TTableDestController");
}

TTableDestController::TTableDestController() {
    AddSubController(FSchema);
    AddSubController(FTable);
    FSchema.OnChange = [this](TObject*) { SchemaChanged(); };
    // A table change is forwarded with its own sender; a schema change goes through SchemaChanged
    // first.
    FTable.OnChange = [this](TObject* sender) { ViewChanged(sender); };
}

TTableDestController::~TTableDestController() = default;

void TTableDestController::SetOptions(TDataConvertModel* options) {
    TDataConvertController::SetOptions(options);
    FOptions = OptionsAs<TTableDestOptions>(options, QStringLiteral("TTableDestOptions"));
    // With no matching options, both sub-controllers get null.
    FSchema.SetOptions(FOptions ? &FOptions->SchemaOptions() : nullptr);
    FTable.SetOptions(FOptions ? &FOptions->TableOptions() : nullptr);
}

void TTableDestController::InitUIForSubControllers() {
    auto* package = dynamic_cast<TTableDestUIPackage*>(UIPackage());
    if (!package && UIPackage()) PackageAs<TTableDestUIPackage>(QStringLiteral("TTableDestUIPackage"));
    // Without a fitting package a private one is created and kept in FUnbound, so both
    // sub-controllers always receive a package that lives as long as this controller.
    if (!package) {
        FUnbound = std::make_unique<TTableDestUIPackage>();
        package = FUnbound.get();
    }
    FSchema.AttachUIPackage(&package->SchemaPackage());
    FTable.AttachUIPackage(&package->TablePackage());
}

void TTableDestController::SetSourceOptions(TSourceOptions* source) { FTable.SetSourceOptions(source); }

void TTableDestController::SetTableFromSource(const QString& name) { FTable.SetTableFromSource(name); }

void TTableDestController::SchemaChanged() {
    if (FOptions) {
        // The table options keep their own copy of the schema.
        FOptions->SetSchema(FOptions->SchemaOptions().DestSchema);
        // Passes the schema just stored in the options, so the table list follows the options.
        FTable.SetSchema(FOptions->GetSchema());
        // The table list changed under the table choice: store what it shows now.
        FTable.SaveToOptions();
    }
    // Reported only after the table options are updated, so listeners see the new schema and table
    // together.
    ViewChanged(&FSchema);
}

QString TTableDestController::SelectTargetSql() const {
    TDBObjectFactory* factory = TDestSchemaOptions::ConnectedDestFactory();
    // Missing options, a blank table name or no destination connection give an empty string; the
    // table name is trimmed before use.
    if (!factory || !FOptions || FOptions->GetTable().trimmed().isEmpty()) return {};
    return factory->GetDictionary()->GetSelectAllSQL(FOptions->GetSchema(), FOptions->GetTable().trimmed());
}

QWidget* TTableDestController::AnyControl() const {
    // The table combo is preferred; the schema combo is used when only the schema part has a view.
    if (TDestTableView* view = FTable.TableView()) return &view->TableCombo();
    if (TDestSchemaView* view = FSchema.SchemaView()) return &view->SchemaCombo();
    return nullptr;
}
