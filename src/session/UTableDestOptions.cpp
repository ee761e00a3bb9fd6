/*
 * Configures a table destination: the schema, table and load type, the chosen fields with their
 * stored database types, formats and NULLIF texts, and the table structure the writers use.
 * AfterLoad builds that structure from the connected database, or offline from the stored types or
 * from a table a script creates. FitToSource and CheckSharedSource then match each source's
 * columns against it and record which source columns are wanted. PrepareWriter picks the SQL file
 * writer or the database writer. For an offline script with no known fields, the created table is
 * built at write time from the first source structure the writer reports.
 */
#include "session/UTableDestOptions.h"

#include "base/UDBConvertGlobalStore.h"
#include "base/UDBGlobalStore.h"
#include "base/ULog.h"
#include "base/URttiUtil.h"
#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "db/UTableInfo.h"
#include "engine/UDBConvertObjectFactory.h"
#include "engine/USqlWriter.h"
#include "engine/UTableDateFormatMatcher.h"
#include "engine/UTableStruct.h"
#include "engine/UUniDBWriter.h"
#include "platform/UException.h"
#include "platform/UIniFile.h"
#include "schema/UScriptTableBuilder.h"
#include "session/UColumnMatcher.h"
#include "session/UDestSchemaOptions.h"
#include "session/UDestTableOptions.h"
#include "session/UDestTableSettings.h"

namespace {
const TClassRegistration<TTableDestOptions> kTTableDestOptionsRegistration("TTableDestOptions");

// Load type text that marks an item as structure only; IsItemToConvert compares it with the stored
// text exactly, case included.
const QString kStructOnly = QStringLiteral("Struct Only");
}  // namespace

TTableDestOptions::TTableDestOptions()
    : FSchema(std::make_unique<TDestSchemaOptions>()),
      FTable(std::make_unique<TDestTableOptions>()),
      FStruct(std::make_unique<TDBTableStruct>()) {
    // The table options carry their own copy of the schema; it is seeded here and kept equal by
    // SetSchema and Save.
    FTable->DestSchema = FSchema->DestSchema;
    // The matcher is handed the structure object, which already exists because the initializer
    // list builds it.
    SetDateFormatMatcher(std::make_unique<TTableDateFormatMatcher>(*FStruct));
}

TTableDestOptions::~TTableDestOptions() {
    // The writers refer to the structure.
    FreeWriters();
}

QString TTableDestOptions::GetSchema() const { return FSchema->DestSchema; }

void TTableDestOptions::SetSchema(const QString& schema) {
    FSchema->DestSchema = schema;
    FTable->DestSchema = schema;
}

QString TTableDestOptions::GetTable() const { return FTable->DestTable; }
void TTableDestOptions::SetTable(const QString& table) { FTable->DestTable = table; }
QString TTableDestOptions::GetLoadType() const { return FTable->LoadType; }
void TTableDestOptions::SetLoadType(const QString& loadType) {
    FTable->LoadType = loadType;
    // An explicit load type clears the blank-in-file flag, so FitToSource no longer rejects an
    // empty load type that was read from a file.
    FLoadTypeBlankInFile = false;
}
QString TTableDestOptions::GetUpdateKey() const { return FTable->UpdateKey; }
void TTableDestOptions::SetUpdateKey(const QString& updateKey) { FTable->UpdateKey = updateKey; }
QString TTableDestOptions::GetSqlFile() const { return FTable->SaveToSqlFile; }
void TTableDestOptions::SetSqlFile(const QString& fileName) { FTable->SaveToSqlFile = fileName; }
QString TTableDestOptions::GetSqlFileEncoding() const { return FTable->SqlToSqlEncoding; }
void TTableDestOptions::SetSqlFileEncoding(const QString& encoding) { FTable->SqlToSqlEncoding = encoding; }
// The structure's type wins. FStoredDBTypes, filled by Load from the file, is used when the
// structure has none, e.g. offline or before AfterLoad has run.
QString TTableDestOptions::GetFieldDBType(int i) const {
    const QString name = GetFieldName(i);
    const QString dbType = FStruct->FieldDBTypes.Value(name);
    return dbType.isEmpty() ? FStoredDBTypes.Value(name) : dbType;
}

TNameValueList TTableDestOptions::GetStructFieldTypes() const { return FStruct->FieldTypesText(); }
QStringList TTableDestOptions::GetStructFieldNames() const { return FStruct->FieldNames; }
TDBObjectFactory* TTableDestOptions::GetFactory() const { return TDBGlobalStore::DestFactory; }

