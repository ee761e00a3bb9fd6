/*
 * Builds the CREATE TABLE text of a script without running it: a creator for the destination type,
 * with no executor and the run's name registry, turns a table description into statements.
 * FromFields, FromFieldKinds and FromSourceTable each make a description and pass it to Build.
 * Build reads back the created names, column types, key and statements into a TScriptTable. A
 * TScriptTable maps source column names to created ones, gives the text around the rows, and
 * becomes a TRunTable for the foreign key plan, whose statements come through the same creator.
 */
#include "schema/UScriptTableBuilder.h"

#include "base/UDBImportSettings.h"
#include "db/UTableInfo.h"
#include "schema/UTableCreateHelper.h"
#include "schema/UOracleTableCreator.h"
#include "schema/UTableCreator.h"

namespace {
// Every statement is ended with a semicolon and a CRLF line end.
const QString kEnd = QStringLiteral(";\r\n");


// A description of plain columns: no key, no default, no index.
TTableInfo PlainTable(const QString& schema, const QString& table) {
    TTableInfo info;
    info.Schema = schema;
    info.TableName = table;
    return info;
}

// Doubles each single quote inside the quotes: it's becomes 'it''s'.
QString TextLiteral(const QString& text) { return u'\'' + QString(text).replace(u'\'', QLatin1String("''")) + u'\''; }

// SQL*Plus goes on after a failed statement, so a table that could not be created would make
// every row after it fail on its own. The CREATE may fail because the table exists (ORA-00955),
// which is fine; any other failure leaves no table, and this block then ends the script.
QString OracleCreatedCheck(const QString& schema, const QString& table) {
    // With no schema, the owner is the session's current schema, read when the script runs.
    const QString owner = schema.isEmpty() ? QStringLiteral("SYS_CONTEXT('USERENV','CURRENT_SCHEMA')") : TextLiteral(schema);
    const QString shown = schema.isEmpty() ? table : schema + u'.' + table;
    // Between the two WHENEVER lines, an error exits with failure and rolls back. Afterwards
    // errors are let through again, so a failed row does not stop the script.
    return QStringLiteral("WHENEVER SQLERROR EXIT FAILURE ROLLBACK\r\n"
                          "DECLARE\r\n"
                          "  n NUMBER;\r\n"
                          "BEGIN\r\n"
                          "  SELECT COUNT(*) INTO n FROM all_tables WHERE owner = %1 AND table_name = %2;\r\n"
                          "  IF n = 0 THEN\r\n"
                          "    raise_application_error(-20001, %3);\r\n"
                          "  END IF;\r\n"
                          "END;\r\n"
                          "/\r\n"
                          "WHENEVER SQLERROR CONTINUE\r\n")
        .arg(owner, TextLiteral(table),
             TextLiteral(QStringLiteral("The table %1 could not be created; the script stops before its rows.").arg(shown)));
}

void AddPlainColumn(TTableInfo& info, const QString& name, const QString& type) {
    info.FieldNames << name;
    // Added, not set: two columns whose names differ only in case keep an entry each.
    if (!type.isEmpty()) info.FieldTypes.Add(name + u'=' + type);
    // Each column gets explicit false entries: nullable, not in the key, and not auto-incremented.
    info.NotNulls.Add(name + QStringLiteral("=false"));
    info.PrimaryKeys.Add(name + QStringLiteral("=false"));
    info.AutoIncrements.Add(name + QStringLiteral("=false"));
}
}  // namespace

QString TScriptTable::FieldFor(const QString& sourceName) const {
    // An exact match is tried first; only when none exists is the first match ignoring case taken.
    qsizetype at = SourceNames.indexOf(sourceName);
    if (at < 0) {
        for (qsizetype i = 0; i < SourceNames.size() && at < 0; ++i)
            if (SourceNames[i].compare(sourceName, Qt::CaseInsensitive) == 0) at = i;
    }
    // No match gives an empty name, and so does a position FieldNames lacks.
    return at < 0 ? QString() : FieldNames.value(at);
}

QStringList TScriptTable::FieldsFor(const QStringList& sourceNames) const {
    // Marks positions already used, so repeated or case-variant requests map to different columns.
    // Asking for id twice against the sources Id and ID gives the field of Id, then the field of
    // ID.
    QList<bool> taken(SourceNames.size(), false);
    QStringList fields;
    for (const QString& sourceName : sourceNames) {
        qsizetype at = -1;
        for (qsizetype i = 0; i < SourceNames.size() && at < 0; ++i)
            if (!taken[i] && SourceNames[i] == sourceName) at = i;
        for (qsizetype i = 0; i < SourceNames.size() && at < 0; ++i)
            if (!taken[i] && SourceNames[i].compare(sourceName, Qt::CaseInsensitive) == 0) at = i;
        if (at >= 0) taken[at] = true;
        // An unmatched name keeps its place as an empty entry, so the result lines up with the
        // request.
        fields << (at < 0 ? QString() : FieldNames.value(at));
    }
    return fields;
}

