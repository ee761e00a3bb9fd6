#pragma once

#include "engine/UDataWriter.h"

#include <memory>

class TSqlCreator;
class TTableStruct;

// A writer into a database table described by a destination table structure. Owns the SQL
// builder of that table.
class TDBWriter : public TDataWriter {
public:
    TDBWriter();
    ~TDBWriter() override;

    // Not owned; also handed to the SQL builder.
    void SetTableStruct(TTableStruct& tableStruct);
    TTableStruct* TableStruct() const { return FTableStruct; }
    QString GetLoadType() const;
    TSqlCreator& SqlCreator() const { return *FSqlCreator; }

    // The mapped destination columns in mapping order.
    QStringList GetFieldNames() const override;
    // A database writer never needs the source's structure.
    bool NeedInitBySourceTableStruct() const override { return false; }
    // Some destination column's date format is "auto detect".
    bool NeedReadSourceSample() const override;
    void ReadSourceSample(const TSampleRows& sample) override;

private:
    std::unique_ptr<TSqlCreator> FSqlCreator;
    TTableStruct* FTableStruct = nullptr;
};