void TTableDestOptions::Save(const QString& fileName, const QString& section) {
    TDestTableSettings settings;
    // Resynced first, so a schema changed only in the schema options is the one written with the
    // table keys.
    FTable->DestSchema = FSchema->DestSchema;
    FTable->ToSettings(settings);
    // One entry per field, carrying its name, database type, format and NULLIF text.
    for (int i = 0; i < GetFieldCount(); ++i) {
        settings.Fields << TDestFieldEntry{GetFieldName(i), GetFieldDBType(i), GetFieldFormat(i), GetFieldNullIf(i)};
    }
    TIniFile ini(fileName, TIniFile::Buffered);
    settings.Save(ini, section);
    ini.UpdateFile();
}

void TTableDestOptions::Load(const QString& fileName, const QString& section) {
    const TDestTableSettings settings = TDestTableSettings::Load(TIniFile(fileName), section, FSchema->DestSchema);
    FTable->FromSettings(settings);
    // A missing key reads as Append; only a key without a value leaves the load type empty.
    FLoadTypeBlankInFile = settings.LoadType.isEmpty();
    FSchema->DestSchema = settings.DestSchema;
    // The fields, stored types and any script table of a previous load are dropped, so nothing
    // mixes with the file's entries.
    ClearFields();
    FStoredDBTypes.Clear();
    FScriptTable.reset();
    for (const TDestFieldEntry& field : settings.Fields) {
        AddFieldAsStored({field.Name, field.Format, field.NullIf, false});
        // The database type is kept apart from the field list, for GetFieldDBType and for
        // FillOfflineStruct.
        FStoredDBTypes.SetValue(field.Name, field.DBType);
    }
}

bool TTableDestOptions::Equals(const TDataConvertModel& other) const {
    const auto* o = dynamic_cast<const TTableDestOptions*>(&other);
    // All three must agree: schema options, table options and the field list the base class
    // compares.
    return o && FSchema->Equals(*o->FSchema) && FTable->Equals(*o->FTable) && TDestOptions::Equals(other);
}

void TTableDestOptions::AfterLoad() {
    // Starts from an empty structure each time; with no table named, it stays empty.
    FStruct->ResetStruct();
    const QString table = FTable->DestTable.trimmed();
    if (table.isEmpty()) return;
    FStruct->SetFactory(TDBGlobalStore::DestFactory);
    FStruct->SchemaName = FSchema->DestSchema;
    FStruct->TableName = table;
    FStruct->LoadType = FTable->LoadType;
    FStruct->UpdateKey = FTable->UpdateKey;
    // A table the script creates does not exist yet wherever this process is connected.
    if (!FScriptTable && TDestSchemaOptions::ConnectedDestFactory())
        FStruct->FillStruct();
    else
        FillOfflineStruct();
    // Without chosen fields, the structure keeps the columns FillStruct or FillOfflineStruct set.
    // Otherwise the chosen fields are mapped onto the table's own column names.
    if (FieldNames().isEmpty()) return;
    UseSessionFields();
}

// Resolution order: an exact column name, then the script table's mapping, then the upper-case
// form, then the first case-insensitive match. A name that matches nothing comes back unchanged:
// e.g. "id" against columns Id and ID gives ID, and "x" against those gives "x".
QString TTableDestOptions::ActualFieldName(const QString& name) const {
    if (FStruct->AllFieldNames.contains(name)) return name;
    if (FScriptTable) {
        const QString created = FScriptTable->FieldFor(name);
        if (!created.isEmpty()) return created;
    }
    // Written as Oracle reads an unquoted name (upper case) or in another case: the column of
    // the table that has it, the upper-case one first.
    const QString upper = name.toUpper();
    if (FStruct->AllFieldNames.contains(upper)) return upper;
    for (const QString& column : FStruct->AllFieldNames)
        if (column.compare(name, Qt::CaseInsensitive) == 0) return column;
    return name;
}

