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
    // Oracle's rule: a name in double quotes as written; one written as an unquoted identifier
    // (a letter, then letters, digits, _, $ and #) in upper case; any other name (it can only
    // be meant quoted) as written.
    QString StoredName(const QString& name) const override;
    // StoredName of each; when that differs from the name as written and no such table or view
    // exists, the name as written when that one does (a table created under a quoted name in
    // lower case stays reachable). Asks the server only when a name is not already stored form.
    std::pair<QString, QString> ResolveTableName(const QString& schema, const QString& table) override;
    // The statement that tells whether a table or view exists: :table, and :owner when given.
    static QString ExistsSql(bool hasSchema);

    // Trimmed, and without the double quotes around a quoted name ("" inside becomes ").
    static QString DequoteName(const QString& name);
    // number(p,s) (number(,) when undeclared); char types with their length in characters.
    static QString TypeText(const QString& dataType, const QString& charLength, const QString& precision,
                            const QString& scale);

    // The statements, with :table and, when a schema is given, :owner as parameters.
    static QString ColumnsSql(bool hasSchema);
    static QString IndexesSql(bool hasSchema);
    // Virtual columns and identity columns with how they are generated.
    static QString GeneratedColumnsSql(bool hasSchema);
    static QString PrimaryKeySql(bool hasSchema);
    static QString TablesSql(bool hasSchema, bool views);

private:
    // Identities and ComputedColumns of the table; none where the server lists none.
    void LoadGeneratedColumns(const QString& schema, const QString& table, TTableInfo& info);
    TNameValueList Params(const QString& schema, const QString& table) const;
};
