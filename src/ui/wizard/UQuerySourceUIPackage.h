#pragma once

#include "ui/wizard/UPartUIPackage.h"

#include <memory>

class TSourceQueryUIPackage;

// A query as the source of one item: the query part.
class TQuerySourceUIPackage : public TPartUIPackage {
public:
    TQuerySourceUIPackage();
    ~TQuerySourceUIPackage() override;

    void BindControls(QWidget& form) override;

    TSourceQueryUIPackage& QueryPackage() const { return *FQuery; }

private:
    std::unique_ptr<TSourceQueryUIPackage> FQuery;
};
