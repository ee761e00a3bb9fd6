/*
 * Reads PostgreSQL metadata from the information schema and pg_catalog and turns it into the
 * name=value lists and records of a TTableInfo. GetTableInfo drives the work. It picks the column
 * statement for the relation kind through ColumnsSql and fills the per-column lists from one pass
 * over its rows. It then calls ReadIndexes, ReadExpressionIndexes, ReadForeignKeys and finally
 * ReadSequences, which reads the defaults the column pass stored. Each catalog statement binds the
 * same :schema and :table parameters through BindNames, while ResultColumnTypeText types the
 * columns of an ad hoc query and keeps its enum lookups in FEnumTypes across calls.
 */
#include "db/UPostgresDBDictionary.h"

#include "base/ULog.h"
#include "base/URttiUtil.h"
#include "db/UDBHelper.h"
#include "db/UTableInfo.h"
#include "dbaccess/UDBQuery.h"
#include "platform/UBoolText.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace {
// A static object built at load time that registers TPostgresDBDictionary under this name.
const TClassRegistration<TPostgresDBDictionary> kTPostgresDBDictionaryRegistration("TPostgresDBDictionary");

// The texts stored in NotNulls and PrimaryKeys for a true or a false flag; true is written as -1,
// not 1.
const QString kTrue = QStringLiteral("-1");
const QString kFalse = QStringLiteral("0");

// Besides the information schema's columns: the domain of a column, and the bytes of the
// longest label of an enum column's type.
const QString kColumnsSql = QStringLiteral(
    "SELECT c.COLUMN_NAME, c.DATA_TYPE, c.COLUMN_DEFAULT, c.IS_NULLABLE, c.CHARACTER_MAXIMUM_LENGTH, "
    "c.NUMERIC_PRECISION, c.NUMERIC_SCALE, c.DOMAIN_NAME, "
    "(SELECT max(octet_length(e.enumlabel)) FROM pg_catalog.pg_enum e "
    "JOIN pg_catalog.pg_type t ON t.oid = e.enumtypid JOIN pg_catalog.pg_namespace tn ON tn.oid = t.typnamespace "
    "WHERE t.typname = c.UDT_NAME AND tn.nspname = c.UDT_SCHEMA) AS ENUM_BYTES, "
    "c.IS_IDENTITY, c.IDENTITY_GENERATION, c.IS_GENERATED, "
    "(SELECT pg_catalog.format_type(t.oid, NULL) FROM pg_catalog.pg_type t "
    "JOIN pg_catalog.pg_namespace tn ON tn.oid = t.typnamespace JOIN pg_catalog.pg_type et ON et.oid = t.typelem "
    "WHERE c.DATA_TYPE = 'ARRAY' AND t.typname = c.UDT_NAME AND tn.nspname = c.UDT_SCHEMA "
    "AND et.typnamespace = 'pg_catalog'::regnamespace) AS ARRAY_TYPE "
    "FROM INFORMATION_SCHEMA.COLUMNS c WHERE c.TABLE_SCHEMA = :schema AND c.TABLE_NAME = :table "
    "ORDER BY c.ORDINAL_POSITION");

// An enum's values are its labels: text of the longest one's bytes holds every value.
QString EnumTypeText(const QString& bytes) { return QStringLiteral("enum(") + bytes + u')'; }

// An array of a built-in type is named as the server names it ("integer[]"), so that a
// PostgreSQL destination can be given the same type; the element types of extensions and
// users may not exist there, and such arrays stay plain arrays (text).
QString ColumnTypeText(const TDBQuery& query) {
    // Columns by position, the same in both column statements: 8 is ENUM_BYTES, 12 is ARRAY_TYPE,
    // and 1, 4, 5 and 6 are DATA_TYPE, length, precision and scale. An enum is checked first, e.g.
    // an enum type whose longest label has 7 bytes gives "enum(7)".
    if (!query.IsNull(8)) return EnumTypeText(query.Value(8));
    // ARRAY_TYPE is set only for arrays of built-in element types, e.g. "integer[]"; other arrays
    // reach TypeText as "array".
    if (!query.IsNull(12)) return query.Value(12);
    // Otherwise the data type with its size, e.g. character varying with length 40 gives
    // "character varying(40)".
    return TPostgresDBDictionary::TypeText(query.Value(1), query.Value(4), query.Value(5), query.Value(6));
}

