#pragma once

#include "ui/wizard/UPartUIPackage.h"

#include <memory>

class TSourceItemsUIPackage;
class TSourceSchemaUIPackage;

// The choice of tables of one schema: the schema part and the item part.
class TSchemaChoiceUIPackage : public TPartUIPackage {
public:
    TSchemaChoiceUIPackage();
    ~TSchemaChoiceUIPackage() override;

    void BindControls(QWidget& form) override;

    TSourceSchemaUIPackage& SchemaPackage() const { return *FSchema; }
    TSourceItemsUIPackage& ItemsPackage() const { return *FItems; }

private:
    std::unique_ptr<TSourceSchemaUIPackage> FSchema;
    std::unique_ptr<TSourceItemsUIPackage> FItems;
};
