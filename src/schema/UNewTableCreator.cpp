/*
 * Opens the new-table designer for one connected side. Execute wires a create-table command to the
 * factory's dictionary, a fresh helper, and a creator for the factory's database type backed by
 * the factory's executor. It then shows the designer and reads back the table name it ended with.
 */
#include "schema/UNewTableCreator.h"

#include "db/UDBObjectFactory.h"
#include "db/UUniSqlExecutor.h"
#include "platform/UException.h"
#include "schema/UCreateTableCommand.h"
#include "schema/UTableCreateHelper.h"
#include "schema/UTableCreator.h"
#include "schema/UTableDesigner.h"

bool TNewTableCreator::Execute() {
    // Throws instead of returning false, so a missing factory never reads as a cancelled dialog.
    if (!Factory) throw Exception(QStringLiteral("TNewTableCreator.Execute: no database object factory set"));
    TCreateTableCommand command(FMakeDesigner());
    TTableCreateHelper helper;
    command.SetDictionary(Factory->GetDictionary());
    command.SetCreateHelper(&helper);
    std::unique_ptr<TTableCreator> creator = TTableCreator::NewTableCreator(Factory->GetDBType());
    creator->SetExecutor(Factory->GetSqlExecutor());
    command.SetTableCreator(creator.get());
    helper.SuggestedTableName.clear();
    const bool created = command.ShowForNewTable();
    CreatedTableName = command.GetTableName();
    return created;
}