// The same description of a materialized view's columns, which the information schema leaves
// out, taken from the catalog the way the information schema takes it for other relations.
const QString kMaterializedViewColumnsSql = QStringLiteral(
    "SELECT a.attname AS COLUMN_NAME, "
    "CASE WHEN t.typtype = 'd' THEN CASE WHEN bt.typelem <> 0 AND bt.typlen = -1 THEN 'ARRAY' "
    "WHEN bt.typnamespace = 'pg_catalog'::regnamespace THEN pg_catalog.format_type(t.typbasetype, NULL) "
    "ELSE 'USER-DEFINED' END "
    "ELSE CASE WHEN t.typelem <> 0 AND t.typlen = -1 THEN 'ARRAY' "
    "WHEN t.typnamespace = 'pg_catalog'::regnamespace THEN pg_catalog.format_type(a.atttypid, NULL) "
    "ELSE 'USER-DEFINED' END END AS DATA_TYPE, "
    "NULL AS COLUMN_DEFAULT, "
    "CASE WHEN a.attnotnull OR (t.typtype = 'd' AND t.typnotnull) THEN 'NO' ELSE 'YES' END AS IS_NULLABLE, "
    "information_schema._pg_char_max_length(information_schema._pg_truetypid(a, t), "
    "information_schema._pg_truetypmod(a, t)) AS CHARACTER_MAXIMUM_LENGTH, "
    "information_schema._pg_numeric_precision(information_schema._pg_truetypid(a, t), "
    "information_schema._pg_truetypmod(a, t)) AS NUMERIC_PRECISION, "
    "information_schema._pg_numeric_scale(information_schema._pg_truetypid(a, t), "
    "information_schema._pg_truetypmod(a, t)) AS NUMERIC_SCALE, "
    "CASE WHEN t.typtype = 'd' THEN t.typname END AS DOMAIN_NAME, "
    "(SELECT max(octet_length(e.enumlabel)) FROM pg_catalog.pg_enum e WHERE e.enumtypid = a.atttypid) AS ENUM_BYTES, "
    "'NO' AS IS_IDENTITY, NULL AS IDENTITY_GENERATION, 'NEVER' AS IS_GENERATED, "
    "CASE WHEN t.typtype <> 'd' AND t.typelem <> 0 AND t.typlen = -1 AND EXISTS (SELECT 1 FROM pg_catalog.pg_type et "
    "WHERE et.oid = t.typelem AND et.typnamespace = 'pg_catalog'::regnamespace) "
    "THEN pg_catalog.format_type(a.atttypid, NULL) END AS ARRAY_TYPE "
    "FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_class c ON c.oid = a.attrelid "
    "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace JOIN pg_catalog.pg_type t ON t.oid = a.atttypid "
    "LEFT JOIN pg_catalog.pg_type bt ON t.typtype = 'd' AND bt.oid = t.typbasetype "
    "WHERE c.relkind = 'm' AND n.nspname = :schema AND c.relname = :table AND a.attnum > 0 "
    "AND NOT a.attisdropped ORDER BY a.attnum");

// One row per index column, in index order. Expression indexes (a 0 in indkey) and partial
// indexes (a predicate) are marked so they are never taken for keys of the whole table.
const QString kIndexesSql = QStringLiteral(
    "SELECT i.relname AS index_name, a.attname AS column_name, ix.indisunique, ix.indisprimary, "
    "(ix.indpred IS NOT NULL OR ix.indexprs IS NOT NULL) AS partial_or_expression "
    "FROM pg_index ix "
    "JOIN pg_class t ON t.oid = ix.indrelid "
    "JOIN pg_class i ON i.oid = ix.indexrelid "
    "JOIN pg_namespace n ON n.oid = t.relnamespace "
    "CROSS JOIN LATERAL unnest(ix.indkey) WITH ORDINALITY AS k(attnum, position) "
    "JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = k.attnum "
    "WHERE t.relkind IN ('r', 'p') AND t.relname = :table AND n.nspname = :schema "
    "ORDER BY i.relname, k.position");

