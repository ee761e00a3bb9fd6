#pragma once

#include "ui/wizard/UDataConvertView.h"

#include <QString>

class QGroupBox;
class TDestBatchDBUIPackage;

// The import type of every table of a many-table target: one radio button per type in the
// group "rgConvertType" ("Replace", "Append", "Struct Only"; "Replace" at first).
class TDestBatchDBView : public TDataConvertView {
public:
    explicit TDestBatchDBView(TDestBatchDBUIPackage& package);

    // Selects the button captioned with the text; the choice stays when none is.
    void SetConvertType(const QString& caption);
    // The caption of the chosen button; empty when none is chosen.
    QString ConvertType() const;

private:
    QGroupBox* FGroup;
};
