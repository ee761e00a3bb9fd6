#include "schema/UScriptTableBuilder.h"

#include "base/UDBImportSettings.h"
#include "db/UTableInfo.h"
#include "schema/UTableCreateHelper.h"
#include "schema/UOracleTableCreator.h"
#include "schema/UTableCreator.h"

namespace {
const QString kEnd = QStringLiteral(";\r\n");


// A description of plain columns: no key, no default, no index.
TTableInfo PlainTable(const QString& schema, const QString& table) {
    TTableInfo info;
    info.Schema = schema;
    info.TableName = table;
    return info;
}

void AddPlainColumn(TTableInfo& info, const QString& name, const QString& type) {
    info.FieldNames << name;
    info.FieldTypes.SetValue(name, type);
    info.NotNulls.SetValue(name, QStringLiteral("false"));
    info.PrimaryKeys.SetValue(name, QStringLiteral("false"));
    info.AutoIncrements.SetValue(name, QStringLiteral("false"));
}
}  // namespace

QString TScriptTable::FieldFor(const QString& sourceName) const {
    qsizetype at = SourceNames.indexOf(sourceName);
    if (at < 0) {
        for (qsizetype i = 0; i < SourceNames.size() && at < 0; ++i)
            if (SourceNames[i].compare(sourceName, Qt::CaseInsensitive) == 0) at = i;
    }
    return at < 0 ? QString() : FieldNames.value(at);
}

QString TScriptTable::HeaderText() const { return CreateTableSql.trimmed() + kEnd; }

QString TScriptTable::TrailerText() const {
    QString text;
    for (const QString& sql : IndexSqls) text += sql.trimmed() + kEnd;
    return text;
}

TScriptTableBuilder::TScriptTableBuilder(const QString& destDBType)
    : FDestDBType(destDBType), FCreator(TTableCreator::NewTableCreator(destDBType)) {
    // Nothing is executed: the statements go into the script.
    FCreator->SetExecutor(nullptr);
    // A script runs on servers of today (12.2 and later), whose names take 128 bytes, unless
    // config.ini says it is meant for an older one.
    if (auto* oracle = dynamic_cast<TOracleTableCreator*>(FCreator.get()))
        oracle->SetMaxNameLength(TDBImportSettings::ScriptNameBytes());
}

TScriptTableBuilder::~TScriptTableBuilder() = default;

TScriptTable TScriptTableBuilder::FromFields(const QString& destSchema, const QString& destTable,
                                             const QStringList& names, const TNameValueList& dbTypes) {
    TTableInfo info = PlainTable(destSchema, destTable);
    for (const QString& name : names) AddPlainColumn(info, name, dbTypes.Value(name).trimmed());
    return Build(info);
}

TScriptTable TScriptTableBuilder::FromSourceTable(const TTableInfoReader& reader, const QString& sourceDBType,
                                                  const QString& sourceSchema, const QString& sourceTable,
                                                  const QString& destSchema, const QString& destTable,
                                                  const QStringList& keyColumns) {
    TTableInfoMapper mapper(reader);
    mapper.SetKeyColumns(keyColumns);
    const std::unique_ptr<TTableInfo> info =
        mapper.Map(sourceDBType, sourceSchema, destTable, destSchema, FDestDBType, sourceTable);
    return Build(*info);
}

TScriptTable TScriptTableBuilder::FromFieldKinds(const QString& destSchema, const QString& destTable,
                                                 const TNameValueList& kinds) {
    TTableCreateHelper helper;
    helper.BuildFromFieldKinds(kinds, FDestDBType);
    TTableInfo info = PlainTable(destSchema, destTable);
    for (qsizetype i = 0; i < kinds.Count(); ++i)
        AddPlainColumn(info, kinds.Name(i), helper.ProposedTypes.Value(kinds.Name(i)));
    return Build(info);
}

TScriptTable TScriptTableBuilder::Build(const TTableInfo& info) {
    const TTableInfoInUse inUse(*FCreator, info);
    FCreator->BuildStatements();
    TScriptTable table;
    table.Schema = FCreator->CreatedSchemaName();
    table.TableName = FCreator->CreatedTableName();
    table.SourceNames = info.FieldNames;
    table.FieldNames = FCreator->ColumnNames();
    for (qsizetype i = 0; i < table.FieldNames.size(); ++i) {
        const QString type = info.FieldTypes.Value(info.FieldNames.value(i)).trimmed();
        table.FieldDBTypes.SetValue(table.FieldNames[i], type.isEmpty() ? FCreator->DefaultFieldType() : type);
    }
    table.NotNullColumns = FCreator->NotNullColumnNames();
    table.CreateTableSql = FCreator->CreateTableSQL();
    table.IndexSqls = FCreator->IndexSQLs();
    return table;
}