void TTableDestOptions::UseSessionFields() {
    // The session's fields by the names the table has, their formats and NULLIF texts with them.
    QStringList names;
    TNameValueList formats, nullIfs;
    for (const QString& name : FieldNames()) {
        const QString actual = ActualFieldName(name);
        names << actual;
        // Formats and NULLIF texts are looked up under the chosen name but stored under the
        // resolved one, so they sit under the same names as the structure's fields.
        const qsizetype format = FieldFormats().IndexOfName(name);
        if (format >= 0) formats.SetValue(actual, FieldFormats().ValueFromIndex(format));
        const qsizetype nullIf = FieldNullIfs().IndexOfName(name);
        if (nullIf >= 0) nullIfs.SetValue(actual, FieldNullIfs().ValueFromIndex(nullIf));
    }
    FStruct->SetFieldNames(names);
    FStruct->DateFormats = formats;
    FStruct->NullIfValues = nullIfs;
}

namespace {
// Wraps each name in double quotes and joins them with comma and space, e.g. a and b give "a",
// "b"; it builds the texts of the messages below.
QString Quoted(const QStringList& names) {
    QStringList quoted;
    for (const QString& name : names) quoted << u'"' + name + u'"';
    return quoted.join(QStringLiteral(", "));
}
}  // namespace

// True only when a table is named, the table is not created by a script, a destination is
// connected and the structure found columns; the checks against a source need all four.
bool TTableDestOptions::FitsExistingTable() const {
    return !FTable->DestTable.trimmed().isEmpty() && !FScriptTable && TDestSchemaOptions::ConnectedDestFactory() &&
           !FStruct->AllFieldNames.isEmpty();
}

QStringList TTableDestOptions::PairedFields(const QStringList& sourceColumns, QStringList& leftOut) const {
    // A source column named like a column the database computes feeds nothing: the database
    // computes its value from the others, as it did in the source.
    const QStringList& all = FStruct->AllFieldNames;
    TColumnMatcher::TMatch match = TColumnMatcher::Match(sourceColumns, all);
    QStringList candidates = all;
    // When pairing falls back to position and the table has computed columns, matching is rerun
    // without them, so positions skip the columns the database fills.
    if (match.ByPosition && !FStruct->ComputedColumns.isEmpty()) {
        candidates.clear();
        for (const QString& column : all)
            if (!FStruct->ComputedColumns.contains(column)) candidates << column;
        match = TColumnMatcher::Match(sourceColumns, candidates);
    }
    const QString table = FStruct->SchemaName.isEmpty() ? FStruct->TableName : FStruct->SchemaName + u'.' + FStruct->TableName;
    QStringList unpaired, fields;
    for (int i = 0; i < sourceColumns.size(); ++i) {
        // value(i, -1) treats a source column beyond the match's targets as unpaired.
        const int target = match.Targets.value(i, -1);
        if (target < 0)
            unpaired << sourceColumns[i];
        else if (FStruct->ComputedColumns.contains(candidates[target]))
            leftOut << sourceColumns[i];
        else
            fields << candidates[target];
    }
    if (!unpaired.isEmpty())
        throw Exception(QStringLiteral("The source columns %1 have no column of the same name in the destination table "
                                       "%2 (its columns: %3). Choose the source columns to convert, or map them to "
                                       "destination columns (DestFields).")
                            .arg(Quoted(unpaired), table, Quoted(candidates)));
    // indexOf returns the first occurrence, so an earlier index means a duplicate: fields A, B, A
    // fail at i = 2.
    for (int i = 0; i < fields.size(); ++i) {
        const qsizetype earlier = fields.indexOf(fields[i]);
        if (earlier < i)
            throw Exception(QStringLiteral("Two source columns pair with the column \"%1\" of the destination table %2; "
                                           "map them to destination columns (DestFields).")
                                .arg(fields[i], table));
    }
    if (!leftOut.isEmpty())
        TLog::GetLogger(QStringLiteral("cmdline"))
            .Info(QStringLiteral("The columns %1 of %2 are computed by the database: the source's columns of their names "
                                 "are not converted.")
                      .arg(Quoted(leftOut), table));
    // Pairing by position is accepted, but it is logged as a warning that lists both column lists.
    if (match.ByPosition)
        TLog::GetLogger(QStringLiteral("cmdline"))
            .Warn(QStringLiteral("No source column has the name of a column of %1: the columns %2 go into %3 by position.")
                      .arg(table, Quoted(sourceColumns), Quoted(fields)));
    return fields;
}

