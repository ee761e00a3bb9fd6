/*
 * Item map of the many-to-many kind. It keeps the item list and two column objects made in Init;
 * both get the item list, and the destination one also follows the source and destination sets.
 * SelectItem turns a selected-entry index into a list position, selects the source table, resolves
 * or creates the destination table, points the destination set at it and applies the column
 * mapping. The destination column object also takes the run's start at index 0, each item's end
 * and the run's finish.
 */
#include "session/UNToNItemMapOptions.h"

#include "base/URttiUtil.h"
#include "platform/UException.h"
#include "session/UConvertSessionObjectFactory.h"
#include "session/UConvertTypeOptions.h"
#include "session/UDestSetOptions.h"
#include "session/UNItemSourceSetOptions.h"
#include "session/UTableItemMapDestColumnOptions.h"
#include "session/UTableItemMapSourceColumnOptions.h"

namespace {
const TClassRegistration<TNToNItemMapOptions> kTNToNItemMapOptionsRegistration("TNToNItemMapOptions");
}

TNToNItemMapOptions::TNToNItemMapOptions() = default;

TNToNItemMapOptions::~TNToNItemMapOptions() = default;

void TNToNItemMapOptions::Init(TConvertSessionObjectFactory& factory, const TConvertTypeOptions& convertType) {
    TItemMapOptions::Init(factory, convertType);
    FSourceColumn = CheckedCast<TTableItemMapSourceColumnOptions>(
        std::unique_ptr<TObject>(factory.NewItemMapSourceColumnOptions(convertType.SourceType)),
        QStringLiteral("TItemMapSourceColumnOptions"), QStringLiteral("TTableItemMapSourceColumnOptions"));
    FDestColumn = CheckedCast<TTableItemMapDestColumnOptions>(
        std::unique_ptr<TObject>(factory.NewItemMapDestColumnOptions(convertType.DestType)),
        QStringLiteral("TItemMapDestColumnOptions"), QStringLiteral("TTableItemMapDestColumnOptions"));
    // Both column objects are given the address of FItems, the same list Items() exposes.
    FSourceColumn->SetItems(&FItems);
    FDestColumn->SetItems(&FItems);
    // Sets given before Init reach FDestColumn here; the overrides below pass on later changes.
    FDestColumn->SetSourceSet(SourceSet());
    FDestColumn->SetDestSet(DestSet());
}

void TNToNItemMapOptions::SetSourceSet(TSourceSetOptions* sourceSet) {
    TItemMapOptions::SetSourceSet(sourceSet);
    // FDestColumn is null until Init, so a set given earlier is passed on in Init instead.
    if (FDestColumn) FDestColumn->SetSourceSet(sourceSet);
}

void TNToNItemMapOptions::SetDestSet(TDestSetOptions* destSet) {
    TItemMapOptions::SetDestSet(destSet);
    if (FDestColumn) FDestColumn->SetDestSet(destSet);
}

void TNToNItemMapOptions::Save(const QString& fileName, const QString& section) {
    FSourceColumn->Save(fileName, section);
    FDestColumn->Save(fileName, section);
}

void TNToNItemMapOptions::Load(const QString& fileName, const QString& section) {
    FSourceColumn->Load(fileName, section);
    FDestColumn->Load(fileName, section);
}

bool TNToNItemMapOptions::Equals(const TDataConvertModel& other) const {
    const auto* o = dynamic_cast<const TNToNItemMapOptions*>(&other);
    return o && FItems == o->FItems && FSourceColumn->Equals(*o->FSourceColumn) &&
           FDestColumn->Equals(*o->FDestColumn);
}

int TNToNItemMapOptions::GetItemCount() const {
    int count = 0;
    // Only selected entries count; e.g. selected, unselected, selected gives 2.
    for (const TItemMapItem& item : FItems) count += item.Selected ? 1 : 0;
    return count;
}

int TNToNItemMapOptions::GetOriginIndex(int index) const {
    int selected = -1;
    // selected starts at -1, so the first selected entry becomes 0; e.g. with selected,
    // unselected, selected, index 1 returns position 2. An index at or past the selected count
    // throws, naming the index.
    for (int p = 0; p < FItems.size(); ++p)
        if (FItems[p].Selected && ++selected == index) return p;
    throw Exception(QStringLiteral("TNToNItemMapOptions.GetOriginIndex(") + QString::number(index) + u')');
}

void TNToNItemMapOptions::SelectItem(int index) {
    const TItemMapItem& item = FItems[GetOriginIndex(index)];
    const QString sourceName = item.SourceName;
    QString destName = item.DestName;
    // The source set must be a TNItemSourceSetOptions, or the reference cast throws std::bad_cast;
    // the table's index there is found by name.
    auto& sourceSet = dynamic_cast<TNItemSourceSetOptions&>(*SourceSet());
    sourceSet.SelectItem(sourceSet.IndexOfItem(sourceName));
    // "To Be Created", in any letter case, names the new table after the source table.
    if (destName.compare(TItemMapItem::kToBeCreated, Qt::CaseInsensitive) == 0) destName = sourceName;
    // BeginRun is called only for the first selected item, so a run must start at index 0.
    if (index == 0) FDestColumn->BeginRun();
    // Nothing is created for an item whose column map would be refused.
    FDestColumn->CheckFieldsMap(sourceName);
    // The destination set is pointed at the returned table name, not at destName.
    const QString tableName = FDestColumn->EnsureDestTable(destName);
    DestSet()->SelectDest(tableName, sourceName);
    // The mapping is applied after SelectDest has rebuilt the destination options for this table.
    FDestColumn->ApplyFieldsMap(sourceName);
}

QStringList TNToNItemMapOptions::GetSourceItemNames() const {
    QStringList names;
    for (const TItemMapItem& item : FItems)
        if (item.Selected) names << item.SourceName;
    return names;
}

// The destination column object does the run's final work and returns the messages of what failed.
QStringList TNToNItemMapOptions::FinishRun() { return FDestColumn->FinishRun(); }

// The base call does nothing yet is kept before the destination column's own step.
void TNToNItemMapOptions::AfterConvertItem(int index) {
    TItemMapOptions::AfterConvertItem(index);
    FDestColumn->AfterConvertItem();
}
