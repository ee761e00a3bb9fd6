#pragma once

#include "ui/wizard/UOutputUIPackage.h"
#include "ui/wizard/UPartUIPackage.h"

class QPushButton;

// The execute part of the conversion page: the record display and the "btnView" button.
class TConvertExecuteUIPackage : public TPartUIPackage {
public:
    void BindControls(QWidget& form) override;

    TOutputUIPackage& Output() { return FOutput; }
    QPushButton* ViewButton = nullptr;

private:
    TOutputUIPackage FOutput;
};