// Rejects a load type left blank in the file. Then, for an existing table, it settles which
// destination columns the source feeds: with no fields chosen it pairs by name or position; with
// more fields chosen than source columns it drops the surplus. It then refuses targets computed by
// the database, and required columns that nothing feeds.
void TTableDestOptions::FitToSource(const QStringList& sourceColumns) {
    if (FLoadTypeBlankInFile && FTable->LoadType.trimmed().isEmpty())
        throw Exception(QStringLiteral("The load type is empty: use 0 (Append), 1 (Replace), 2 (Update), 3 (Upsert) or "
                                       "4 (Struct Only)."));
    // Reset first, so a wanted list from an earlier item does not survive one of the early returns
    // below.
    SetSourceColumnsWanted({});
    if (!FitsExistingTable() || sourceColumns.isEmpty()) return;
    const QString table = FStruct->SchemaName.isEmpty() ? FStruct->TableName : FStruct->SchemaName + u'.' + FStruct->TableName;
    if (FieldNames().isEmpty()) {
        QStringList leftOut;
        FStruct->SetFieldNames(PairedFields(sourceColumns, leftOut));
        if (!leftOut.isEmpty()) {
            QStringList kept;
            for (const QString& column : sourceColumns)
                if (!leftOut.contains(column)) kept << column;
            // The kept source columns, in source order, line up one for one with the paired
            // fields.
            SetSourceColumnsWanted(kept);
        }
    } else if (FStruct->FieldNames.size() > sourceColumns.size()) {
        // E.g. five chosen fields and three source columns: the last two are logged and dropped,
        // and the first three are kept.
        const QStringList unfed = FStruct->FieldNames.mid(sourceColumns.size());
        TLog::GetLogger(QStringLiteral("cmdline"))
            .Info(QStringLiteral("No source column feeds the columns %1 of %2: they keep their defaults.")
                      .arg(Quoted(unfed), table));
        FStruct->SetFieldNames(FStruct->FieldNames.mid(0, sourceColumns.size()));
    }
    QStringList computed, required;
    for (const QString& column : FStruct->FieldNames)
        if (FStruct->ComputedColumns.contains(column)) computed << column;
    for (const QString& column : FStruct->RequiredColumns)
        if (!FStruct->FieldNames.contains(column)) required << column;
    if (!computed.isEmpty())
        throw Exception(QStringLiteral("The columns %1 of %2 are computed by the database and take no value: leave them "
                                       "out of the column map.")
                            .arg(Quoted(computed), table));
    if (!required.isEmpty())
        throw Exception(QStringLiteral("The columns %1 of %2 are NOT NULL without a default, and no source column feeds "
                                       "them: no row could be written. Map source columns to them.")
                            .arg(Quoted(required), table));
}

// Checks a further source writing into the same table, when no fields were chosen. Its columns are
// paired as in FitToSource, and they must reach the same set of destination columns the first
// source fixed. The wanted list then orders this source's kept columns to match the first source's
// fields.
void TTableDestOptions::CheckSharedSource(const QStringList& sourceColumns) {
    SetSourceColumnsWanted({});
    if (!FitsExistingTable() || sourceColumns.isEmpty() || !FieldNames().isEmpty()) return;
    QStringList leftOut;
    const QStringList fields = PairedFields(sourceColumns, leftOut);
    QStringList kept;
    for (const QString& column : sourceColumns)
        if (!leftOut.contains(column)) kept << column;
    if (fields == FStruct->FieldNames) {
        if (!leftOut.isEmpty()) SetSourceColumnsWanted(kept);
        return;
    }
    // The same columns in another order: the source gives them in the first source's order.
    QStringList sortedFields = fields, sortedWritten = FStruct->FieldNames;
    sortedFields.sort();
    sortedWritten.sort();
    if (sortedFields != sortedWritten)
        throw Exception(QStringLiteral("The columns %1 of this source pair with the columns %2 of the destination, "
                                       "where the first source's columns went into %3: every source must feed the "
                                       "same destination columns.")
                            .arg(Quoted(sourceColumns), Quoted(fields), Quoted(FStruct->FieldNames)));
    QStringList wanted;
    // E.g. fields written as A, B, and this source pairs x with B and y with A: fields are B, A
    // and kept is x, y, so wanted becomes y, x.
    for (const QString& field : FStruct->FieldNames) wanted << kept[fields.indexOf(field)];
    SetSourceColumnsWanted(wanted);
}

