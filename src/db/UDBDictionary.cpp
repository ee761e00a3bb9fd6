/*
 * Common part of the per-database dictionaries: it holds a connection it does not own and the
 * dialect helper made for that connection's provider, and turns schema and table names into quoted
 * statements through that helper. Every query goes through Conn(), which throws while no
 * connection is bound, so Bind must come first.
 */
#include "db/UDBDictionary.h"

#include "base/ULog.h"
#include "db/UDBHelper.h"
#include "db/UDBLogonOption.h"
#include "db/UDBObjectFactory.h"
#include "db/UTableInfo.h"
#include "dbaccess/UDBConnection.h"
#include "dbaccess/UDBQuery.h"
#include "platform/UException.h"

// Starts with the base helper, so Helper() and the SQL builders work even before Bind.
TDBDictionary::TDBDictionary() : FHelper(std::make_unique<TDBHelper>()) {}

TDBDictionary::~TDBDictionary() = default;

void TDBDictionary::Bind(TDBConnection* connection) {
    FConnection = connection;
    // Rebinding replaces the helper; binding null falls back to the base helper.
    FHelper = connection ? TDBObjectFactory::NewDBHelper(connection->ProviderName()) : std::make_unique<TDBHelper>();
}

TDBConnection& TDBDictionary::Conn() const {
    if (!FConnection) throw Exception(QStringLiteral("The dictionary has no connection."));
    return *FConnection;
}

QString TDBDictionary::GetLogonName() const { return TDBLogonOption::GetLogonName(Conn()); }

QStringList TDBDictionary::Column(const QString& sql, const TNameValueList& params) const {
    TDBQuery query(Conn());
    query.SetSQL(sql);
    // Every parameter is bound as a string, by its name in the list.
    for (qsizetype i = 0; i < params.Count(); ++i) query.ParamByName(params.Name(i)).SetString(params.ValueFromIndex(i));
    QStringList values;
    for (query.Open(); !query.Eof(); query.Next()) values << query.Value(0);
    return values;
}

QStringList TDBDictionary::GetUniqueKeyColumns(const QString& schema, const QString& table) {
    TTableInfo info;
    LoadIndexes(schema, table, info);
    QStringList columns;
    for (qsizetype i = 0; i < info.IndexColumns.Count(); ++i) {
        const QString index = info.IndexColumns.Name(i);
        const QString indexColumns = info.IndexColumns.ValueFromIndex(i);
        // Keeps only unique indexes of a single column (no comma in the column list), each column
        // once: unique indexes on id, on (a,b) and a second one on id give just id.
        if (info.IndexTypes.Value(index) == u"UNIQUE" && !indexColumns.contains(u',') && !columns.contains(indexColumns))
            columns << indexColumns;
    }
    return columns;
}

QString TDBDictionary::GetDropTableSQL(const QString& schema, const QString& table) const {
    return QStringLiteral("drop table ") + GetQualifiedName(schema, table);
}

QString TDBDictionary::GetQualifiedName(const QString& schema, const QString& table) const {
    return FHelper->GetQualifiedName(schema, table);
}

QString TDBDictionary::GetSelectAllSQL(const QString& schema, const QString& table) const {
    return QStringLiteral("select * from ") + GetQualifiedName(schema, table);
}

QString TDBDictionary::GetCountSQL(const QString& schema, const QString& table) const {
    return QStringLiteral("select count(1) from ") + GetQualifiedName(schema, table);
}

QStringList TDBDictionary::GetFieldNames(const QString& schema, const QString& table) {
    // The condition matches no row, so only the result's column descriptions are read.
    const QString sql = GetSelectAllSQL(schema, table) + QStringLiteral(" where 1=0");
    TLog::GetLogger().Info(QStringLiteral("TDBDictionary.GetFieldNames: ") + sql);
    QStringList names;
    try {
        TDBQuery query(Conn());
        query.SetSQL(sql);
        for (const auto& field : query.DescribeFields()) names << field.Name;
    } catch (const std::exception& e) {
        TLog::GetLogger().Debug(QString::fromUtf8(e.what()));
        // Any failure yields an empty list, logged at debug level only.
        names.clear();
    }
    return names;
}

bool TDBDictionary::HasSchemas() const {
    const QString provider = Conn().ProviderName().toLower();
    // Provider names are compared in lower case.
    return provider != u"access" && provider != u"sqlite" && provider != u"dbf";
}

QString TDBDictionary::GetDatabaseName() const { return Conn().Database(); }
