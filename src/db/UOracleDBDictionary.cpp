/*
 * Reads table, view, column, index, key and generated-column metadata of an Oracle database from
 * the ALL_* dictionary views. Each SQL builder takes hasSchema: with it the owner is the bind
 * :owner, and without it the owner is the session's current schema, written inline. Params builds
 * the bind list, and callers derive hasSchema from whether that list contains "owner", so the
 * placeholders and the binds agree. GetTableInfo fills the columns first and then lets
 * LoadIndexes, LoadPrimaryKey and LoadGeneratedColumns add to the same TTableInfo, in that order.
 */
#include "db/UOracleDBDictionary.h"

#include "base/ULog.h"
#include "base/URttiUtil.h"
#include "db/UTableInfo.h"
#include "dbaccess/UDBQuery.h"

#include <QRegularExpression>

namespace {
const TClassRegistration<TOracleDBDictionary> kTOracleDBDictionaryRegistration("TOracleDBDictionary");

// The flag texts written into NotNulls and PrimaryKeys.
const QString kTrue = QStringLiteral("-1");
const QString kFalse = QStringLiteral("0");

QString Owner(bool hasSchema) {
    // Without a schema no :owner placeholder appears, so none may be bound.
    return hasSchema ? QStringLiteral(":owner") : QStringLiteral("SYS_CONTEXT('USERENV','CURRENT_SCHEMA')");
}

void BindParams(TDBQuery& query, const TNameValueList& params) {
    // Every entry is bound as a string under its name, e.g. "table" binds :table.
    for (qsizetype i = 0; i < params.Count(); ++i) query.ParamByName(params.Name(i)).SetString(params.ValueFromIndex(i));
}
}  // namespace

QString TOracleDBDictionary::DequoteName(const QString& name) {
    QString n = name.trimmed();
    // Only a leading quote starts dequoting; the closing quote is removed only if present.
    // Example: ` "My""Tab" ` becomes My"Tab.
    if (n.startsWith(u'"')) {
        n = n.mid(1);
        if (n.endsWith(u'"')) n.chop(1);
        n.replace(QLatin1String("\"\""), QLatin1String("\""));
    }
    return n;
}

QString TOracleDBDictionary::StoredName(const QString& name) const {
    const QString trimmed = name.trimmed();
    // Examples: emp gives EMP, "emp" gives emp, and emp-1 fails the identifier pattern and stays
    // emp-1.
    if (trimmed.startsWith(u'"')) return DequoteName(trimmed);
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_$#]*$"));
    return identifier.match(trimmed).hasMatch() ? trimmed.toUpper() : trimmed;
}

QString TOracleDBDictionary::ExistsSql(bool hasSchema) {
    return QStringLiteral("SELECT COUNT(*) FROM ALL_OBJECTS WHERE OBJECT_TYPE IN ('TABLE','VIEW') AND OBJECT_NAME = :table "
                          "AND OWNER = ") +
           Owner(hasSchema);
}

std::pair<QString, QString> TOracleDBDictionary::ResolveTableName(const QString& schema, const QString& table) {
    const QString storedSchema = StoredName(schema), storedTable = StoredName(table);
    // The stored form comes first, then each pairing of stored and as-written schema and table,
    // without duplicates. Example: schema hr, table Emp gives (HR,EMP), (HR,Emp), (hr,EMP),
    // (hr,Emp). Names already in stored form leave one candidate, and the server is not asked.
    QList<std::pair<QString, QString>> candidates{{storedSchema, storedTable}};
    for (const QString& s : {storedSchema, DequoteName(schema)})
        for (const QString& t : {storedTable, DequoteName(table)})
            if (!candidates.contains(std::pair{s, t})) candidates.append({s, t});
    if (candidates.size() == 1) return candidates.first();
    // Candidates are checked in order and the first with a count above zero wins. If none exists,
    // the stored form is returned.
    for (const auto& [s, t] : candidates) {
        const TNameValueList params = Params(s, t);
        const QStringList count = Column(ExistsSql(params.Contains(QStringLiteral("owner"))), params);
        if (!count.isEmpty() && count.first().toInt() > 0) return {s, t};
    }
    return candidates.first();
}

QString TOracleDBDictionary::TypeText(const QString& dataType, const QString& charLength, const QString& precision,
                                      const QString& scale) {
    const QString t = dataType.toLower();
    // Example: NUMBER with precision 10 and scale 2 gives number(10,2). Empty precision and scale
    // give number(,).
    if (t == u"number") return t + u'(' + precision + u',' + scale + u')';
    // Any type containing "char" (char, varchar2, nchar, nvarchar2) gets CHAR_LENGTH, e.g.
    // varchar2(30). Other types, such as date, stay bare.
    if (t.contains(QLatin1String("char"))) return t + u'(' + charLength + u')';
    return t;
}

QString TOracleDBDictionary::ColumnsSql(bool hasSchema) {
    return QStringLiteral(
               "SELECT COLUMN_NAME, DATA_TYPE, CHAR_LENGTH, DATA_PRECISION, DATA_SCALE, NULLABLE, DATA_DEFAULT "
               "FROM ALL_TAB_COLUMNS WHERE TABLE_NAME = :table AND OWNER = ") +
           Owner(hasSchema) + QStringLiteral(" ORDER BY COLUMN_ID");
}

