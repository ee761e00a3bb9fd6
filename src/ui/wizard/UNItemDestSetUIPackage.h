#pragma once

#include "ui/wizard/USchemaContainUIPackage.h"

#include <QStringList>

// The destination area of a many-table target: the container package of its item kind
// (the schema container for "Table").
class TNItemDestSetUIPackage : public TPartUIPackage {
public:
    TNItemDestSetUIPackage() = default;
    // The item kind, as the session object factory names it ("Table").
    explicit TNItemDestSetUIPackage(const QStringList& arguments);

    void BindControls(QWidget& form) override;

    TSchemaContainUIPackage& ContainPackage() { return FContain; }

private:
    TSchemaContainUIPackage FContain;
};