// One row per key of each partial or expression index (not those behind exclusion
// constraints), in key order; the server writes the keys and the predicate itself, quoting
// names as they need.
const QString kExpressionIndexesSql = QStringLiteral(
    "SELECT i.relname, ix.indisunique, am.amname, pg_catalog.pg_get_expr(ix.indpred, ix.indrelid, true), k.position, "
    "pg_catalog.pg_get_indexdef(ix.indexrelid, k.position, true) "
    "FROM pg_index ix "
    "JOIN pg_class t ON t.oid = ix.indrelid "
    "JOIN pg_class i ON i.oid = ix.indexrelid "
    "JOIN pg_am am ON am.oid = i.relam "
    "JOIN pg_namespace n ON n.oid = t.relnamespace "
    "CROSS JOIN LATERAL generate_series(1, ix.indnkeyatts) AS k(position) "
    "WHERE t.relkind IN ('r', 'p') AND t.relname = :table AND n.nspname = :schema AND NOT ix.indisprimary "
    "AND NOT ix.indisexclusion AND (ix.indpred IS NOT NULL OR ix.indexprs IS NOT NULL) "
    "ORDER BY i.relname, k.position");

// The columns each partial or expression index reads: its plain keys and what its expressions
// and predicate name (the server records those as dependencies of the index).
const QString kExpressionIndexColumnsSql = QStringLiteral(
    "SELECT DISTINCT i.relname, a.attname, a.attnum "
    "FROM pg_index ix "
    "JOIN pg_class t ON t.oid = ix.indrelid "
    "JOIN pg_class i ON i.oid = ix.indexrelid "
    "JOIN pg_namespace n ON n.oid = t.relnamespace "
    "JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum > 0 "
    "WHERE t.relname = :table AND n.nspname = :schema AND (ix.indpred IS NOT NULL OR ix.indexprs IS NOT NULL) "
    "AND (a.attnum = ANY(ix.indkey) OR EXISTS (SELECT 1 FROM pg_depend d WHERE d.classid = 'pg_class'::regclass "
    "AND d.objid = ix.indexrelid AND d.refobjid = t.oid AND d.refobjsubid = a.attnum)) "
    "ORDER BY i.relname, a.attnum");

// One row per column pair of each foreign key, in key order, with the referenced table.
const QString kForeignKeysSql = QStringLiteral(
    "SELECT c.conname, fn.nspname, ft.relname, c.confdeltype, c.confupdtype, a.attname, fa.attname "
    "FROM pg_constraint c "
    "JOIN pg_class t ON t.oid = c.conrelid "
    "JOIN pg_namespace n ON n.oid = t.relnamespace "
    "JOIN pg_class ft ON ft.oid = c.confrelid "
    "JOIN pg_namespace fn ON fn.oid = ft.relnamespace "
    "CROSS JOIN LATERAL unnest(c.conkey, c.confkey) WITH ORDINALITY AS k(col, ref, position) "
    "JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = k.col "
    "JOIN pg_attribute fa ON fa.attrelid = c.confrelid AND fa.attnum = k.ref "
    "WHERE c.contype = 'f' AND n.nspname = :schema AND t.relname = :table "
    "ORDER BY c.conname, k.position");

// The SQL words of a foreign key action code of pg_constraint; NO ACTION is empty.
QString ForeignKeyAction(const QString& code) {
    // Matches the single-letter action codes of pg_constraint. Any other code, including that of
    // NO ACTION, returns an empty string.
    if (code == u"c") return QStringLiteral("CASCADE");
    if (code == u"n") return QStringLiteral("SET NULL");
    if (code == u"d") return QStringLiteral("SET DEFAULT");
    if (code == u"r") return QStringLiteral("RESTRICT");
    return {};
}

// Every catalog statement in this file names its parameters :schema and :table, and this sets both
// as strings.
void BindNames(TDBQuery& query, const QString& schema, const QString& table) {
    query.ParamByName(QStringLiteral("schema")).SetString(schema);
    query.ParamByName(QStringLiteral("table")).SetString(table);
}
}  // namespace

