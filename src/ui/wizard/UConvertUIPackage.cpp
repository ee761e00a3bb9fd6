/*
 * Creates the eight part packages for a convert type from the factory and owns them, together with
 * its own copy of the convert type. BindControls binds every part to the same form. Parts lists
 * the packages in member order, with misc before execute, while binding puts execute before misc.
 */
#include "ui/wizard/UConvertUIPackage.h"

#include "session/UConvertTypeOptions.h"
#include "ui/wizard/UPartUIPackage.h"
#include "ui/wizard/UWizardObjectFactory.h"

// The cloned convert type lets the caller's options go away after construction.
TConvertUIPackage::TConvertUIPackage(const TWizardObjectFactory& factory, const TConvertTypeOptions& options)
    : FConvertType(TConvertTypeOptions::Clone(options)),
      FSourceArea(factory.NewSourceAreaUIPackage(options)),
      FDestArea(factory.NewDestAreaUIPackage(options)),
      FItemMap(factory.NewItemMapUIPackage(options)),
      FFieldMap(factory.NewFieldMapUIPackage(options)),
      FPreview(factory.NewPreviewUIPackage(options)),
      FRowsSelect(factory.NewRowsSelectUIPackage()),
      FMisc(factory.NewMiscUIPackage()),
      FExecute(factory.NewExecuteUIPackage(options)) {}

TConvertUIPackage::~TConvertUIPackage() = default;

void TConvertUIPackage::BindControls(QWidget& form) {
    FSourceArea->BindControls(form);
    FDestArea->BindControls(form);
    FItemMap->BindControls(form);
    FFieldMap->BindControls(form);
    FPreview->BindControls(form);
    FRowsSelect->BindControls(form);
    FExecute->BindControls(form);
    FMisc->BindControls(form);
}

// Execute and misc are swapped relative to the configuration's Controllers list, so code that
// pairs the two lists by index gets those two wrong.
QList<TPartUIPackage*> TConvertUIPackage::Parts() const {
    return {FSourceArea.get(), FDestArea.get(), FItemMap.get(),  FFieldMap.get(),
            FPreview.get(),    FRowsSelect.get(), FMisc.get(), FExecute.get()};
}