QString TOracleDBDictionary::GeneratedColumnsSql(bool hasSchema) {
    return QStringLiteral(
               "SELECT c.COLUMN_NAME, c.VIRTUAL_COLUMN, i.GENERATION_TYPE FROM ALL_TAB_COLS c "
               "LEFT JOIN ALL_TAB_IDENTITY_COLS i ON i.OWNER = c.OWNER AND i.TABLE_NAME = c.TABLE_NAME "
               "AND i.COLUMN_NAME = c.COLUMN_NAME WHERE c.TABLE_NAME = :table AND c.OWNER = ") +
           Owner(hasSchema) +
           QStringLiteral(" AND c.HIDDEN_COLUMN = 'NO' AND (c.VIRTUAL_COLUMN = 'YES' OR i.GENERATION_TYPE IS NOT NULL)");
}

// Ordering by index name and then column position keeps each index's columns in key order for the
// comma join in LoadIndexes.
QString TOracleDBDictionary::IndexesSql(bool hasSchema) {
    // Function-based indexes list generated column names; they are no keys of the table.
    return QStringLiteral(
               "SELECT c.COLUMN_NAME, i.INDEX_NAME, i.UNIQUENESS FROM ALL_INDEXES i "
               "JOIN ALL_IND_COLUMNS c ON c.INDEX_OWNER = i.OWNER AND c.INDEX_NAME = i.INDEX_NAME "
               "WHERE i.TABLE_NAME = :table AND i.TABLE_OWNER = ") +
           Owner(hasSchema) +
           QStringLiteral(" AND i.INDEX_TYPE NOT LIKE 'FUNCTION-BASED%' ORDER BY i.INDEX_NAME, c.COLUMN_POSITION");
}

QString TOracleDBDictionary::PrimaryKeySql(bool hasSchema) {
    return QStringLiteral(
               "SELECT cols.COLUMN_NAME FROM ALL_CONSTRAINTS cons JOIN ALL_CONS_COLUMNS cols "
               "ON cons.CONSTRAINT_NAME = cols.CONSTRAINT_NAME AND cons.TABLE_NAME = cols.TABLE_NAME "
               "AND cons.OWNER = cols.OWNER WHERE cons.CONSTRAINT_TYPE = 'P' AND cons.TABLE_NAME = :table "
               "AND cons.OWNER = ") +
           Owner(hasSchema) + QStringLiteral(" ORDER BY cols.POSITION");
}

// The view list is a UNION ALL of plain and materialized views, sorted together by name.
QString TOracleDBDictionary::TablesSql(bool hasSchema, bool views) {
    // A materialized view keeps its rows in a table of its own name, which ALL_TABLES lists
    // too: it is shown once, among the views.
    return views ? QStringLiteral("SELECT VIEW_NAME FROM ALL_VIEWS WHERE OWNER = ") + Owner(hasSchema) +
                       QStringLiteral(" UNION ALL SELECT MVIEW_NAME FROM ALL_MVIEWS WHERE OWNER = ") + Owner(hasSchema) +
                       QStringLiteral(" ORDER BY 1")
                 : QStringLiteral("SELECT t.TABLE_NAME FROM ALL_TABLES t WHERE t.OWNER = ") + Owner(hasSchema) +
                       QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ALL_MVIEWS m WHERE m.OWNER = t.OWNER AND "
                                      "m.MVIEW_NAME = t.TABLE_NAME) ORDER BY t.TABLE_NAME");
}

TNameValueList TOracleDBDictionary::Params(const QString& schema, const QString& table) const {
    TNameValueList params;
    // A null table (QString()) adds no :table; this is how the table and view lists call it. An
    // empty but non-null table still adds one.
    if (!table.isNull()) params.Add(QStringLiteral("table=") + DequoteName(table));
    // A schema that dequotes to nothing, such as "" or blanks, counts as no schema.
    if (!DequoteName(schema).isEmpty()) params.Add(QStringLiteral("owner=") + DequoteName(schema));
    return params;
}

QStringList TOracleDBDictionary::GetSchemas() {
    // PUBLIC is listed as a schema beside every user, sorted with them.
    return Column(QStringLiteral("select username from sys.all_users  union all  select 'PUBLIC' username from "
                                 "dual  order by 1"),
                  {});
}

QString TOracleDBDictionary::GetCurrentSchema() {
    // A failed query is logged at debug level and, like an empty result, gives an empty string.
    try {
        const QStringList rows =
            Column(QStringLiteral("select SYS_CONTEXT('USERENV','CURRENT_SCHEMA') CURRENT_SCHEMA from dual"), {});
        if (!rows.isEmpty()) return rows.first().trimmed();
    } catch (const std::exception& e) {
        TLog::GetLogger().Debug(QString::fromUtf8(e.what()));
    }
    return {};
}

QStringList TOracleDBDictionary::GetTableNames(const QString& schema) {
    const TNameValueList params = Params(schema, QString());
    return Column(TablesSql(params.Contains(QStringLiteral("owner")), false), params);
}

