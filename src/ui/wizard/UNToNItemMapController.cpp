/*
 * Builds the many-to-many item map from three column controllers. The session object factory picks
 * their classes from the convert type's source and destination kinds. Package attachment, options,
 * source and destination changes, and the end of a run are each passed on to the columns. The
 * order is always source, destination, fields, the order Columns returns.
 */
#include "ui/wizard/UNToNItemMapController.h"

#include "base/UConvertGlobalStore.h"
#include "session/UConvertTypeOptions.h"
#include "session/UDBToDBSessionObjectFactory.h"
#include "session/UNToNItemMapOptions.h"
#include "ui/wizard/UItemMapColumnController.h"
#include "ui/wizard/UItemMapUIPackage.h"
#include "ui/wizard/UWizardObjectFactory.h"

static const TWizardClassRegistration<TNToNItemMapController> kTNToNItemMapControllerRegistration("TNToNItemMapController");

namespace {
// The application's factory chooses the column classes; a window made without the
// application (tests) asks the factory of this program's session kinds.
const TConvertSessionObjectFactory& SessionFactory() {
    // When no global factory is set, a function-local DB-to-DB factory is used; it is made once,
    // on first use.
    if (TConvertGlobalStore::SessionObjectFactory) return *TConvertGlobalStore::SessionObjectFactory;
    static const TDBToDBSessionObjectFactory fallback;
    return fallback;
}

std::unique_ptr<TItemMapColumnController> NewColumn(const TClassChoice& choice) {
    // Creates the chosen class through the wizard object factory as a TItemMapColumnController.
    return TWizardObjectFactory::Create<TItemMapColumnController>(choice, QStringLiteral("TItemMapColumnController"));
}
}  // namespace

TNToNItemMapController::TNToNItemMapController(const QStringList& arguments) {
    // With no argument the convert type defaults to "TableSetToTableSet"; its SourceType picks the
    // source column class, and its DestType picks the other two.
    const auto convertType = TConvertTypeOptions::FromConvertType(
        arguments.value(0, QStringLiteral("TableSetToTableSet")));
    const TConvertSessionObjectFactory& factory = SessionFactory();
    FSourceColumn = NewColumn(factory.ItemMapSourceColumnControllerClass(convertType->SourceType));
    FDestColumn = NewColumn(factory.ItemMapDestColumnControllerClass(convertType->DestType));
    FFieldsColumn = NewColumn(factory.ItemMapFieldsConfigColumnControllerClass(convertType->DestType));
    // The columns become sub-controllers in the same order that Columns returns them.
    for (TItemMapColumnController* column : Columns()) AddSubController(*column);
}

TNToNItemMapController::~TNToNItemMapController() = default;

QList<TItemMapColumnController*> TNToNItemMapController::Columns() const {
    return {FSourceColumn.get(), FDestColumn.get(), FFieldsColumn.get()};
}

void TNToNItemMapController::InitUI() { PackageAs<TItemMapUIPackage>(QStringLiteral("TItemMapUIPackage")); }

void TNToNItemMapController::InitUIForSubControllers() {
    // All three columns share the one item map package instead of getting separate parts of it.
    for (TItemMapColumnController* column : Columns()) column->AttachUIPackage(UIPackage());
}

void TNToNItemMapController::SetOptions(TDataConvertModel* options) {
    TItemMapController::SetOptions(OptionsAs<TNToNItemMapOptions>(options, QStringLiteral("TNToNItemMapOptions")));
    // The base gets the cast item map options, while each column gets the uncast options object as
    // passed in.
    for (TItemMapColumnController* column : Columns()) column->SetOptions(options);
}

void TNToNItemMapController::SourceChanged() {
    for (TItemMapColumnController* column : Columns()) column->SourceChanged();
}

void TNToNItemMapController::DestChanged() {
    for (TItemMapColumnController* column : Columns()) column->DestChanged();
}

void TNToNItemMapController::AfterRun() {
    for (TItemMapColumnController* column : Columns()) column->AfterRun();
}
