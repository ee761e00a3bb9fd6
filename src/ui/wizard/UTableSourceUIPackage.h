#pragma once

#include "ui/wizard/UPartUIPackage.h"

#include <memory>

class TSourceSchemaUIPackage;
class TSourceTableUIPackage;

// A table as the source of one item: the schema part and the table part.
class TTableSourceUIPackage : public TPartUIPackage {
public:
    TTableSourceUIPackage();
    ~TTableSourceUIPackage() override;

    void BindControls(QWidget& form) override;

    TSourceSchemaUIPackage& SchemaPackage() const { return *FSchema; }
    TSourceTableUIPackage& TablePackage() const { return *FTable; }

private:
    std::unique_ptr<TSourceSchemaUIPackage> FSchema;
    std::unique_ptr<TSourceTableUIPackage> FTable;
};
