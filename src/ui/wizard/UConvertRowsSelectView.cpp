/*
 * Sets up the rows-select controls. It fills the list with All and Part when the list is empty,
 * limits both counts to non-negative ints, and wires the events so that picking an entry toggles
 * the row controls before it reports a change.
 */
#include "ui/wizard/UConvertRowsSelectView.h"

#include "ui/wizard/UConvertRowsSelectUIPackage.h"

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <limits>

TConvertRowsSelectView::TConvertRowsSelectView(TConvertRowsSelectUIPackage& package) : FPackage(package) {
    TControlEventsSuspension suspension(this);
    QComboBox* rows = package.ConvertRows();
    // Only an empty list is filled, so entries the form already carries are kept and not doubled.
    if (rows->count() == 0) rows->addItems({QStringLiteral("All"), QStringLiteral("Part")});
    // No count can go below nothing.
    for (QSpinBox* spin : {package.ConvertRowsEdit(), package.SkipRowsEdit()})
        spin->setRange(0, std::numeric_limits<int>::max());
    RegisterIndexChanged(rows, [this] {
        ShowRowControls();
        FireChange();
    });
    RegisterValueChanged(package.ConvertRowsEdit());
    RegisterValueChanged(package.SkipRowsEdit());
    // Calling ShowRowControls directly still sets the visibility, because setCurrentIndex(0) emits
    // nothing when the index is already 0.
    rows->setCurrentIndex(0);
    ShowRowControls();
}

// Any entry after the first counts as Part. With no selection, currentIndex is -1 and counts as
// All.
bool TConvertRowsSelectView::IsPartChosen() const { return FPackage.ConvertRows()->currentIndex() > 0; }

void TConvertRowsSelectView::ShowRowControls() {
    const bool part = IsPartChosen();
    FPackage.ConvertRowsEdit()->setVisible(part);
    FPackage.SkipRowsEdit()->setVisible(part);
    FPackage.SkipRowsLabel()->setVisible(part);
}