QString TPostgresDBDictionary::TypeText(const QString& dataType, const QString& length, const QString& precision,
                                        const QString& scale) {
    // Matching is done on the lower-cased text. Any type containing decimal or numeric takes
    // precision and scale, e.g. NUMERIC with 10 and 2 gives "numeric(10,2)", and with both empty
    // gives "numeric(,)".
    const QString t = dataType.toLower();
    if (t.contains(QLatin1String("decimal")) || t.contains(QLatin1String("numeric")))
        return t + u'(' + precision + u',' + scale + u')';
    // Bit strings carry their length like character strings; a type map needs it.
    if (t == u"char" || t == u"varchar" || t == u"character varying" || t == u"character" || t == u"bit" ||
        t == u"bit varying")
        return t + u'(' + length + u')';
    // Every other type is returned lower-cased with no size, e.g. "INTEGER" gives "integer" and
    // "ARRAY" gives "array".
    return t;
}

QString TPostgresDBDictionary::ColumnsSql(const QString& schema, const QString& table) const {
    TNameValueList params;
    params.SetValue(QStringLiteral("schema"), schema);
    params.SetValue(QStringLiteral("table"), table);
    // The relation kind is read first because the information schema leaves materialized views
    // out. Only a single row equal to "m" chooses the catalog statement, and an unknown name (no
    // row) uses the information schema statement.
    const QStringList kind = Column(QStringLiteral("SELECT c.relkind::text FROM pg_catalog.pg_class c JOIN "
                                                   "pg_catalog.pg_namespace n ON n.oid = c.relnamespace WHERE "
                                                   "n.nspname = :schema AND c.relname = :table"),
                                    params);
    return kind == QStringList{QStringLiteral("m")} ? kMaterializedViewColumnsSql : kColumnsSql;
}

QString TPostgresDBDictionary::NormalizeName(const QString& name) const {
    // A name that equals its lower-case form is left as it is. E.g. "Orders" differs from "orders"
    // and is quoted through the helper, while "orders" is returned unchanged.
    return name.toLower() != name ? FHelper->QuoteName(name) : name;
}

QStringList TPostgresDBDictionary::GetSchemas() {
    // Sorted by name; no parameters are bound.
    return Column(QStringLiteral("select SCHEMA_NAME from INFORMATION_SCHEMA.SCHEMATA ORDER BY SCHEMA_NAME"), {});
}

QString TPostgresDBDictionary::GetCurrentSchema() {
    try {
        // A blank answer and any exception from the query both fall back to "public", and the
        // exception is only logged at debug level.
        const QStringList rows = Column(QStringLiteral("select current_schema()"), {});
        if (!rows.isEmpty() && !rows.first().trimmed().isEmpty()) return rows.first().trimmed();
    } catch (const std::exception& e) {
        TLog::GetLogger().Debug(QString::fromUtf8(e.what()));
    }
    return QStringLiteral("public");
}

QStringList TPostgresDBDictionary::GetTableNames(const QString& schema) {
    TNameValueList params;
    // Only base tables are listed here; views and materialized views come from GetViewNames.
    params.SetValue(QStringLiteral("schema"), schema);
    // The information schema calls a partitioned table and each of its partitions alike a
    // base table. Reading the partitioned table reads every partition, so a partition listed
    // beside it would be chosen, and copied, a second time.
    return Column(QStringLiteral("SELECT t.TABLE_NAME FROM INFORMATION_SCHEMA.TABLES t WHERE t.TABLE_SCHEMA = :schema "
                                 "AND t.TABLE_TYPE = 'BASE TABLE' AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_class c "
                                 "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = "
                                 "t.TABLE_SCHEMA AND c.relname = t.TABLE_NAME AND c.relispartition) "
                                 "ORDER BY t.TABLE_NAME"),
                  params);
}

QStringList TPostgresDBDictionary::GetViewNames(const QString& schema) {
    TNameValueList params;
    // Plain views come from the information schema, and materialized views from pg_class with kind
    // m, kept only where the user may SELECT from them. The ::name cast gives both halves of the
    // UNION ALL one type, and ORDER BY 1 sorts the merged list.
    params.SetValue(QStringLiteral("schema"), schema);
    // The information schema knows no materialized views; the catalog does.
    return Column(QStringLiteral("SELECT TABLE_NAME::name FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_SCHEMA = :schema "
                                 "AND TABLE_TYPE = 'VIEW' UNION ALL SELECT c.relname FROM pg_catalog.pg_class c "
                                 "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = :schema "
                                 "AND c.relkind = 'm' AND pg_catalog.has_table_privilege(c.oid, 'SELECT') ORDER BY 1"),
                  params);
}

