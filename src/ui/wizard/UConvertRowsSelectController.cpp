/*
 * Connects TConvertRowsSelectOptions to the rows part of a page. InitUI creates the view only when
 * the package has bound its row list. SaveToOptions and LoadFromOptions copy the row type, the
 * number of rows and the rows to skip between the options and the package's controls, and do
 * nothing without options or a view.
 */
#include "ui/wizard/UConvertRowsSelectController.h"

#include "session/UConvertRowsSelectOptions.h"
#include "ui/wizard/UConvertRowsSelectUIPackage.h"
#include "ui/wizard/UConvertRowsSelectView.h"
#include "ui/wizard/UWizardObjectFactory.h"

#include <QComboBox>
#include <QSpinBox>

static const TWizardClassRegistration<TConvertRowsSelectController> kTConvertRowsSelectControllerRegistration("TConvertRowsSelectController");

void TConvertRowsSelectController::SetOptions(TDataConvertModel* options) {
    TDataConvertController::SetOptions(options);
    FRowsSelect = OptionsAs<TConvertRowsSelectOptions>(options, QStringLiteral("TConvertRowsSelectOptions"));
}

void TConvertRowsSelectController::InitUI() {
    // A package no page has bound (a session kind without this part on a page) stays idle.
    if (!PackageAs<TConvertRowsSelectUIPackage>(QStringLiteral("TConvertRowsSelectUIPackage")).ConvertRows()) return;
    // Both PackageAs calls return the package already checked above.
    SetView(std::make_unique<TConvertRowsSelectView>(
        PackageAs<TConvertRowsSelectUIPackage>(QStringLiteral("TConvertRowsSelectUIPackage"))));
}

TConvertRowsSelectView& TConvertRowsSelectController::RowsView() const {
    // Holds because InitUI sets a TConvertRowsSelectView, the only view this controller creates;
    // call it only once View() is set.
    return static_cast<TConvertRowsSelectView&>(*View());
}

void TConvertRowsSelectController::SaveToOptions() {
    if (!FRowsSelect || !View()) return;
    auto& package = PackageAs<TConvertRowsSelectUIPackage>(QStringLiteral("TConvertRowsSelectUIPackage"));
    const QString type = package.ConvertRows()->currentText();
    FRowsSelect->LoadRowsType = type;
    // Under "All" the stored count is 0 whatever the edit shows; any other type, such as "Part"
    // with 100 in the edit, stores 100.
    FRowsSelect->LoadRows = type != QLatin1String("All") ? package.ConvertRowsEdit()->value() : 0;
    FRowsSelect->SkipRows = package.SkipRowsEdit()->value();
}

void TConvertRowsSelectController::LoadFromOptions() {
    if (!FRowsSelect || !View()) return;
    auto& package = PackageAs<TConvertRowsSelectUIPackage>(QStringLiteral("TConvertRowsSelectUIPackage"));
    QComboBox* rows = package.ConvertRows();
    // Case-insensitive match; a stored type that is not in the list leaves the list's selection
    // and its shown controls as they were.
    const int index = rows->findText(FRowsSelect->LoadRowsType, Qt::MatchFixedString);
    if (index >= 0) {
        rows->setCurrentIndex(index);
        // Events are suspended while loading, so the list's own handler does not run; an
        // earlier "Part" must not leave its controls showing under "All".
        RowsView().ShowRowControls();
    }
    package.ConvertRowsEdit()->setValue(qMax(0, FRowsSelect->LoadRows));
    package.SkipRowsEdit()->setValue(qMax(0, FRowsSelect->SkipRows));
}
