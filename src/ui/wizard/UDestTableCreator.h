#pragma once

#include "schema/UNewTableCreator.h"

#include <QString>
#include <memory>

class TCreateTableCommand;
class TDBObjectFactory;
class TSourceOptions;
class TTableCreateHelper;
class TTableCreator;

// The target page's "Create New Table": the table designer filled with a proposal shaped
// after the conversion's source, a source table translated to the destination's types or the
// columns of a source query with types chosen by their kinds. It works on the destination
// side's factory current when it is made, and keeps one designer for every request.
class TDestTableCreator {
public:
    // The window layer gives the designer. Throws when there is no destination connection.
    explicit TDestTableCreator(const TNewTableCreator::TDesignerMaker& makeDesigner);
    ~TDestTableCreator();

    // The schema the new table is offered in; set before Execute.
    QString DestSchema;

    // Not owned.
    void SetSourceOptions(TSourceOptions* source) { FSource = source; }
    // Shows the designer; true when the user's OK created the table.
    bool Execute();
    QString GetCreatedTableName() const;

private:
    QString FDestDBType;
    TSourceOptions* FSource = nullptr;
    TDBObjectFactory* FFactory;
    std::unique_ptr<TCreateTableCommand> FCommand;
    std::unique_ptr<TTableCreator> FCreator;
    std::unique_ptr<TTableCreateHelper> FHelper;
};