QList<TDescendantTable> TPostgresDBDictionary::GetDescendantTables(const QString& schema, const QString& table) {
    TDBQuery query(Conn());
    // A recursive walk of pg_inherits down from the named table. The first branch takes its direct
    // children and the second takes the children of rows already found. UNION drops repeats, so a
    // table reached twice appears once. Only ordinary, partitioned and foreign tables are kept,
    // sorted by schema and then name, each with a flag telling whether it is a partition.
    query.SetSQL(QStringLiteral(
        "WITH RECURSIVE below(oid) AS ("
        "SELECT i.inhrelid FROM pg_catalog.pg_inherits i JOIN pg_catalog.pg_class p ON p.oid = i.inhparent "
        "JOIN pg_catalog.pg_namespace n ON n.oid = p.relnamespace WHERE n.nspname = :schema AND p.relname = :table "
        "UNION SELECT i.inhrelid FROM pg_catalog.pg_inherits i JOIN below b ON i.inhparent = b.oid) "
        "SELECT n.nspname, c.relname, c.relispartition FROM below b JOIN pg_catalog.pg_class c ON c.oid = b.oid "
        "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace WHERE c.relkind IN ('r', 'p', 'f') "
        "ORDER BY 1, 2"));
    BindNames(query, schema, table);
    QList<TDescendantTable> tables;
    for (query.Open(); !query.Eof(); query.Next())
        tables.append({query.Value(0), query.Value(1), BoolFromText(query.Value(2))});
    return tables;
}

QString TPostgresDBDictionary::LeaveOutRowsOfCondition(const QList<TDescendantTable>& descendants) const {
    QStringList tables;
    // Each descendant becomes a quoted literal of its qualified name cast to regclass, which the
    // server resolves to that table's oid. Two children a and b give "tableoid NOT IN
    // (<a>::regclass, <b>::regclass)", with each <> the quoted qualified name.
    for (const TDescendantTable& table : descendants)
        tables << FHelper->QuoteLiteral(GetQualifiedName(table.Schema, table.Table)) + QStringLiteral("::regclass");
    // No descendants give an empty string rather than "tableoid NOT IN ()".
    return tables.isEmpty() ? QString() : QStringLiteral("tableoid NOT IN (") + tables.join(QStringLiteral(", ")) + u')';
}