namespace {
// The kind a column of a created table takes, from its type text: without a connection
// nothing reports it, and the statement builder writes dates, numbers and text by kind.
TFieldType KindOfDBType(const QString& typeText) {
    const QString t = typeText.trimmed().toLower();
    // The tests run in order: "timestamp(6) with time zone" gives an offset timestamp,
    // "number(10,2)" a BCD number, and unmatched text such as "varchar2(30)" gives a string.
    if (t.startsWith(QLatin1String("timestamp")))
        return t.contains(QLatin1String("time zone")) ? TFieldType::ftTimeStampOffset : TFieldType::ftTimeStamp;
    if (t == u"date") return TFieldType::ftDateTime;
    if (t.startsWith(QLatin1String("number")) || t.startsWith(QLatin1String("numeric")) ||
        t.startsWith(QLatin1String("decimal")) || t.startsWith(QLatin1String("float")) ||
        t.startsWith(QLatin1String("binary_")))
        return TFieldType::ftBCD;  // a number kind: literals are checked and written unquoted
    if (t.contains(QLatin1String("blob")) || t.startsWith(QLatin1String("raw"))) return TFieldType::ftBlob;
    if (t.contains(QLatin1String("clob"))) return TFieldType::ftMemo;
    return TFieldType::ftString;
}

// A column with no recorded type text falls through to ftString.
void SetKindsFromDBTypes(TTableStruct& structure) {
    for (const QString& name : structure.AllFieldNames)
        structure.SetFieldType(name, KindOfDBType(structure.FieldDBTypes.Value(name)));
}
}  // namespace

// Builds the structure without a connection. With a script table, it takes that table's schema,
// name, columns, types and NOT NULL columns; otherwise it takes the chosen fields and the types
// stored in the file.
void TTableDestOptions::FillOfflineStruct() {
    FStruct->SetDBType(DestDBType());
    if (FScriptTable) {
        FStruct->SchemaName = FScriptTable->Schema;
        FStruct->TableName = FScriptTable->TableName;
        FStruct->AllFieldNames = FScriptTable->FieldNames;
        FStruct->FieldNames = FScriptTable->FieldNames;
        FStruct->FieldDBTypes = FScriptTable->FieldDBTypes;
        FStruct->NotNullColumns = FScriptTable->NotNullColumns;
        SetKindsFromDBTypes(*FStruct);
        return;
    }
    FStruct->AllFieldNames = FieldNames();
    FStruct->FieldNames = FieldNames();
    // A field with no stored type gets empty type text, which SetKindsFromDBTypes turns into
    // ftString.
    for (const QString& name : FieldNames()) FStruct->FieldDBTypes.SetValue(name, FStoredDBTypes.Value(name));
    SetKindsFromDBTypes(*FStruct);
}

void TTableDestOptions::SetScriptTable(const TScriptTable& table) {
    // A copy is kept, and AfterLoad then builds the structure from it, because a set script table
    // makes AfterLoad skip the database.
    FScriptTable = std::make_unique<TScriptTable>(table);
    AfterLoad();
}

// No rebuild happens here; the next AfterLoad reads the database again when one is connected.
void TTableDestOptions::ClearScriptTable() { FScriptTable.reset(); }

bool TTableDestOptions::WritesOfflineScript() const {
    return !FTable->SaveToSqlFile.isEmpty() && !TDestSchemaOptions::ConnectedDestFactory();
}

QString TTableDestOptions::Describe() const {
    return TDestOptions::Describe() + QStringLiteral("\r\nDest Selected Field Delphi Type:\r\n") +
           FStruct->FieldTypesText().Lines().join(QStringLiteral("\r\n")) +
           QStringLiteral("\r\nDest All Field DB Type:\r\n") + FStruct->FieldDBTypes.Lines().join(QStringLiteral("\r\n"));
}

bool TTableDestOptions::IsItemToConvert() const { return FTable->LoadType != kStructOnly; }

bool TTableDestOptions::WritesStructureOnly() const { return !IsItemToConvert() && WritesOfflineScript(); }

QString TTableDestOptions::DescribeDest() const {
    // Nothing to describe while no table is chosen: the session counts as blank then.
    if (FTable->DestTable.trimmed().isEmpty()) return {};
    QString database;
    if (TDBObjectFactory* factory = TDestSchemaOptions::ConnectedDestFactory())
        database = factory->GetDictionary()->GetLogonName();
    const QString schema = FSchema->DestSchema.trimmed();
    // E.g. logon u1, schema HR and table EMP give "DB: u1, Table: HR.EMP"; unconnected and without
    // a schema, it gives "DB: , Table: EMP".
    return (QStringLiteral("DB: ") + database + QStringLiteral(", Table: ") +
            (schema.isEmpty() ? QString() : schema + u'.') + FTable->DestTable)
        .trimmed();
}

