#pragma once

#include "schema/UTableCreator.h"

// CREATE TABLE for Oracle: upper-case names, table, column, index and key names all within
// one length limit; index names carry their table's name because they share the schema's
// namespace.
class TOracleTableCreator : public TTableCreator {
public:
    // The limit of servers before 12.2; later servers allow 128.
    static constexpr int kDefaultMaxNameLength = 30;

    TOracleTableCreator();

    // Follows the connected server's own limit, in bytes.
    void SetMaxNameLength(int length) { FMaxNameLength = length; }
    // The limit of the server whose version text is given ("... Release 19.0.0.0.0 ..."):
    // 128 bytes from 12.2 on, else 30; 30 too when the text names no release.
    static int MaxNameLengthOfServer(const QString& versionText);
    int MaxTableNameLength() const override { return FMaxNameLength; }
    int MaxFieldNameLength() const override { return FMaxNameLength; }
    QString NormalizeCase(const QString& name) const override { return name.toUpper(); }
    // The same type on both sides, and no large object (Oracle refuses both, ORA-02267).
    bool ForeignKeyTypesMatch(const QString& type, const QString& refType) const override;
    // ORA-02270: a unique index is no key a foreign key may refer to.
    bool ForeignKeyNeedsPrimaryKey() const override { return true; }

protected:
    // Date and time-stamp columns: sysdate or CURRENT_TIMESTAMP for a current-time default,
    // a DATE or TIMESTAMP literal for a fixed ISO date, else the value as a string literal.
    // number(1) (a boolean): true and false become 1 and 0. Numeric columns: the number, or
    // no default when it is none. Other columns: the value as a string literal.
    QString GetDefaultClause(const TFieldInfo& field) const override;
    QString GetAutoIncrementClause(const TFieldInfo&) const override { return {}; }
    bool IndexNamesPerTable() const override { return false; }
    // Oracle reads unquoted names in upper case: created names are upper case, so that a user
    // who writes orders finds the table ORDERS.
    bool CreatesNamesInItsCase() const override { return true; }
    // ROWID names the row address: Oracle takes it for no column, quoted or not (the schema
    // object naming rules of the SQL Language Reference); "rowid" in small letters would be
    // accepted, but created names are upper case.
    bool RefusesColumnName(const QString& name) const override { return name == QLatin1String("ROWID"); }
    // ON DELETE CASCADE and ON DELETE SET NULL only: Oracle has no other action and no ON UPDATE;
    // what it lacks is left out with a log line.
    QString ForeignKeyActionClause(const QString& event, const QString& action, const QString& keyName) const override;

private:
    int FMaxNameLength = kDefaultMaxNameLength;
};