QString TPostgresDBDictionary::ResultColumnTypeText(const TDBFieldDef& field) const {
    // The catalog's short names of the built-in types, spelt as the information schema spells
    // them for a column.
    static const QHash<QString, QString> kInformationSchemaNames = {
        {QStringLiteral("int2"), QStringLiteral("smallint")},
        {QStringLiteral("int4"), QStringLiteral("integer")},
        {QStringLiteral("int8"), QStringLiteral("bigint")},
        {QStringLiteral("float4"), QStringLiteral("real")},
        {QStringLiteral("float8"), QStringLiteral("double precision")},
        {QStringLiteral("bool"), QStringLiteral("boolean")},
        {QStringLiteral("bpchar"), QStringLiteral("character")},
        {QStringLiteral("varchar"), QStringLiteral("character varying")},
        {QStringLiteral("varbit"), QStringLiteral("bit varying")},
        {QStringLiteral("timestamp"), QStringLiteral("timestamp without time zone")},
        {QStringLiteral("timestamptz"), QStringLiteral("timestamp with time zone")},
        {QStringLiteral("time"), QStringLiteral("time without time zone")},
        {QStringLiteral("timetz"), QStringLiteral("time with time zone")},
        {QStringLiteral("char"), QStringLiteral("\"char\"")},
    };
    const QString name = field.DBTypeName;
    // A name outside the map keeps its catalog name, e.g. "int4" becomes "integer" while "numeric"
    // stays "numeric".
    QString dataType = kInformationSchemaNames.value(name, name);
    // Element types of arrays start with "_". Other types keep their own name (the type map
    // takes a name it does not know, an enum's say, as text).
    if (name.startsWith(u'_')) dataType = QStringLiteral("ARRAY");
    else if (name == u"unknown") dataType = QStringLiteral("text");
    else if (!kInformationSchemaNames.contains(name)) {
        // An enum gives text of its longest label, as a table's enum column does.
        if (const auto known = FEnumTypes.constFind(name); known != FEnumTypes.cend()) {
            // A cached empty entry means the type was already found to be no enum. The server is
            // not asked again, and the name falls through to TypeText.
            if (!known->isEmpty()) return *known;
        } else try {
            // First time this name is seen: the enum labels are looked up by type name alone, not
            // by schema. A type with no labels yields a single row with a null maximum, so bytes
            // stays empty.
            TDBQuery query(Conn());
            query.SetSQL(QStringLiteral("SELECT max(octet_length(e.enumlabel)) FROM pg_catalog.pg_enum e "
                                        "JOIN pg_catalog.pg_type t ON t.oid = e.enumtypid WHERE t.typname = :name"));
            query.ParamByName(QStringLiteral("name")).SetString(name);
            query.Open();
            const QString bytes = !query.Eof() && !query.IsNull(0) ? query.Value(0) : QString();
            query.Close();
            // Both outcomes are cached, an enum's text or an empty string for a non-enum, in
            // FEnumTypes, which is mutable because this method is const.
            FEnumTypes.insert(name, bytes.isEmpty() ? QString() : EnumTypeText(bytes));
            if (!bytes.isEmpty()) return EnumTypeText(bytes);
        } catch (const std::exception& e) {
            // A failed lookup is only logged and is not cached, so the next field of this type
            // asks again; this one falls through as a plain name.
            TLog::GetLogger().Debug(QString::fromUtf8(e.what()));
        }
    }
    // A size or precision of zero or less becomes empty text, which TypeText writes as empty
    // parentheses.
    const auto number = [](int n) { return n > 0 ? QString::number(n) : QString(); };
    // Only numeric carries precision, and scale only when precision is positive. E.g. precision 12
    // and scale 3 give "numeric(12,3)", and precision 0 gives "numeric(,)". Size is passed for
    // every type but TypeText uses it only for character and bit types, e.g. a varchar field of
    // size 50 maps to "character varying(50)".
    const bool exact = dataType == u"numeric";
    return TypeText(dataType, number(field.Size), exact ? number(field.Precision) : QString(),
                    exact && field.Precision > 0 ? QString::number(field.Scale) : QString());
}

TNameValueList TPostgresDBDictionary::GetDBFieldTypes(const QString& schema, const QString& table) {
    TNameValueList types;
    TDBQuery query(Conn());
    // The same column statement as GetTableInfo, but types go through TypeText alone. Enum and
    // array columns therefore come out as the lower-cased data type, "user-defined" or "array",
    // not as the texts ColumnTypeText builds.
    query.SetSQL(ColumnsSql(schema, table));
    BindNames(query, schema, table);
    for (query.Open(); !query.Eof(); query.Next())
        types.Add(query.Value(0) + u'=' +
                  TypeText(query.Value(1), query.Value(4), query.Value(5), query.Value(6)));
    return types;
}

