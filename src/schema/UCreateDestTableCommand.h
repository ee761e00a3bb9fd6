#pragma once

#include "platform/UNameValueList.h"
#include "schema/UForeignKeyPlan.h"
#include "schema/UNameRegistry.h"
#include "schema/UTableInfoMapper.h"

#include <QString>
#include <memory>

class TSqlExecutor;
class TTableCreator;

// Creates a missing destination table without a dialog, before its rows are loaded, and its
// indexes afterwards. Errors of the reader, the mapper and the statements pass to the caller.
class TCreateDestTableCommand {
public:
    // The executor of the destination side (not owned); destDBType chooses the table creator;
    // the reader gives source table descriptions. Throws when no creator exists for the type.
    TCreateDestTableCommand(TSqlExecutor* executor, const QString& destDBType, TTableInfoReader sourceReader);
    ~TCreateDestTableCommand();

    // Creates the destination table from the source table's description with translated types
    // and keeps its index statements for CreateIndexes. Returns the table name as created: with
    // a suffix when a table, key or index of this run already has its name.
    QString CreateFromSourceTable(const QString& sourceType, const QString& sourceSchema, const QString& destTable,
                                  const QString& destSchema, const QString& destType, const QString& sourceTable);
    // Creates a table of the given columns (name = type; a line without "=" or with an empty type
    // gets the creator's default type), with normalized names, no key and no index. Returns the
    // normalized table name.
    QString CreateFromFieldList(const QString& destSchema, const QString& destTable, const TNameValueList& fields);
    // The index statements kept by the last CreateFromSourceTable.
    void CreateIndexes();
    // Names follow the limit of the destination server of this version text (Oracle: 30 or
    // 128 bytes).
    void SetServerVersion(const QString& versionText);

    TTableCreator& Creator() { return *FCreator; }

    // A new run: the names taken by the tables of earlier runs are free again, and their
    // foreign keys are forgotten.
    void BeginRun() {
        FNames.Clear();
        FForeignKeys.Clear();
    }
    // The tables of this run: CreateFromSourceTable adds each table it creates; the caller adds
    // the tables the run loads without creating them.
    TForeignKeyPlan& ForeignKeys() { return FForeignKeys; }
    // Adds the foreign keys between the tables of this run, logging each. A key the database
    // refuses (rows that do not satisfy it) does not stop the others: the messages naming
    // the refused ones and their tables are returned.
    QStringList CreateForeignKeys();
    // Whether this run has created a table of this name (as the database names it): a second
    // source table of the name then gets a table of its own instead of the first one's.
    bool CreatedInThisRun(const QString& destSchema, const QString& destTable) const;

private:
    TTableInfoReader FSourceReader;
    std::unique_ptr<TTableCreator> FCreator;
    TSqlExecutor* FExecutor = nullptr;
    TNameRegistry FNames;
    TForeignKeyPlan FForeignKeys;
};
