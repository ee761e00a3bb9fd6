#pragma once

#include "schema/UTableCreator.h"

// CREATE TABLE for PostgreSQL: lower-case names of up to 63 characters for columns, indexes
// and keys; index names carry their table's name because they share the schema's namespace.
class TPostgresTableCreator : public TTableCreator {
public:
    TPostgresTableCreator();

    int MaxFieldNameLength() const override { return 63; }
    QString NormalizeCase(const QString& name) const override { return name.toLower(); }

protected:
    // Date and time columns: now() for a current-time default, else the value as a literal
    // the server converts. Numeric columns: the number, or no default when it is none.
    // Other columns: the value as a string literal.
    QString GetDefaultClause(const TFieldInfo& field) const override;
    QString GetAutoIncrementClause(const TFieldInfo&) const override { return {}; }
    bool IndexNamesPerTable() const override { return false; }
    bool CreatesExpressionIndexes() const override { return true; }
    // The sequences the defaults draw from, before the table that names them: created when
    // missing and set to where the source's stand.
    void BeforeExecute() override;
};
