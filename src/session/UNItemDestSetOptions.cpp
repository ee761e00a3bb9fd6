/*
 * Destination set of the many-table kind. It forwards saving, loading, comparing, after-load
 * handling and the set's name to a container that Init makes from the factory for the destination
 * kind. Init must run before any other method, since each one dereferences FContainer. SelectDest
 * hands the destination options and the table name to the container and ignores the source name.
 */
#include "session/UNItemDestSetOptions.h"

#include "base/URttiUtil.h"
#include "session/UConvertSessionObjectFactory.h"
#include "session/UDestOptions.h"
#include "session/UDestSetContainOptions.h"

namespace {
const TClassRegistration<TNItemDestSetOptions> kTNItemDestSetOptionsRegistration("TNItemDestSetOptions");
}

TNItemDestSetOptions::TNItemDestSetOptions() = default;

TNItemDestSetOptions::~TNItemDestSetOptions() = default;

void TNItemDestSetOptions::Init(TConvertSessionObjectFactory& factory, const QString& destKind) {
    TDestSetOptions::Init(factory, destKind);
    FContainer = CheckedCast<TDestSetContainOptions>(std::unique_ptr<TObject>(factory.NewDestSetContainOptions(destKind)),
                                                     QStringLiteral("TDataConvertModel"),
                                                     QStringLiteral("TDestSetContainOptions"));
}

void TNItemDestSetOptions::Save(const QString& fileName, const QString& section) { FContainer->Save(fileName, section); }

void TNItemDestSetOptions::Load(const QString& fileName, const QString& section) { FContainer->Load(fileName, section); }

bool TNItemDestSetOptions::Equals(const TDataConvertModel& other) const {
    const auto* o = dynamic_cast<const TNItemDestSetOptions*>(&other);
    // Another class, or a container with other content, compares unequal; the base class's state
    // is not compared.
    return o && FContainer->Equals(*o->FContainer);
}

void TNItemDestSetOptions::AfterLoad() { FContainer->AfterLoad(); }

void TNItemDestSetOptions::SelectDest(const QString& destName, const QString&) {
    // Applying the item also rebuilds the destination options' structure.
    FContainer->ApplyItem(*GetDestOptions(), destName);
}

QString TNItemDestSetOptions::DescribeSet() const { return FContainer->GetSetName(); }
