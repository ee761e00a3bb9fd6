#pragma once

#include <QString>

class TDBDictionary;
class TNameValueList;
class TTableCreator;
struct TTableInfo;

// The table designer as the create-table commands drive it: a window in which the user designs
// a table (columns, types, defaults, flags, indexes) and creates it with the table creator.
// The GUI's create-table dialog implements it.
class TTableDesigner {
public:
    virtual ~TTableDesigner() = default;

    // The creator gives the type list, the whole-table type choices, the name rules and the
    // statements; not owned.
    virtual void SetTableCreator(TTableCreator* creator) = 0;
    // Fills the schema choice from the dictionary of the side; not owned.
    virtual void FillSchemas(TDBDictionary* dictionary) = 0;
    // Shows the name normalized by the creator.
    virtual void SetTableName(const QString& name) = 0;
    virtual QString GetTableName() const = 0;
    // Proposed columns (name = type), kept by reference until the next call; FillFromSourceFields
    // turns them into design rows.
    virtual void SetSourceFields(const TNameValueList* fields) = 0;
    virtual void FillFromSourceFields() = 0;
    // A design filled from a table description, its schema chosen in the schema list.
    virtual void FillFromTableInfo(const TTableInfo& info) = 0;
    // Shows the designer modally; returns whether the user's OK created the table.
    virtual bool ShowModal() = 0;
};
