#include "session/UDestSetContainOptions.h"

#include "base/UDBGlobalStore.h"
#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "platform/UException.h"
#include "session/UDestBatchDBOptions.h"
#include "session/UDestSchemaOptions.h"
#include "session/UTableDestOptions.h"

#include <QDir>

TDestSetContainOptions::TDestSetContainOptions()
    : FSchema(std::make_unique<TDestSchemaOptions>()), FBatch(std::make_unique<TDestBatchDBOptions>()) {
    AfterLoad();
}

TDestSetContainOptions::~TDestSetContainOptions() = default;

TDBObjectFactory* TDestSetContainOptions::Factory() const { return TDBGlobalStore::DestFactory; }

void TDestSetContainOptions::Save(const QString& fileName, const QString& section) {
    FSchema->Save(fileName, section);
    FBatch->Save(fileName, section);
}

void TDestSetContainOptions::Load(const QString& fileName, const QString& section) {
    FSchema->Load(fileName, section);
    FBatch->Load(fileName, section);
}

bool TDestSetContainOptions::Equals(const TDataConvertModel& other) const {
    const auto* o = dynamic_cast<const TDestSetContainOptions*>(&other);
    return o && FSchema->Equals(*o->FSchema) && FBatch->Equals(*o->FBatch);
}

void TDestSetContainOptions::AfterLoad() {
    FTables.clear();
    if (TDBObjectFactory* factory = TDestSchemaOptions::ConnectedDestFactory())
        FTables = factory->GetDictionary()->GetTableNames(FSchema->DestSchema);
}

QString TDestSetContainOptions::Describe() const {
    return TDataConvertModel::Describe() + QStringLiteral("\r\nSchema: ") + FSchema->DestSchema +
           QStringLiteral("\r\nLoadType: ") + FBatch->LoadType;
}

void TDestSetContainOptions::ApplyItem(TDestOptions& destOptions, const QString& name) {
    auto* table = dynamic_cast<TTableDestOptions*>(&destOptions);
    if (!table)
        throw Exception(QStringLiteral("Cast Error: TDestOptions to TTableDestOptions, Real type: ") +
                        destOptions.ClassName());
    const QString tableName = MakeTableName(name);
    table->SetSchema(FSchema->DestSchema);
    table->SetTable(tableName);
    table->SetLoadType(FBatch->LoadType);
    // An offline load writes each table's statements into a script of its own.
    table->SetSqlFile(FBatch->SaveToSqlFolder.isEmpty()
                          ? QString()
                          : QDir(FBatch->SaveToSqlFolder).filePath(tableName + QStringLiteral(".sql")));
    // The scripts are written as a one-table session's file is: in the encoding the session
    // names, by default UTF-8 without a byte order mark (read by SQL*Plus and editors alike).
    const QString encoding = FBatch->SqlToSqlEncoding.isEmpty() ? QStringLiteral("UTF-8") : FBatch->SqlToSqlEncoding;
    table->SetSqlFileEncoding(FBatch->SaveToSqlFolder.isEmpty() ? QString() : encoding);
    table->ClearFields();
    // The item map hands over the table a script creates, after this.
    table->ClearScriptTable();
    table->AfterLoad();
}

bool TDestSetContainOptions::IsNewTable(const QString& name) const {
    if (FTables.contains(name)) return false;
    // Created tables take the name the database stores for the one written (ORDERS for orders).
    TDBObjectFactory* factory = TDestSchemaOptions::ConnectedDestFactory();
    return !factory || !FTables.contains(factory->GetDictionary()->StoredName(name));
}

QString TDestSetContainOptions::GetSetName() const {
    if (!FSchema->DestSchema.isEmpty()) return FSchema->DestSchema;
    TDBObjectFactory* factory = TDestSchemaOptions::ConnectedDestFactory();
    return factory ? factory->GetDictionary()->GetDatabaseName() : QString();
}

QString TDestSetContainOptions::MakeTableName(const QString& name) const {
    return QString(name).replace(u'\\', u'_').replace(u'/', u'_');
}