QString TTableDestOptions::GetItemDestName() const { return FTable->DestTable.trimmed(); }

QString TTableDestOptions::GetItemDestSchema() const { return FSchema->DestSchema.trimmed(); }

void TTableDestOptions::InitFieldsFromStruct() {
    ClearFields();
    // Every column of the table becomes a field with the format "auto detect" and no NULLIF text.
    for (const QString& name : FStruct->AllFieldNames) AddField({name, QStringLiteral("auto detect"), QString(), false});
}

void TTableDestOptions::CreateWriters() {
    if (!FSqlWriter) FSqlWriter = std::make_unique<TSqlWriter>();
    // Each writer is made once. The database writer is made only while the convert store has a
    // destination factory, so FDBWriter can stay null.
    if (!FDBWriter && TDBConvertGlobalStore::DestFactory) FDBWriter = TDBConvertGlobalStore::DestFactory->NewWriter();
}

void TTableDestOptions::FreeWriters() {
    // The base's writers are freed before these two are reset.
    TDestOptions::FreeWriters();
    FDBWriter.reset();
    FSqlWriter.reset();
}

void TTableDestOptions::PrepareWriter() {
    CreateWriters();
    // A named SQL file always selects the file writer, even while connected; only without a file
    // is the database writer required.
    if (!FTable->SaveToSqlFile.isEmpty()) {
        FSqlWriter->SetFileName(FTable->SaveToSqlFile);
        FSqlWriter->SetEncoding(FTable->SqlToSqlEncoding);
        // The header, trailer and source-structure handler are cleared on every call, so settings
        // of a previous item do not carry into this one.
        FSqlWriter->SetHeaderText({});
        FSqlWriter->SetTrailerText({});
        FSqlWriter->SetSourceStructHandler({});
        // Offline preparation runs for a script table, or when no destination is connected.
        if (FScriptTable || WritesOfflineScript()) PrepareOfflineScript();
        FSqlWriter->SetTableStruct(*FStruct);
        SetCurrentWriter(FSqlWriter.get());
        return;
    }
    if (!FDBWriter)
        throw Exception(QStringLiteral("There is no destination database connection to write ") + DescribeDest() +
                        QStringLiteral(" into."));
    FDBWriter->SetTableStruct(*FStruct);
    SetCurrentWriter(FDBWriter.get());
}

// There are three cases. A given script table supplies only the header and trailer. Known fields
// build a create script from their stored types and are renamed to the created names. With no
// fields, the table is built later from the first source structure the writer reports.
void TTableDestOptions::PrepareOfflineScript() {
    if (FScriptTable) {
        UseScriptTable(*FScriptTable);
        return;
    }
    if (!FStruct->FieldNames.isEmpty()) {
        TScriptTableBuilder builder(FStruct->DBType);
        const TScriptTable table =
            builder.FromFields(FSchema->DestSchema, FStruct->TableName, FStruct->FieldNames, FStruct->FieldDBTypes);
        // The rows go into the table as the script creates it: names in its case, cut to its limit.
        FStruct->SchemaName = table.Schema;
        FStruct->TableName = table.TableName;
        QStringList names;
        TNameValueList formats, nullIfs;
        // FieldsFor gives, index for index, the created column for each chosen name, so the
        // formats and NULLIF texts can follow the rename.
        const QStringList createdNames = table.FieldsFor(FStruct->FieldNames);
        for (qsizetype i = 0; i < FStruct->FieldNames.size(); ++i) {
            const QString& name = FStruct->FieldNames[i];
            const QString& created = createdNames[i];
            names << created;
            if (FStruct->DateFormats.Contains(name)) formats.SetValue(created, FStruct->DateFormats.Value(name));
            if (FStruct->NullIfValues.Contains(name)) nullIfs.SetValue(created, FStruct->NullIfValues.Value(name));
        }
        FStruct->AllFieldNames = table.FieldNames;
        FStruct->FieldNames = names;
        FStruct->FieldDBTypes = table.FieldDBTypes;
        FStruct->DateFormats = formats;
        FStruct->NullIfValues = nullIfs;
        SetKindsFromDBTypes(*FStruct);
        UseScriptTable(table);
        return;
    }
    // The handler captures this; FSqlWriter, which holds the handler, is reset by FreeWriters in
    // the destructor.
    FSqlWriter->SetSourceStructHandler([this](TTableStruct& source) { TakeColumnsFromSource(source); });
}

