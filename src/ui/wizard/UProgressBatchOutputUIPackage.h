#pragma once

#include "ui/wizard/UUIPackage.h"

class QLabel;
class QProgressBar;

// The item display of a many-item conversion page: "pbBatch", "lblBatchMessage",
// "lblBatchNotify" and "lblBatchPercent".
class TProgressBatchOutputUIPackage : public TUIPackage {
public:
    void BindControls(QWidget& form) override;

    QProgressBar* ProgressBar = nullptr;
    QLabel* MessageLabel = nullptr;
    QLabel* NotifyLabel = nullptr;
    QLabel* PercentLabel = nullptr;
};
