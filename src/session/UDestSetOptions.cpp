/*
 * Init keeps the destination kind and gets its destination options from the session factory; the
 * base SelectDest does nothing.
 */
#include "session/UDestSetOptions.h"

#include "session/UConvertSessionObjectFactory.h"
#include "session/UDestOptions.h"

TDestSetOptions::~TDestSetOptions() = default;

void TDestSetOptions::Init(TConvertSessionObjectFactory& factory, const QString& destKind) {
    FDestKind = destKind;
    FDestOptions = factory.NewDestOptions(destKind);
}

void TDestSetOptions::SelectDest(const QString&, const QString&) {}
