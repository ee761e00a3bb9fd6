#pragma once

#include "ui/wizard/UDestBatchDBUIPackage.h"
#include "ui/wizard/UDestSchemaUIPackage.h"

// The destination schema of a many-table target and the import type of its tables.
class TSchemaContainUIPackage : public TPartUIPackage {
public:
    void BindControls(QWidget& form) override;

    TDestSchemaUIPackage& SchemaPackage() { return FSchema; }
    TDestBatchDBUIPackage& BatchPackage() { return FBatch; }

private:
    TDestSchemaUIPackage FSchema;
    TDestBatchDBUIPackage FBatch;
};
