/*
 * Runs the create-table designer for the destination side. The constructor wires one command to
 * the destination factory's dictionary, to a helper that holds the proposal, and to a table
 * creator chosen by DB type that uses the factory's SQL executor. Execute builds the proposal from
 * the source. A table source is mapped by TTableInfoMapper to a table info for the destination's
 * DB type. Any other source gives its field kinds, and no source gives an empty proposal.
 */
#include "ui/wizard/UDestTableCreator.h"

#include "base/UDBGlobalStore.h"
#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "db/UTableInfo.h"
#include "db/UUniSqlExecutor.h"
#include "platform/UException.h"
#include "schema/UCreateTableCommand.h"
#include "schema/UTableCreateHelper.h"
#include "schema/UTableCreator.h"
#include "schema/UTableDesigner.h"
#include "schema/UTableInfoMapper.h"
#include "session/USourceOptions.h"
#include "session/UTableSourceOptions.h"

TDestTableCreator::TDestTableCreator(const TNewTableCreator::TDesignerMaker& makeDesigner)
    : FFactory(TDBGlobalStore::DestFactory) {
    if (!FFactory) throw Exception(QStringLiteral("TDestTableCreator: there is no destination database"));
    FCommand = std::make_unique<TCreateTableCommand>(makeDesigner());
    FHelper = std::make_unique<TTableCreateHelper>();
    FCommand->SetDictionary(FFactory->GetDictionary());
    FCommand->SetCreateHelper(FHelper.get());
    FDestDBType = FFactory->GetDBType();
    // The creator is chosen by the destination's DB type, the same type the proposed column types
    // are built for.
    FCreator = TTableCreator::NewTableCreator(FDestDBType);
    FCreator->SetExecutor(FFactory->GetSqlExecutor());
    FCommand->SetTableCreator(FCreator.get());
}

TDestTableCreator::~TDestTableCreator() = default;

bool TDestTableCreator::Execute() {
    // A table source takes precedence: its structure comes from the source database's dictionary,
    // not from RefreshStruct.
    if (auto* table = dynamic_cast<TTableSourceOptions*>(FSource)) {
        TDBObjectFactory* source = TDBGlobalStore::SourceFactory;
        if (!source) throw Exception(QStringLiteral("TDestTableCreator: there is no source database"));
        // The mapper looks up source tables through the source factory's dictionary, captured as a
        // pointer at this call.
        TTableInfoMapper mapper([source](const QString& schema, const QString& name) {
            return source->GetDictionary()->GetTableInfo(schema, name);
        });
        // DestSchema is passed to the mapper here, so it must be set before Execute.
        const std::unique_ptr<TTableInfo> info = mapper.Map(table->GetDBType(), table->GetSchema(),
                                                           table->SuggestedDestName(), DestSchema, FDestDBType,
                                                           table->GetTable());
        return FCommand->ShowForTableInfo(*info);
    }
    // The helper is reused across requests, so its proposal is rebuilt on every call.
    FHelper->SuggestedTableName = FSource ? FSource->SuggestedDestName() : QString();
    if (FSource) {
        FSource->RefreshStruct();
        // RefreshStruct runs first, so the field types read next reflect the source's current
        // structure.
        FHelper->BuildFromFieldKinds(TNameValueList(FSource->GetStructFieldTypes()), FDestDBType);
    } else {
        // With no source the proposed types are cleared, so columns from an earlier request do not
        // carry over.
        FHelper->ProposedTypes.Clear();
    }
    return FCommand->ShowForNewTable();
}

// Read after Execute returns true, to learn the name the user gave the new table.
QString TDestTableCreator::GetCreatedTableName() const { return FCommand->GetTableName(); }
