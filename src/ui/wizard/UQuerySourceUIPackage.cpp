/*
 * Owns a query package and binds it to the form. It is registered in the wizard factory by name so
 * TQuerySourceController can fetch it.
 */
#include "ui/wizard/UQuerySourceUIPackage.h"

#include "ui/wizard/USourceQueryUIPackage.h"
#include "ui/wizard/UWizardObjectFactory.h"

static const TWizardClassRegistration<TQuerySourceUIPackage> kTQuerySourceUIPackageRegistration("TQuerySourceUIPackage");

TQuerySourceUIPackage::TQuerySourceUIPackage() : FQuery(std::make_unique<TSourceQueryUIPackage>()) {}

TQuerySourceUIPackage::~TQuerySourceUIPackage() = default;

void TQuerySourceUIPackage::BindControls(QWidget& form) { FQuery->BindControls(form); }
