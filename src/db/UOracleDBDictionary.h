#pragma once

#include "db/UUniDBDictionary.h"

// Metadata of an Oracle database, read from the ALL_* views. An empty schema means the
// connected user's current schema, so same-named tables of other owners never mix in.
class TOracleDBDictionary : public TUniDBDictionary {
public:
    void LoadIndexes(const QString& schema, const QString& table, TTableInfo& info) override;
    void LoadPrimaryKey(const QString& schema, const QString& table, TTableInfo& info) override;
    QStringList GetSchemas() override;
    QString GetCurrentSchema() override;
    QStringList GetTableNames(const QString& schema) override;
    QStringList GetViewNames(const QString& schema) override;
    TNameValueList GetDBFieldTypes(const QString& schema, const QString& table) override;
    std::unique_ptr<TTableInfo> GetTableInfo(const QString& schema, const QString& table) override;

    // Trimmed, and without the double quotes around a quoted name ("" inside becomes ").
    static QString DequoteName(const QString& name);
    // number(p,s) (number(,) when undeclared); char types with their length in characters.
    static QString TypeText(const QString& dataType, const QString& charLength, const QString& precision,
                            const QString& scale);

    // The statements, with :table and, when a schema is given, :owner as parameters.
    static QString ColumnsSql(bool hasSchema);
    static QString IndexesSql(bool hasSchema);
    static QString PrimaryKeySql(bool hasSchema);
    static QString TablesSql(bool hasSchema, bool views);

private:
    TNameValueList Params(const QString& schema, const QString& table) const;
};
