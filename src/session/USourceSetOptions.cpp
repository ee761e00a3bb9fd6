/*
 * Init records the source kind and the set type and asks the session factory for the source
 * options of that kind; the run hooks here do nothing.
 */
#include "session/USourceSetOptions.h"

#include "session/UConvertSessionObjectFactory.h"
#include "session/USourceOptions.h"

TSourceSetOptions::~TSourceSetOptions() = default;

void TSourceSetOptions::Init(TConvertSessionObjectFactory& factory, const QString& sourceKind,
                             const QString& setType) {
    FSourceKind = sourceKind;
    FSetType = setType;
    FSourceOptions = factory.NewSourceOptions(sourceKind);
}

void TSourceSetOptions::AfterRun(const QStringList&) {}

void TSourceSetOptions::SelectItem(int) {}

void TSourceSetOptions::PrepareRun(const QStringList&) {}
