#pragma once

#include "ui/wizard/UPartUIPackage.h"

class QCheckBox;
class QComboBox;
class QLabel;

// The source schema of a page: "lblSourceSchema", "cbbSourceSchema" and "chkShowViews".
class TSourceSchemaUIPackage : public TPartUIPackage {
public:
    void BindControls(QWidget& form) override;

    QLabel* SchemaLabel = nullptr;
    QComboBox* SchemaCombo = nullptr;
    QCheckBox* ShowViews = nullptr;
};
