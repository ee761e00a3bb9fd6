#pragma once

#include <QString>
#include <functional>
#include <memory>

class TDBObjectFactory;
class TTableDesigner;

// The object browser's "Create Table": an empty table designer for the connected database of
// one side, with that side's creator and executor behind it.
class TNewTableCreator {
public:
    using TDesignerMaker = std::function<std::unique_ptr<TTableDesigner>()>;

    // The window layer gives the designer; the core cannot make windows.
    explicit TNewTableCreator(TDesignerMaker makeDesigner) : FMakeDesigner(std::move(makeDesigner)) {}

    // Set before Execute; not owned.
    TDBObjectFactory* Factory = nullptr;
    // The table name the designer ended with (set by Execute).
    QString CreatedTableName;

    // Shows the designer; true when the user's OK created the table.
    bool Execute();

private:
    TDesignerMaker FMakeDesigner;
};
