#pragma once

#include "ui/wizard/UPartUIPackage.h"

class QTableWidget;

// The preview grid "grdPreview" of the summary page.
class TGridPreviewUIPackage : public TPartUIPackage {
public:
    void BindControls(QWidget& form) override;

    QTableWidget* Grid() const { return FGrid; }

private:
    QTableWidget* FGrid = nullptr;
};
