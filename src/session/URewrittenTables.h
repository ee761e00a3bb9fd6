#pragma once

#include <QList>
#include <QString>

class TConvertSession;
class TDBHelper;
class TDBObjectFactory;

// An existing destination table that a run of a session empties or whose rows it rewrites.
struct TRewrittenTable {
    QString Schema;
    QString Table;
    QString LoadType;  // "Replace", "Update" or "Upsert"
    // Rows the table holds, counted up to CountLimit; CountLimit + 1 stands for "more", -1 for
    // "not counted".
    qint64 Rows = -1;
};

// What a run of a session would do to tables that exist already, so the window can ask before
// it starts: tables emptied first ("Replace") and tables whose rows are changed by key
// ("Update", "Upsert"). Tables the run creates, tables without rows, "Append", "Struct Only"
// (which leaves an existing table as it is) and rows written into SQL files are left out. Talks to the
// destination's server (its table lists, a bounded count): call it off the window thread.
class TRewrittenTables {
public:
    static constexpr qint64 CountLimit = 100000;

    // The tables in item order, each once; empty without a connected destination.
    static QList<TRewrittenTable> Of(TConvertSession& session, TDBObjectFactory* destination);
    // The count of at most CountLimit + 1 rows of the table, in the helper's dialect.
    static QString CountSQL(const TDBHelper& helper, const QString& schema, const QString& table);
    // "  schema.table: Replace, 25 rows" (the count left out when not counted).
    static QString Describe(const TRewrittenTable& table, const TDBObjectFactory& destination);
};
