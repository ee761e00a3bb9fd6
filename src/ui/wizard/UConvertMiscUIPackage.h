#pragma once

#include "ui/wizard/UPartUIPackage.h"

class QLineEdit;
class QSpinBox;

// The run settings of the summary pages: "edtErrorsToAllow" and the log file "edtLogFile".
class TConvertMiscUIPackage : public TPartUIPackage {
public:
    void BindControls(QWidget& form) override;

    QSpinBox* ErrorsToAllow() const { return FErrorsToAllow; }
    QLineEdit* LogFile() const { return FLogFile; }

private:
    QSpinBox* FErrorsToAllow = nullptr;
    QLineEdit* FLogFile = nullptr;
};
