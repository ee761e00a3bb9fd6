#pragma once

#include "db/UTableInfo.h"
#include "platform/UNameValueList.h"

#include <QList>
#include <QString>
#include <QStringList>

class TTableCreator;

// A destination table of one run, as the foreign keys between the run's tables need it.
struct TRunTable {
    QString SourceSchema;
    QString SourceTable;
    QString Schema;               // the destination table, as created or found
    QString TableName;
    QStringList SourceColumns;    // the source column of each destination column; empty: same names
    QStringList Columns;          // the destination columns, in table order
    TNameValueList ColumnTypes;   // destination column = type, where known
    QStringList KeyColumns;       // the primary key's destination columns of a created table
    bool KeyKnown = false;        // false for a table only loaded
    // Of a table the run created, in the source's names; a table only loaded gets none.
    QList<TForeignKeyInfo> ForeignKeys;
};

// The foreign keys a run adds once all its tables are filled, so the order in which the
// tables are loaded does not matter. Only keys between tables of the run are added; the
// others are left out with a log line naming them.
class TForeignKeyPlan {
public:
    struct TStatement {
        QString Name;      // the constraint as created
        QString Table;     // the table it is added to, and the table it refers to
        QString RefTable;
        QString Sql;
    };

    void Clear() { FTables.clear(); }
    // A table of the run; a later table of the same source replaces it.
    void AddTable(const TRunTable& table);
    bool IsEmpty() const { return FTables.isEmpty(); }
    // The statements, through the creator of the destination (its names, quoting and
    // actions), in the order the tables were added.
    QList<TStatement> Statements(TTableCreator& creator) const;

private:
    const TRunTable* FindSource(const QString& schema, const QString& table) const;

    QList<TRunTable> FTables;
};
