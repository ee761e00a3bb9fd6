/*
 * Drives a table-design dialog it owns: the designer gets the creator and the schemas from
 * FDictionary. It is filled either from proposed source fields or from an existing table
 * description, then shown modally.
 */
#include "schema/UCreateTableCommand.h"

#include "schema/UTableCreateHelper.h"
#include "schema/UTableDesigner.h"

TCreateTableCommand::TCreateTableCommand(std::unique_ptr<TTableDesigner> designer) : FDesigner(std::move(designer)) {}

TCreateTableCommand::~TCreateTableCommand() = default;

void TCreateTableCommand::SetTableCreator(TTableCreator* creator) {
    FCreator = creator;
    FDesigner->SetTableCreator(creator);
}

bool TCreateTableCommand::ShowForNewTable() {
    FDesigner->FillSchemas(FDictionary);
    FDesigner->SetTableName(FHelper ? FHelper->SuggestedTableName : QString());
    // The helper's proposed types replace the kept list only when it has some; otherwise the
    // previous list is shown.
    if (FHelper && !FHelper->ProposedTypes.IsEmpty()) FProposedFields = FHelper->ProposedTypes;
    FDesigner->SetSourceFields(&FProposedFields);
    FDesigner->FillFromSourceFields();
    return FDesigner->ShowModal();
}

bool TCreateTableCommand::ShowForTableInfo(const TTableInfo& info) {
    FDesigner->FillSchemas(FDictionary);
    FDesigner->FillFromTableInfo(info);
    return FDesigner->ShowModal();
}

QString TCreateTableCommand::GetTableName() const { return FDesigner->GetTableName(); }
