#pragma once

#include "ui/wizard/UUIPackage.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;

// The record display of the conversion page: "pbConvert", "lblMessage", "lblNotify",
// "lblPercent" and the output memo "memOutput".
class TOutputUIPackage : public TUIPackage {
public:
    void BindControls(QWidget& form) override;

    QProgressBar* ProgressBar = nullptr;
    QLabel* MessageLabel = nullptr;
    QLabel* NotifyLabel = nullptr;
    QLabel* PercentLabel = nullptr;
    QPlainTextEdit* Memo = nullptr;
};