std::unique_ptr<TTableInfo> TPostgresDBDictionary::GetTableInfo(const QString& schema, const QString& table) {
    TLog::GetLogger().Info(QStringLiteral("TPostgresDBDictionary.GetTableInfo: ") + schema + u'.' + table);
    auto info = std::make_unique<TTableInfo>();
    info->Schema = schema;
    info->TableName = table;
    TDBQuery query(Conn());
    query.SetSQL(ColumnsSql(schema, table));
    BindNames(query, schema, table);
    for (query.Open(); !query.Eof(); query.Next()) {
        const QString name = query.Value(0);
        // One pass fills every per-column list, keyed by column name. IndexTypes starts as No for
        // each column, and ReadIndexes later adds entries keyed by index name to that same list.
        info->FieldNames << name;
        info->FieldTypes.Add(name + u'=' + ColumnTypeText(query));
        if (!query.IsNull(7)) info->Domains.Add(name + u'=' + query.Value(7));
        // IS_NULLABLE NO becomes kTrue (-1); any other answer becomes kFalse.
        info->NotNulls.Add(name + u'=' + (query.Value(3) == u"NO" ? kTrue : kFalse));
        info->IndexTypes.Add(name + QStringLiteral("=No"));
        // Only columns with a default get an entry. ReadSequences scans these entries afterwards.
        if (!query.IsNull(2)) info->DefaultValues.Add(name + u'=' + query.Value(2));
        // IS_IDENTITY YES stores the generation text, ALWAYS or BY DEFAULT, under the column name.
        if (query.Value(9) == u"YES") info->Identities.Add(name + u'=' + query.Value(10));
        // Only generated columns are listed as computed. The materialized-view statement always
        // answers NEVER, so its columns never are.
        if (query.Value(11) == u"ALWAYS") info->ComputedColumns << name;
    }
    query.Close();
    // false: primary-key columns go to PrimaryKeys instead of being listed as an index.
    // LoadIndexes passes true.
    ReadIndexes(schema, table, *info, false);
    ReadExpressionIndexes(schema, table, *info);
    ReadForeignKeys(schema, table, *info);
    // Must come after the column pass, since it reads the DefaultValues filled there.
    ReadSequences(*info);
    return info;
}

void TPostgresDBDictionary::ReadSequences(TTableInfo& info) {
    // Matches a default of exactly the form nextval('name'::regclass) and captures the name with
    // its quotes still doubled, e.g. nextval('o''s_seq'::regclass) captures o''s_seq.
    static const QRegularExpression nextval(QStringLiteral("^nextval\\('((?:[^']|'')+)'::regclass\\)$"));
    for (qsizetype i = 0; i < info.DefaultValues.Count(); ++i) {
        const QString defaultValue = info.DefaultValues.ValueFromIndex(i).trimmed();
        const auto m = nextval.match(defaultValue);
        if (!m.hasMatch()) continue;
        // Columns sharing one default text share one sequence, so only the first of them adds a
        // TSequenceInfo.
        if (std::any_of(info.Sequences.cbegin(), info.Sequences.cend(),
                        [&](const TSequenceInfo& s) { return s.Default == defaultValue; }))
            continue;
        // Undoes the literal's doubled quotes, e.g. o''s_seq becomes o's_seq. Any double quotes of
        // the identifier stay, and to_regclass reads them.
        const QString written = m.captured(1).replace(QLatin1String("''"), QLatin1String("'"));
        TSequenceInfo sequence;
        sequence.Default = defaultValue;
        try {
            TDBQuery query(Conn());
            // to_regclass gives null for a name that does not exist, and the relkind check drops
            // anything that is not a sequence, so either case yields no row. The last value is
            // read only with SELECT privilege on the sequence and otherwise stays unset.
            query.SetSQL(QStringLiteral(
                "SELECT c.relname, CASE WHEN pg_catalog.has_sequence_privilege(c.oid, 'SELECT') "
                "THEN pg_catalog.pg_sequence_last_value(c.oid)::text END "
                "FROM pg_catalog.pg_class c WHERE c.oid = pg_catalog.to_regclass(:name) AND c.relkind = 'S'"));
            query.ParamByName(QStringLiteral("name")).SetString(written);
            query.Open();
            // Leaving through continue skips the append, and the query is destroyed on the way out
            // of the try block.
            if (query.Eof()) continue;
            // The sequence's own name; the mapper decides where a copy of it goes.
            sequence.Name = query.Value(0);
            if (!query.IsNull(1)) sequence.LastValue = query.Value(1);
        } catch (const std::exception& e) {
            TLog::GetLogger().Debug(QStringLiteral("TPostgresDBDictionary.ReadSequences: ") + written + QStringLiteral(": ") +
                                    QString::fromUtf8(e.what()));
            // A lookup that throws is logged, and the default gets no sequence entry.
            continue;
        }
        info.Sequences << sequence;
    }
}

