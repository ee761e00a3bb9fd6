/*
 * Wraps an origin controller chosen by kind and shows the origin's sample in a grid. The
 * constructor builds the origin and hooks its change callback, and InitUI takes the grid from the
 * page package. SetOptions keeps the source options and forwards them to the origin. Loading, and
 * every origin change, refills the grid from the options' column names and sample rows.
 */
#include "ui/wizard/UShowDataSourceController.h"

#include "platform/UException.h"
#include "session/USourceOptions.h"
#include "ui/wizard/UShowDataSourceUIPackage.h"
#include "ui/wizard/USourceDataGridMapper.h"
#include "ui/wizard/UWizardObjectFactory.h"
#include "ui/wizard/UWizardPartFactory.h"

#include <QTableWidget>

static const TWizardClassRegistration<TShowDataSourceController> kTShowDataSourceControllerRegistration("TShowDataSourceController");

TShowDataSourceController::TShowDataSourceController(const QStringList& arguments) {
    // The first argument selects the origin kind. Without one, no origin can be built, so
    // construction throws.
    if (arguments.isEmpty()) throw Exception(QStringLiteral("TShowDataSourceController needs the origin kind"));
    FOrigin = TWizardPartFactory::Get().NewSourceController(arguments.first());
    AddSubController(*FOrigin);
    FOrigin->OnChange = [this](TObject* sender) { OriginChanged(sender); };
}

TShowDataSourceController::~TShowDataSourceController() = default;

void TShowDataSourceController::InitUI() {
    FGrid = PackageAs<TShowDataSourceUIPackage>(QStringLiteral("TShowDataSourceUIPackage")).DataGrid;
}

void TShowDataSourceController::InitUIForSubControllers() {
    FOrigin->AttachUIPackage(&PackageAs<TShowDataSourceUIPackage>(QStringLiteral("TShowDataSourceUIPackage")).OriginPackage());
}

void TShowDataSourceController::SetOptions(TDataConvertModel* options) {
    FSourceOptions = OptionsAs<TSourceOptions>(options, QStringLiteral("TSourceOptions"));
    FOrigin->SetOptions(options);
}

void TShowDataSourceController::LoadFromOptions() { FillGrid(); }

// The grid is refilled before ViewChanged, so the new sample is already shown when the change is
// passed on.
void TShowDataSourceController::OriginChanged(TObject* sender) {
    FillGrid();
    ViewChanged(sender);
}

void TShowDataSourceController::FillGrid() {
    // The grid is null when the page has no "grdData", and the options are null before SetOptions.
    // In either case nothing is drawn.
    if (!FGrid || !FSourceOptions) return;
    TSourceDataGridMapper::Fill(*FGrid, FSourceOptions->AllColumnNames(), FSourceOptions->SampleRows());
}
