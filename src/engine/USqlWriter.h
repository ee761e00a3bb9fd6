#pragma once

#include "engine/UFlatFileWriter.h"
#include "engine/USqlTemplate.h"

#include <memory>

class TSqlCreator;

// Writes the INSERT, UPDATE or upsert statement of every record into a text file instead of
// executing it: one statement per record, each ending with ";". For "Replace" the file
// starts with a delete statement.
class TSqlWriter : public TFlatFileWriter {
public:
    TSqlWriter();
    ~TSqlWriter() override;

    // The destination structure (not owned): its columns are the output columns.
    void SetTableStruct(TTableStruct& tableStruct);
    TSqlCreator& SqlCreator() const { return *FSqlCreator; }

    void BeforeWork() override;
    void StartRecord() override;
    void SetValue(int column, const QString& value, bool isNull = false) override;
    void SetBytes(int column, const QByteArray& bytes) override;
    void Write() override;
    void InitBySourceTableStruct(TTableStruct& source) override;
    bool NeedReadSourceSample() const override { return true; }
    void ReadSourceSample(const TSampleRows& sample) override;

private:
    TSqlTemplate FStatementTemplate;
    TSqlTemplate FStatement;
    std::unique_ptr<TSqlCreator> FSqlCreator;
    TTableStruct* FTableStruct = nullptr;
};