void TPostgresDBDictionary::ReadExpressionIndexes(const QString& schema, const QString& table, TTableInfo& info) {
    TDBQuery query(Conn());
    query.SetSQL(kExpressionIndexesSql);
    BindNames(query, schema, table);
    for (query.Open(); !query.Eof(); query.Next()) {
        const QString name = query.Value(0);
        // Rows come sorted by index name and then key position, so a new name starts a new record
        // and each later row adds its next key. E.g. an index on (lower(a), b) gives two rows and
        // the Keys lower(a) and b.
        if (info.ExpressionIndexes.isEmpty() || info.ExpressionIndexes.last().Name != name) {
            TExpressionIndexInfo index;
            index.Name = name;
            index.Unique = BoolFromText(query.Value(1));
            index.Method = query.Value(2);
            // A null predicate, as in an expression index over the whole table, leaves Predicate
            // empty.
            index.Predicate = query.IsNull(3) ? QString() : query.Value(3);
            info.ExpressionIndexes.append(index);
        }
        info.ExpressionIndexes.last().Keys << query.Value(5);
    }
    query.Close();
    // With no such index the column query is skipped.
    if (info.ExpressionIndexes.isEmpty()) return;
    query.SetSQL(kExpressionIndexColumnsSql);
    BindNames(query, schema, table);
    // Each row names one column an index reads and is added to every record of that name. Rows for
    // indexes not read above, such as exclusion or primary indexes, match no record and are
    // dropped.
    for (query.Open(); !query.Eof(); query.Next())
        for (TExpressionIndexInfo& index : info.ExpressionIndexes)
            if (index.Name == query.Value(0)) index.Columns << query.Value(1);
}

void TPostgresDBDictionary::ReadForeignKeys(const QString& schema, const QString& table, TTableInfo& info) {
    TDBQuery query(Conn());
    query.SetSQL(kForeignKeysSql);
    BindNames(query, schema, table);
    for (query.Open(); !query.Eof(); query.Next()) {
        const QString name = query.Value(0);
        // Rows are sorted by constraint name and then position, so rows of one key are adjacent.
        // Unnesting conkey and confkey side by side pairs each local column with the column it
        // references, e.g. (a, b) referencing (x, y) gives rows a–x and b–y.
        if (info.ForeignKeys.isEmpty() || info.ForeignKeys.last().Name != name) {
            TForeignKeyInfo key;
            key.Name = name;
            key.RefSchema = query.Value(1);
            key.RefTable = query.Value(2);
            key.OnDelete = ForeignKeyAction(query.Value(3));
            key.OnUpdate = ForeignKeyAction(query.Value(4));
            info.ForeignKeys.append(key);
        }
        // Columns and RefColumns grow in step, so entries at the same position form a pair.
        info.ForeignKeys.last().Columns << query.Value(5);
        info.ForeignKeys.last().RefColumns << query.Value(6);
    }
}

void TPostgresDBDictionary::LoadIndexes(const QString& schema, const QString& table, TTableInfo& info) {
    // Unlike GetTableInfo, the primary key is listed as a UNIQUE index in IndexColumns and
    // IndexTypes.
    ReadIndexes(schema, table, info, true);
}

void TPostgresDBDictionary::ReadIndexes(const QString& schema, const QString& table, TTableInfo& info,
                                        bool primaryKeyAsIndex) {
    TDBQuery query(Conn());
    query.SetSQL(kIndexesSql);
    BindNames(query, schema, table);
    for (query.Open(); !query.Eof(); query.Next()) {
        const QString index = query.Value(0);
        const QString column = query.Value(1);
        const bool unique = BoolFromText(query.Value(2));
        const bool primary = BoolFromText(query.Value(3));
        const bool partialOrExpression = BoolFromText(query.Value(4));
        // A primary-key column is marked in PrimaryKeys under its column name and is not listed as
        // an index.
        if (primary && !primaryKeyAsIndex) {
            info.PrimaryKeys.SetValue(column, kTrue);
            continue;
        }
        // Described apart (ExpressionIndexes) where the table is described whole.
        if (partialOrExpression) continue;
        // Columns join a comma list under the index name in key order. E.g. an index ix on (a, b)
        // gives ix=a,b, and IndexTypes gets ix=UNIQUE or ix=NON_UNIQUE.
        const QString columns = info.IndexColumns.Value(index);
        info.IndexColumns.SetValue(index, columns.isEmpty() ? column : columns + u',' + column);
        info.IndexTypes.SetValue(index, unique ? QStringLiteral("UNIQUE") : QStringLiteral("NON_UNIQUE"));
    }
}
