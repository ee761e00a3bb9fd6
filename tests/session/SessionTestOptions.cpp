#include "SessionTestOptions.h"

#include "app/URttiUtil.h"
#include "platform/UIniFile.h"
#include "session/UConvertSessionObjectFactory.h"

#include <QFile>

namespace {
template <class T>
const T* As(const TDataConvertModel& other) {
    return dynamic_cast<const T*>(&other);
}

bool FileContains(const QString& fileName, const QByteArray& text) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains(text);
}

const TClassRegistration<TTableSourceOptions> regTableSource("TTableSourceOptions");
const TClassRegistration<TQuerySourceOptions> regQuerySource("TQuerySourceOptions");
const TClassRegistration<TSchemaChoiceOptions> regChoice("TSchemaChoiceOptions");
const TClassRegistration<TTableDestOptions> regTableDest("TTableDestOptions");
const TClassRegistration<TSchemaContainOptions> regContain("TSchemaContainOptions");
const TClassRegistration<T1ItemSourceSetOptions> reg1Source("T1ItemSourceSetOptions");
const TClassRegistration<TNItemSourceSetOptions> regNSource("TNItemSourceSetOptions");
const TClassRegistration<T1ItemDestSetOptions> reg1Dest("T1ItemDestSetOptions");
const TClassRegistration<TNItemDestSetOptions> regNDest("TNItemDestSetOptions");
const TClassRegistration<T1To1ItemMapOptions> reg1To1("T1To1ItemMapOptions");
const TClassRegistration<TNTo1ItemMapOptions> regNTo1("TNTo1ItemMapOptions");
const TClassRegistration<TNToNItemMapOptions> regNToN("TNToNItemMapOptions");
}  // namespace

void TTableSourceOptions::Save(const QString& fileName, const QString& section) {
    TIniFile ini(fileName, TIniFile::Buffered);
    Columns.Save(ini, section);
    Table.Save(ini, section);
    ini.UpdateFile();
}

void TTableSourceOptions::Load(const QString& fileName, const QString& section) {
    const TIniFile ini(fileName);
    Columns = TSourceColumnsSettings::Load(ini, section, true);
    Table = TSourceTableSettings::Load(ini, section, sessiontest::kSourceDefaultSchema);
}

bool TTableSourceOptions::Equals(const TDataConvertModel& other) const {
    const auto* o = As<TTableSourceOptions>(other);
    return o && Columns == o->Columns && Table == o->Table;
}

QString TTableSourceOptions::DescribeSource() const {
    return (QStringLiteral("DB: test, Table: ") + Table.SourceSchema + u'.' + Table.SourceTable).trimmed();
}

void TQuerySourceOptions::Save(const QString& fileName, const QString& section) {
    TIniFile ini(fileName, TIniFile::Buffered);
    Columns.Save(ini, section);
    Query.Save(ini, section);
    ini.UpdateFile();
}

void TQuerySourceOptions::Load(const QString& fileName, const QString& section) {
    const TIniFile ini(fileName);
    Columns = TSourceColumnsSettings::Load(ini, section, false);
    Query = TSourceQuerySettings::Load(ini, section);
}

bool TQuerySourceOptions::Equals(const TDataConvertModel& other) const {
    const auto* o = As<TQuerySourceOptions>(other);
    return o && Columns == o->Columns && Query == o->Query;
}

void TSchemaChoiceOptions::Save(const QString& fileName, const QString& section) {
    TIniFile ini(fileName, TIniFile::Buffered);
    Choice.Save(ini, section);
    ini.UpdateFile();
}

void TSchemaChoiceOptions::Load(const QString& fileName, const QString& section) {
    Choice = TSourceChoiceSettings::Load(TIniFile(fileName), section, sessiontest::kSourceDefaultSchema);
}

bool TSchemaChoiceOptions::Equals(const TDataConvertModel& other) const {
    const auto* o = As<TSchemaChoiceOptions>(other);
    return o && Choice == o->Choice;
}

void TTableDestOptions::Save(const QString& fileName, const QString& section) {
    TIniFile ini(fileName, TIniFile::Buffered);
    Table.Save(ini, section);
    ini.UpdateFile();
}

void TTableDestOptions::Load(const QString& fileName, const QString& section) {
    Table = TDestTableSettings::Load(TIniFile(fileName), section, sessiontest::kDestDefaultSchema);
}

bool TTableDestOptions::Equals(const TDataConvertModel& other) const {
    const auto* o = As<TTableDestOptions>(other);
    return o && Table == o->Table;
}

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

void T1ItemSourceSetOptions::Save(const QString& fileName, const QString& section) {
    GetSourceOptions()->Save(fileName, section);
}

void T1ItemSourceSetOptions::Load(const QString& fileName, const QString& section) {
    GetSourceOptions()->Load(fileName, section);
    GetSourceOptions()->AfterLoad();
}

bool T1ItemSourceSetOptions::Equals(const TDataConvertModel& other) const {
    const auto* o = As<T1ItemSourceSetOptions>(other);
    return o && GetSourceOptions()->Equals(*o->GetSourceOptions());
}

QString T1ItemSourceSetOptions::DescribeSet() const {
    return GetSourceOptions()->DescribeSource();
}

void TNItemSourceSetOptions::Init(TConvertSessionObjectFactory& factory, const QString& sourceKind,
                                  const QString& setType) {
    TSourceSetOptions::Init(factory, sourceKind, setType);
    FChoice.reset(dynamic_cast<TSchemaChoiceOptions*>(factory.NewSourceSetChoiceOptions(sourceKind).release()));
}

void TNItemSourceSetOptions::Save(const QString& fileName, const QString& section) {
    FChoice->Save(fileName, section);
    GetSourceOptions()->Save(fileName, section);
}

void TNItemSourceSetOptions::Load(const QString& fileName, const QString& section) {
    FChoice->Load(fileName, section);
    if (SetType() == QLatin1String("SetTypeNTo1") || FileContains(fileName, "MapColumns="))
        GetSourceOptions()->Load(fileName, section);
}

bool TNItemSourceSetOptions::Equals(const TDataConvertModel& other) const {
    const auto* o = As<TNItemSourceSetOptions>(other);
    return o && FChoice->Equals(*o->FChoice) && GetSourceOptions()->Equals(*o->GetSourceOptions());
}

void TNItemSourceSetOptions::SelectItem(int index) {
    auto* table = dynamic_cast<TTableSourceOptions*>(GetSourceOptions());
    table->Table.SourceSchema = FChoice->Choice.SourceSchema;
    table->Table.SourceTable = FChoice->Choice.SelectedItems.value(index);
}

int TNItemSourceSetOptions::GetItemCount() const {
    return int(FChoice->Choice.SelectedItems.size());
}

QString TNItemSourceSetOptions::DescribeSet() const {
    return FChoice->Choice.SourceSchema;
}

void T1ItemDestSetOptions::Save(const QString& fileName, const QString& section) {
    GetDestOptions()->Save(fileName, section);
}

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

QString TNItemDestSetOptions::DescribeSet() const {
    return FContainer->Batch.DestSchema;
}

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

int TNToNItemMapOptions::GetItemCount() const {
    int count = 0;
    for (const TItemMapEntry& entry : Maps.TableMaps) count += entry.Selected ? 1 : 0;
    return count;
}

void TNToNItemMapOptions::SelectItem(int index) {
    SourceSet()->SelectItem(index);
}
