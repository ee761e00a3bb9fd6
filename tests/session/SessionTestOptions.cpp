/*
 * Implements the test destination and item map option classes and registers each under the class
 * name the session factory asks for, through file-scope TClassRegistration objects. The concrete
 * classes write their settings struct to the given ini section through a buffered TIniFile flushed
 * by UpdateFile. They load by reading the struct back with the test default schema, and compare by
 * dynamic class plus settings. The set classes pass Save, Load, Equals and descriptions on to an
 * inner options object, owned or inherited.
 */
#include "SessionTestOptions.h"

#include "app/URttiUtil.h"
#include "platform/UIniFile.h"
#include "session/UConvertSessionObjectFactory.h"

namespace {
// Yields null when other is of a different class, so every Equals below is false across classes
// rather than casting wrongly.
template <class T>
const T* As(const TDataConvertModel& other) {
    return dynamic_cast<const T*>(&other);
}

// These names must equal the class names the factory returns, such as "T1ItemDestSetOptions", or
// the factory finds no class to build.
const TClassRegistration<TTableDestOptions> regTableDest("TTableDestOptions");
const TClassRegistration<TSchemaContainOptions> regContain("TSchemaContainOptions");
const TClassRegistration<T1ItemDestSetOptions> reg1Dest("T1ItemDestSetOptions");
const TClassRegistration<TNItemDestSetOptions> regNDest("TNItemDestSetOptions");
const TClassRegistration<T1To1ItemMapOptions> reg1To1("T1To1ItemMapOptions");
const TClassRegistration<TNTo1ItemMapOptions> regNTo1("TNTo1ItemMapOptions");
const TClassRegistration<TNToNItemMapOptions> regNToN("TNToNItemMapOptions");
}  // namespace

void TTableDestOptions::Save(const QString& fileName, const QString& section) {
    // The buffered file is written out by UpdateFile, so that call closes every Save here.
    TIniFile ini(fileName, TIniFile::Buffered);
    Table.Save(ini, section);
    ini.UpdateFile();
}

void TTableDestOptions::Load(const QString& fileName, const QString& section) {
    // Keys missing from the file fall back to the test default schema passed in here.
    Table = TDestTableSettings::Load(TIniFile(fileName), section, sessiontest::kDestDefaultSchema);
}

bool TTableDestOptions::Equals(const TDataConvertModel& other) const {
    const auto* o = As<TTableDestOptions>(other);
    return o && Table == o->Table;
}

// A blank or whitespace-only table gives no description. Otherwise it reads like "DB: test, Table:
// SCOTT.ORDERS".
QString TTableDestOptions::DescribeDest() const {
    if (Table.DestTable.trimmed().isEmpty()) return {};
    return QStringLiteral("DB: test, Table: ") + Table.DestSchema + u'.' + Table.DestTable;
}

void TSchemaContainOptions::Save(const QString& fileName, const QString& section) {
    TIniFile ini(fileName, TIniFile::Buffered);
    Batch.Save(ini, section);
    ini.UpdateFile();
}

void TSchemaContainOptions::Load(const QString& fileName, const QString& section) {
    Batch = TDestBatchSettings::Load(TIniFile(fileName), section, sessiontest::kDestDefaultSchema);
}

bool TSchemaContainOptions::Equals(const TDataConvertModel& other) const {
    const auto* o = As<TSchemaContainOptions>(other);
    return o && Batch == o->Batch;
}

void T1ItemDestSetOptions::Save(const QString& fileName, const QString& section) {
    GetDestOptions()->Save(fileName, section);
}

// AfterLoad runs only after the inner options have read their keys, so it sees the loaded values.
void T1ItemDestSetOptions::Load(const QString& fileName, const QString& section) {
    GetDestOptions()->Load(fileName, section);
    GetDestOptions()->AfterLoad();
}

bool T1ItemDestSetOptions::Equals(const TDataConvertModel& other) const {
    const auto* o = As<T1ItemDestSetOptions>(other);
    return o && GetDestOptions()->Equals(*o->GetDestOptions());
}

QString T1ItemDestSetOptions::DescribeSet() const {
    return GetDestOptions()->DescribeDest();
}

// The base Init runs first. Then the container is created by the factory's DestSetContainOptions
// class for destKind, which the registration above maps to TSchemaContainOptions. Save, Load and
// Equals dereference FContainer, so Init must come before them.
void TNItemDestSetOptions::Init(TConvertSessionObjectFactory& factory, const QString& destKind) {
    TDestSetOptions::Init(factory, destKind);
    FContainer.reset(dynamic_cast<TSchemaContainOptions*>(factory.NewDestSetContainOptions(destKind).release()));
}

void TNItemDestSetOptions::Save(const QString& fileName, const QString& section) {
    FContainer->Save(fileName, section);
}

void TNItemDestSetOptions::Load(const QString& fileName, const QString& section) {
    FContainer->Load(fileName, section);
}

bool TNItemDestSetOptions::Equals(const TDataConvertModel& other) const {
    const auto* o = As<TNItemDestSetOptions>(other);
    return o && FContainer->Equals(*o->FContainer);
}

// A set of destination tables is described by its destination schema alone.
QString TNItemDestSetOptions::DescribeSet() const {
    return FContainer->Batch.DestSchema;
}

// These maps keep no state per item, so selecting one only moves the source set.
void TNullStoredItemMapOptions::SelectItem(int index) {
    SourceSet()->SelectItem(index);
}

void TNToNItemMapOptions::Save(const QString& fileName, const QString& section) {
    TIniFile ini(fileName, TIniFile::Buffered);
    Maps.Save(ini, section);
    ini.UpdateFile();
}

void TNToNItemMapOptions::Load(const QString& fileName, const QString& section) {
    Maps = TItemMapSettings::Load(TIniFile(fileName), section);
}

bool TNToNItemMapOptions::Equals(const TDataConvertModel& other) const {
    const auto* o = As<TNToNItemMapOptions>(other);
    return o && Maps == o->Maps;
}

// Only selected entries count: three maps with two selected give 2.
int TNToNItemMapOptions::GetItemCount() const {
    int count = 0;
    for (const TItemMapEntry& entry : Maps.TableMaps) count += entry.Selected ? 1 : 0;
    return count;
}

void TNToNItemMapOptions::SelectItem(int index) {
    SourceSet()->SelectItem(index);
}
