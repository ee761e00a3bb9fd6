#pragma once

#include "platform/UNameValueList.h"

#include <QList>
#include <QString>
#include <QStringList>

// A foreign key of a table: its columns in order and the columns of the table they refer to,
// in the matching order. The actions are SQL words ("CASCADE", "SET NULL", "SET DEFAULT",
// "RESTRICT"); empty means NO ACTION.
struct TForeignKeyInfo {
    QString Name;
    QStringList Columns;
    QString RefSchema;
    QString RefTable;
    QStringList RefColumns;
    QString OnDelete;
    QString OnUpdate;

    bool operator==(const TForeignKeyInfo& other) const = default;
};

// An index the column lists cannot describe: over expressions, or partial (with a predicate).
// Its parts are the source database's own SQL, so only a destination of the same kind can
// create it.
struct TExpressionIndexInfo {
    QString Name;
    bool Unique = false;
    QString Method;        // the access method ("btree")
    QStringList Keys;      // each key: a column name or an expression, as the database writes it
    QString Predicate;     // the WHERE condition of a partial index, or empty
    QStringList Columns;   // the table's columns the keys and the predicate name

    bool operator==(const TExpressionIndexInfo& other) const = default;
};

// A sequence a column default draws from: Default is the default as the source writes it
// ("nextval('...'::regclass)"), Name the sequence's own name, LastValue the value it gave last (empty when never
// used), Created the sequence a created table's default names instead (qualified and quoted;
// empty when the sequence is not carried).
struct TSequenceInfo {
    QString Default;
    QString Name;
    QString LastValue;
    QString Created;

    bool operator==(const TSequenceInfo& other) const = default;
};

// A table's structure described independently of any database. Type texts are written the
// way the database writes types; flags are boolean texts (-1/"0", "true"/"false").
// IndexTypes holds "UNIQUE" or "NON_UNIQUE" per index name; the dictionary also puts every
// column there with "No", which is never read as an index.
struct TTableInfo {
    QString Schema;
    QString TableName;
    QStringList FieldNames;          // column order
    TNameValueList FieldTypes;       // column = type text
    TNameValueList NotNulls;         // column = boolean text
    TNameValueList PrimaryKeys;      // column = boolean text
    TNameValueList AutoIncrements;   // column = boolean text
    TNameValueList DefaultValues;    // column = default expression
    TNameValueList Identities;       // identity column = "ALWAYS" | "BY DEFAULT" (how it is generated)
    QStringList ComputedColumns;     // columns the database computes from others; they take no value
    TNameValueList IndexColumns;     // index = columns joined by "," in index order
    TNameValueList IndexTypes;       // index = "UNIQUE" | "NON_UNIQUE"
    TNameValueList Domains;          // column = the domain it is declared with, where the source has domains
    QList<TForeignKeyInfo> ForeignKeys;
    QList<TSequenceInfo> Sequences;  // the sequences of the column defaults, once each
    // Partial and expression indexes; never in IndexColumns, so never taken for keys of the
    // whole table.
    QList<TExpressionIndexInfo> ExpressionIndexes;
};