QStringList TOracleDBDictionary::GetViewNames(const QString& schema) {
    const TNameValueList params = Params(schema, QString());
    return Column(TablesSql(params.Contains(QStringLiteral("owner")), true), params);
}

TNameValueList TOracleDBDictionary::GetDBFieldTypes(const QString& schema, const QString& table) {
    const TNameValueList params = Params(schema, table);
    TDBQuery query(Conn());
    query.SetSQL(ColumnsSql(params.Contains(QStringLiteral("owner"))));
    BindParams(query, params);
    TNameValueList types;
    // Pairs are column=raw DATA_TYPE, e.g. EMPNO=NUMBER, not the TypeText form, in COLUMN_ID
    // order.
    for (query.Open(); !query.Eof(); query.Next()) types.Add(query.Value(0) + u'=' + query.Value(1));
    return types;
}

std::unique_ptr<TTableInfo> TOracleDBDictionary::GetTableInfo(const QString& schema, const QString& table) {
    TLog::GetLogger().Info(QStringLiteral("TOracleDBDictionary.GetTableInfo: ") + schema + u'.' + table);
    auto info = std::make_unique<TTableInfo>();
    info->Schema = schema;
    info->TableName = table;
    const TNameValueList params = Params(schema, table);
    TDBQuery query(Conn());
    query.SetSQL(ColumnsSql(params.Contains(QStringLiteral("owner"))));
    BindParams(query, params);
    // NULLABLE "N" marks the column not null with -1. A default is added only when DATA_DEFAULT is
    // not null. Every column first gets the index type No; LoadIndexes later adds entries keyed by
    // index name to the same list.
    for (query.Open(); !query.Eof(); query.Next()) {
        const QString name = query.Value(0);
        info->FieldNames << name;
        info->FieldTypes.Add(name + u'=' + TypeText(query.Value(1), query.Value(2), query.Value(3), query.Value(4)));
        info->NotNulls.Add(name + u'=' + (query.Value(5) == u"N" ? kTrue : kFalse));
        if (!query.IsNull(6)) info->DefaultValues.Add(name + u'=' + query.Value(6));
        info->IndexTypes.Add(name + QStringLiteral("=No"));
    }
    // The column query is closed before the three loaders run their own queries on the same
    // connection.
    query.Close();
    LoadIndexes(schema, table, *info);
    LoadPrimaryKey(schema, table, *info);
    LoadGeneratedColumns(schema, table, *info);
    return info;
}

void TOracleDBDictionary::LoadGeneratedColumns(const QString& schema, const QString& table, TTableInfo& info) {
    const TNameValueList params = Params(schema, table);
    TDBQuery query(Conn());
    query.SetSQL(GeneratedColumnsSql(params.Contains(QStringLiteral("owner"))));
    BindParams(query, params);
    try {
        // Any std::exception from opening or fetching is logged and ends loading; rows already
        // read keep their effect. VIRTUAL_COLUMN YES goes to ComputedColumns; any other row is an
        // identity column keyed to its GENERATION_TYPE.
        for (query.Open(); !query.Eof(); query.Next()) {
            const QString column = query.Value(0);
            if (query.Value(1) == u"YES")
                info.ComputedColumns << column;
            else
                info.Identities.SetValue(column, query.Value(2));
        }
    } catch (const std::exception& e) {
        // Before 12c there are no identity columns, and no view that lists them.
        TLog::GetLogger().Debug(QStringLiteral("TOracleDBDictionary.LoadGeneratedColumns: ") + QString::fromUtf8(e.what()));
    }
}

void TOracleDBDictionary::LoadIndexes(const QString& schema, const QString& table, TTableInfo& info) {
    const TNameValueList params = Params(schema, table);
    TDBQuery query(Conn());
    query.SetSQL(IndexesSql(params.Contains(QStringLiteral("owner"))));
    BindParams(query, params);
    for (query.Open(); !query.Eof(); query.Next()) {
        const QString column = query.Value(0), index = query.Value(1);
        // Columns of one index accumulate comma-joined. Example: index PK_EMP with rows A and B
        // gives PK_EMP=A,B. Its type is set on every row from UNIQUENESS.
        const QString columns = info.IndexColumns.Value(index);
        info.IndexColumns.SetValue(index, columns.isEmpty() ? column : columns + u',' + column);
        info.IndexTypes.SetValue(index, query.Value(2) == u"UNIQUE" ? QStringLiteral("UNIQUE")
                                                                    : QStringLiteral("NON_UNIQUE"));
    }
}

void TOracleDBDictionary::LoadPrimaryKey(const QString& schema, const QString& table, TTableInfo& info) {
    const TNameValueList params = Params(schema, table);
    TDBQuery query(Conn());
    query.SetSQL(PrimaryKeySql(params.Contains(QStringLiteral("owner"))));
    BindParams(query, params);
    // Each key column is marked -1 in PrimaryKeys under its column name.
    for (query.Open(); !query.Eof(); query.Next()) info.PrimaryKeys.SetValue(query.Value(0), kTrue);
}
