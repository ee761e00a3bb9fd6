#pragma once

#include "platform/UNameValueList.h"

#include <memory>

class TDBDictionary;
class TTableCreateHelper;
class TTableCreator;
class TTableDesigner;
struct TTableInfo;

// Drives one table designer, which it owns for its whole life, to create a table: an empty
// design or one proposed from query columns, or a design filled from a table description.
class TCreateTableCommand {
public:
    explicit TCreateTableCommand(std::unique_ptr<TTableDesigner> designer);
    ~TCreateTableCommand();

    // None of these is owned.
    void SetDictionary(TDBDictionary* dictionary) { FDictionary = dictionary; }
    void SetTableCreator(TTableCreator* creator);
    void SetCreateHelper(TTableCreateHelper* helper) { FHelper = helper; }

    // The helper's suggested name and proposed column types (none: an empty design); true when
    // the user created the table.
    bool ShowForNewTable();
    // A design filled from the description, which stays the caller's.
    bool ShowForTableInfo(const TTableInfo& info);
    QString GetTableName() const;

private:
    std::unique_ptr<TTableDesigner> FDesigner;
    TNameValueList FProposedFields;
    TDBDictionary* FDictionary = nullptr;
    TTableCreator* FCreator = nullptr;
    TTableCreateHelper* FHelper = nullptr;
};
