/*
 * Drives the target page of one-table sessions through a single table destination sub-controller:
 * options, the source set and the UI package are passed down to it, and its changes are reported
 * as changes of this page. A changed source makes it select the table named after the source item.
 * ViewTargetData hands that table's select statement to the wizard services to show modally on the
 * target side.
 */
#include "ui/wizard/U1ItemDestSetController.h"

#include "platform/UException.h"
#include "session/U1ItemDestSetOptions.h"
#include "session/UDestOptions.h"
#include "session/USourceOptions.h"
#include "session/USourceSetOptions.h"
#include "ui/wizard/UWizardDlg.h"
#include "ui/wizard/UWizardObjectFactory.h"

namespace {
// Registers the class with the wizard object factory under this name.
const TWizardClassRegistration<T1ItemDestSetController> kT1ItemDestSetControllerRegistration("T1ItemDestSetController");
}

T1ItemDestSetController::T1ItemDestSetController() {
    AddSubController(FTableDest);
    // Every change of the table controller is forwarded as a view change of this page.
    FTableDest.OnChange = [this](TObject* sender) { ViewChanged(sender); };
}

T1ItemDestSetController::T1ItemDestSetController(const QStringList& arguments) : T1ItemDestSetController() {
    // Tables are the only destinations of this program.
    const QString kind = arguments.value(0, QStringLiteral("Table"));
    if (kind != QLatin1String("Table"))
        throw Exception(QStringLiteral("T1ItemDestSetController: no destination controller for the type ") + kind);
}

T1ItemDestSetController::~T1ItemDestSetController() = default;

void T1ItemDestSetController::SetOptions(TDataConvertModel* options) {
    TDestSetController::SetOptions(options);
    FOptions = OptionsAs<T1ItemDestSetOptions>(options, QStringLiteral("T1ItemDestSetOptions"));
    // When the options are not T1ItemDestSetOptions, FOptions is null and the table controller
    // gets null options.
    FTableDest.SetOptions(FOptions ? FOptions->GetDestOptions() : nullptr);
}

void T1ItemDestSetController::InitUIForSubControllers() { FTableDest.AttachUIPackage(UIPackage()); }

void T1ItemDestSetController::SetSourceSet(TSourceSetOptions* sourceSet) {
    TDestSetController::SetSourceSet(sourceSet);
    FTableDest.SetSourceOptions(sourceSet ? sourceSet->GetSourceOptions() : nullptr);
}

void T1ItemDestSetController::SourceChanged() {
    TSourceSetOptions* sourceSet = SourceSet();
    // Without a source set or source options the current target table is kept.
    if (!sourceSet || !sourceSet->GetSourceOptions()) return;
    FTableDest.SetTableFromSource(sourceSet->GetSourceOptions()->ItemName());
}

void T1ItemDestSetController::ViewTargetData() {
    QWidget* control = FTableDest.AnyControl();
    const QString sql = FTableDest.SelectTargetSql();
    // Nothing is shown while the table controller has no control or no select statement.
    if (!control || sql.isEmpty()) return;
    TWizardServices& services = ServicesOf(*control);
    // ShowSqlModal is optional in the services; when unset the request is dropped.
    if (services.ShowSqlModal) services.ShowSqlModal(TWizardServices::TSide::Target, sql);
}
