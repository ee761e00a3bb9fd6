#pragma once

#include "ui/wizard/UPartUIPackage.h"

class QGroupBox;

// The import type of every table of a many-table target: "rgConvertType", a group of
// radio buttons captioned with the load types.
class TDestBatchDBUIPackage : public TPartUIPackage {
public:
    void BindControls(QWidget& form) override;

    bool IsBound() const { return FConvertType != nullptr; }
    QGroupBox* ConvertTypeGroup() const { return FConvertType; }

private:
    QGroupBox* FConvertType = nullptr;
};
