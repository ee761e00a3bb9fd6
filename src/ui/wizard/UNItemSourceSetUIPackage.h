#pragma once

#include "ui/wizard/UPartUIPackage.h"

#include <QStringList>
#include <memory>

// The source of a set page: the choice package of the item kind (the schema choice for
// "Table").
class TNItemSourceSetUIPackage : public TPartUIPackage {
public:
    // arguments: the item kind ("Table") and the set type ("SetTypeNTo1", "SetTypeNToN").
    explicit TNItemSourceSetUIPackage(const QStringList& arguments);
    ~TNItemSourceSetUIPackage() override;

    void BindControls(QWidget& form) override;

    TPartUIPackage& ChoicePackage() const { return *FChoice; }

private:
    std::unique_ptr<TPartUIPackage> FChoice;
};