TRunTable TScriptTable::RunTable() const {
    TRunTable table;
    table.SourceSchema = SourceSchema;
    table.SourceTable = SourceTable;
    table.Schema = Schema;
    table.TableName = TableName;
    table.SourceColumns = SourceNames;
    table.Columns = FieldNames;
    table.ColumnTypes = FieldDBTypes;
    // Foreign keys are set only by FromSourceTable and stay in the source's names; tables built
    // from fields or kinds carry none.
    table.ForeignKeys = ForeignKeys;
    table.KeyColumns = KeyColumns;
    // Build always reads the key from the creator, so it counts as known even when it is empty.
    table.KeyKnown = true;
    return table;
}

// The CREATE statement comes first, then the existence check block, which is empty except on
// Oracle.
QString TScriptTable::HeaderText() const { return CreateTableSql.trimmed() + kEnd + CreatedCheck; }

QString TScriptTable::TrailerText() const {
    QString text;
    // Each index statement is trimmed and ended, in the creator's order; the text is empty when
    // the table has no indexes.
    for (const QString& sql : IndexSqls) text += sql.trimmed() + kEnd;
    return text;
}

TScriptTableBuilder::TScriptTableBuilder(const QString& destDBType, TNameRegistry* registry)
    : FDestDBType(destDBType), FCreator(TTableCreator::NewTableCreator(destDBType)) {
    // Nothing is executed: the statements go into the script.
    FCreator->SetExecutor(nullptr);
    // Every table built through this creator claims its names from this registry, so names stay
    // unique across the run.
    FCreator->SetNameRegistry(registry);
    // A script runs on servers of today (12.2 and later), whose names take 128 bytes, unless
    // config.ini says it is meant for an older one.
    if (auto* oracle = dynamic_cast<TOracleTableCreator*>(FCreator.get())) {
        // FOracle also makes Build attach the existence check to each table.
        oracle->SetMaxNameLength(TDBImportSettings::ScriptNameBytes());
        FOracle = true;
    }
}

QString TScriptTableBuilder::CreatedTableNameOf(const QString& name) const { return FCreator->CreatedTableNameOf(name); }

TScriptTableBuilder::~TScriptTableBuilder() = default;

QList<TForeignKeyPlan::TStatement> TScriptTableBuilder::ForeignKeyStatements(const TForeignKeyPlan& plan) {
    // The constraint names and quoting come from the same creator, and so the same registry, as
    // the tables.
    return plan.Statements(*FCreator);
}

TScriptTable TScriptTableBuilder::FromFields(const QString& destSchema, const QString& destTable,
                                             const QStringList& names, const TNameValueList& dbTypes) {
    TTableInfo info = PlainTable(destSchema, destTable);
    // Types are looked up by name and trimmed. A column with no type gets none here, and Build
    // lists it with the creator's default type.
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
    TScriptTable table = Build(*info);
    // Build sees only the destination description, so the source names and foreign keys are set
    // afterwards.
    table.SourceSchema = sourceSchema;
    table.SourceTable = sourceTable;
    table.ForeignKeys = info->ForeignKeys;
    return table;
}

TScriptTable TScriptTableBuilder::FromFieldKinds(const QString& destSchema, const QString& destTable,
                                                 const TNameValueList& kinds) {
    TTableCreateHelper helper;
    // The helper proposes a destination type for each kind; a name with no proposal gets an empty
    // type.
    helper.BuildFromFieldKinds(kinds, FDestDBType);
    TTableInfo info = PlainTable(destSchema, destTable);
    for (qsizetype i = 0; i < kinds.Count(); ++i)
        AddPlainColumn(info, kinds.Name(i), helper.ProposedTypes.Value(kinds.Name(i)));
    return Build(info);
}

TScriptTable TScriptTableBuilder::Build(const TTableInfo& info) {
    const TTableInfoInUse inUse(*FCreator, info);
    // The statements are built before any read below, since the created names, SQL and key all
    // come from them.
    FCreator->BuildStatements();
    TScriptTable table;
    table.Schema = FCreator->CreatedSchemaName();
    table.TableName = FCreator->CreatedTableName();
    table.SourceNames = info.FieldNames;
    // Created names may differ from the source's, so both lists are kept and paired by position.
    table.FieldNames = FCreator->ColumnNames();
    for (qsizetype i = 0; i < table.FieldNames.size(); ++i) {
        // The type is found by the source name at the same position. A column with no type is
        // listed with the creator's default type.
        const QString type = info.FieldTypes.Value(info.FieldNames.value(i)).trimmed();
        table.FieldDBTypes.Add(table.FieldNames[i] + u'=' + (type.isEmpty() ? FCreator->DefaultFieldType() : type));
    }
    table.NotNullColumns = FCreator->NotNullColumnNames();
    table.CreateTableSql = FCreator->CreateTableSQL();
    table.IndexSqls = FCreator->IndexSQLs();
    table.KeyColumns = FCreator->KeyColumnNames();
    // Only Oracle scripts get the existence check; on other servers CreatedCheck stays empty.
    if (FOracle) table.CreatedCheck = OracleCreatedCheck(table.Schema, table.TableName);
    return table;
}
