/*
 * Common part of the destination options. The mapped fields are kept as an ordered name list, with
 * formats and NULLIF texts in name-keyed lists and flags in a name list, so every per-index getter
 * goes through the field's name. PrepareConvert runs the subclass hooks in a fixed order.
 */
#include "session/UDestOptions.h"

#include "base/UDBConvertGlobalStore.h"
#include "base/UDBGlobalStore.h"
#include "db/UDBObjectFactory.h"
#include "engine/UDBConvertObjectFactory.h"
#include "engine/UDateFormatMatcher.h"

// The general database store's factory is asked before the conversion store's.
QString TDestOptions::DestDBType() {
    if (TDBGlobalStore::DestFactory) return TDBGlobalStore::DestFactory->GetDBType();
    if (TDBConvertGlobalStore::DestFactory) return TDBConvertGlobalStore::DestFactory->GetDBType();
    return QStringLiteral("Oracle");
}

// The matcher exists from construction on, so AddField can always call it; SetDateFormatMatcher
// replaces it.
TDestOptions::TDestOptions() : FMatcher(std::make_unique<TDateFormatMatcher>()) {}

TDestOptions::~TDestOptions() = default;

// Flags are not part of the comparison.
bool TDestOptions::Equals(const TDataConvertModel& other) const {
    const auto* o = dynamic_cast<const TDestOptions*>(&other);
    return o && FFieldNames == o->FFieldNames && FFieldFormats == o->FFieldFormats &&
           FFieldNullIfs == o->FFieldNullIfs;
}

// AfterLoad first, so FitToSource works on rebuilt state; PrepareWriter last, once the columns are
// decided.
void TDestOptions::PrepareConvert(const QStringList& sourceColumns) {
    AfterLoad();
    FitToSource(sourceColumns);
    PrepareWriter();
}

void TDestOptions::ClearFields() {
    FFieldNames.clear();
    FFieldFormats.Clear();
    FFieldNullIfs.Clear();
    FFlaggedFields.clear();
}

void TDestOptions::AddField(const TDestItemInfo& info) {
    // A format means something only to a date field; any other would be handed to the
    // writer as a date mask.
    TDestItemInfo kept = info;
    // With the matcher disabled every format is dropped; with it enabled, a format such as
    // "yyyy-mm-dd" on a column it does not know as a date becomes empty.
    if (!FMatcher->IsEnabled() || !FMatcher->IsDateColumn(info.Name)) kept.Format.clear();
    AddFieldAsStored(kept);
}

void TDestOptions::AddFieldAsStored(const TDestItemInfo& info) {
    FFieldNames << info.Name;
    FFieldFormats.SetValue(info.Name, info.Format);
    FFieldNullIfs.SetValue(info.Name, info.NullIf);
    if (info.Flag) FFlaggedFields << info.Name;
}

void TDestOptions::SetDateFormatMatcher(std::unique_ptr<TDateFormatMatcher> matcher) { FMatcher = std::move(matcher); }