void TTableDestOptions::UseScriptTable(const TScriptTable& table) {
    FSqlWriter->SetHeaderText(table.HeaderText());
    FSqlWriter->SetTrailerText(table.TrailerText());
}

// Builds the created table from the first source. It uses the dictionary info of a database table,
// the column types a query reports, or, failing both, the field kinds. It then points the
// structure's fields at the created columns.
void TTableDestOptions::TakeColumnsFromSource(TTableStruct& source) {
    // Several sources share one script: the first one made its table.
    if (!FStruct->FieldNames.isEmpty()) return;
    TScriptTableBuilder builder(FStruct->DBType);
    const auto* dbSource = dynamic_cast<const TDBTableStruct*>(&source);
    TScriptTable table;
    // The update key is compared with "=", which the destination must allow on its type.
    const QString loadType = FStruct->LoadType.toLower();
    QStringList keyColumns;
    // Key columns are passed only for update and upsert, in any case: an UpdateKey of " id , code
    // " gives id and code.
    if (loadType == u"update" || loadType == u"upsert")
        for (const QString& column : FStruct->UpdateKey.split(u',', Qt::SkipEmptyParts)) keyColumns << column.trimmed();
    if (dbSource && dbSource->Factory() && !source.TableName.isEmpty()) {
        TDBObjectFactory* factory = dbSource->Factory();
        const TTableInfoReader reader = [factory](const QString& schema, const QString& name) {
            return factory->GetDictionary()->GetTableInfo(schema, name);
        };
        table = builder.FromSourceTable(reader, source.DBType, source.SchemaName, source.TableName,
                                        FSchema->DestSchema, FStruct->TableName, keyColumns);
    } else if (dbSource && !source.FieldDBTypes.IsEmpty()) {
        // A query's columns carry their database types: they map as a table's columns do,
        // where their field kinds alone would give most of them a text type.
        TTableInfo info;
        for (const QString& name : source.FieldNames) {
            info.FieldNames << name;
            // Added, not set: two columns whose names differ only in case keep an entry each.
            if (const QString type = source.FieldDBTypes.Value(name); !type.isEmpty()) info.FieldTypes.Add(name + u'=' + type);
            // Each query column is entered as nullable (0), with the index type No.
            info.NotNulls.Add(name + QStringLiteral("=0"));
            info.IndexTypes.Add(name + QStringLiteral("=No"));
        }
        const TTableInfoReader reader = [info](const QString&, const QString&) {
            return std::make_unique<TTableInfo>(info);
        };
        table = builder.FromSourceTable(reader, source.DBType, QString(), QString(), FSchema->DestSchema,
                                        FStruct->TableName, keyColumns);
    } else {
        table = builder.FromFieldKinds(FSchema->DestSchema, FStruct->TableName, source.FieldTypesText());
    }
    // The rows carry the source's chosen columns in their order; a column chosen twice goes
    // into the second column the table has for it.
    const QStringList names = table.FieldsFor(source.FieldNames);
    // Each source column must reach a created column; the first one that reaches none fails, with
    // its name.
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names[i].isEmpty())
            throw Exception(QStringLiteral("The source column \"%1\" has no column in the table %2 the script creates.")
                                .arg(source.FieldNames[i], FStruct->TableName));
    FStruct->SchemaName = table.Schema;
    FStruct->TableName = table.TableName;
    FStruct->AllFieldNames = table.FieldNames;
    FStruct->FieldNames = names;
    FStruct->FieldDBTypes = table.FieldDBTypes;
    FStruct->NotNullColumns = table.NotNullColumns;
    SetKindsFromDBTypes(*FStruct);
    // A boolean source column stays a boolean in its number(1) column, so its values are
    // written as 1 and 0.
    for (qsizetype i = 0; i < names.size(); ++i)
        if (source.FieldType(source.FieldNames[i]) == TFieldType::ftBoolean)
            FStruct->SetFieldType(names[i], TFieldType::ftBoolean);
    // The writer is handed the rebuilt structure, since PrepareWriter handed it the structure
    // before its columns were known.
    FSqlWriter->SetTableStruct(*FStruct);
    UseScriptTable(table);
}
