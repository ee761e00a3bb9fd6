/*
 * Drives the target page of the many-table kind through two sub-controllers. A schema container
 * controller handles the destination schema, and its changes go to ViewChanged. A table controller
 * with no controls follows the destination of the current item. SetOptions must run with
 * TNItemDestSetOptions so that both sub-controllers get their parts. ViewTargetData asks the table
 * controller for its select statement and shows it through the wizard services.
 */
#include "ui/wizard/UNItemDestSetController.h"

#include "platform/UException.h"
#include "session/UDestOptions.h"
#include "session/UNItemDestSetOptions.h"
#include "session/USchemaContainOptions.h"
#include "ui/wizard/UDestSchemaView.h"
#include "ui/wizard/UNItemDestSetUIPackage.h"
#include "ui/wizard/UWizardDlg.h"
#include "ui/wizard/UWizardObjectFactory.h"

#include <QComboBox>

namespace {
// Registers the class under its own name so the wizard object factory can create it from that
// string.
const TWizardClassRegistration<TNItemDestSetController> kTNItemDestSetControllerRegistration("TNItemDestSetController");
}

TNItemDestSetController::TNItemDestSetController() {
    AddSubController(FContain);
    FContain.OnChange = [this](TObject* sender) { ViewChanged(sender); };
}

TNItemDestSetController::TNItemDestSetController(const QStringList& arguments) : TNItemDestSetController() {
    // With no arguments the kind falls back to "Table"; any other kind throws, because a schema
    // container is the only one this controller has.
    const QString kind = arguments.value(0, QStringLiteral("Table"));
    if (kind != QLatin1String("Table"))
        throw Exception(QStringLiteral("TNItemDestSetController: no container controller for the item type ") + kind);
}

TNItemDestSetController::~TNItemDestSetController() = default;

void TNItemDestSetController::SetOptions(TDataConvertModel* options) {
    TDestSetController::SetOptions(options);
    FOptions = OptionsAs<TNItemDestSetOptions>(options, QStringLiteral("TNItemDestSetOptions"));
    // When the options are not TNItemDestSetOptions, both sub-controllers get null options rather
    // than keeping the parts of an earlier session.
    FContain.SetOptions(FOptions ? &FOptions->Container() : nullptr);
    FCurrentItem.SetOptions(FOptions ? FOptions->GetDestOptions() : nullptr);
}

void TNItemDestSetController::InitUIForSubControllers() {
    auto& package = PackageAs<TNItemDestSetUIPackage>(QStringLiteral("TNItemDestSetUIPackage"));
    FContain.AttachUIPackage(&package.ContainPackage());
    // Bound to no controls: it only knows the destination of the current item.
    FCurrentItem.AttachUIPackage(nullptr);
}

void TNItemDestSetController::ViewTargetData() {
    TDestSchemaView* view = FContain.SchemaController().SchemaView();
    const QString sql = FCurrentItem.SelectTargetSql();
    // Nothing is shown while the schema view is missing or the current item has no select
    // statement yet.
    if (!view || sql.isEmpty()) return;
    TWizardServices& services = ServicesOf(view->SchemaCombo());
    if (services.ShowSqlModal) services.ShowSqlModal(TWizardServices::TSide::Target, sql);
}
