/*
 * Connects a database writer to its destination table structure and reads load type, field names
 * and sample handling through it, answering empty or false while none is set.
 */
#include "engine/UDBWriter.h"

#include "engine/USqlCreator.h"
#include "engine/UTableStruct.h"

TDBWriter::TDBWriter() : FSqlCreator(std::make_unique<TSqlCreator>()) {}
// Defined here, where TSqlCreator is a complete type, so the owning pointer can delete it.
TDBWriter::~TDBWriter() = default;

void TDBWriter::SetTableStruct(TTableStruct& tableStruct) {
    FTableStruct = &tableStruct;
    FSqlCreator->SetTableStruct(tableStruct);
}

QString TDBWriter::GetLoadType() const { return FTableStruct ? FTableStruct->LoadType : QString(); }

QStringList TDBWriter::GetFieldNames() const { return FTableStruct ? FTableStruct->FieldNames : QStringList(); }

bool TDBWriter::NeedReadSourceSample() const { return FTableStruct && FTableStruct->NeedReadSourceSample(); }

void TDBWriter::ReadSourceSample(const TSampleRows& sample) {
    if (FTableStruct) FTableStruct->ReadSourceSample(sample);
}
