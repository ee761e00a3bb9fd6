#pragma once

#include "ui/wizard/UDestSchemaUIPackage.h"
#include "ui/wizard/UDestTableUIPackage.h"

// The destination area of the one-table target: its schema part and its table part.
class TTableDestUIPackage : public TPartUIPackage {
public:
    void BindControls(QWidget& form) override;

    TDestSchemaUIPackage& SchemaPackage() { return FSchema; }
    TDestTableUIPackage& TablePackage() { return FTable; }

private:
    TDestSchemaUIPackage FSchema;
    TDestTableUIPackage FTable;
};
