#pragma once

#include "ui/main/UFormManager.h"

class QMainWindow;
class TMDIPager;

// Child windows as MDI children of the owner form, one tab each.
class TMDIFormManager : public TFormManager {
public:
    TMDIFormManager(QMainWindow& owner, TMDIPager& pager) : FOwner(owner), FPager(pager) {}

    void ActivateChild(int index) override;
    int ChildCount() const override;
    bool CloseAll() override;

    QMainWindow& Owner() const { return FOwner; }
    TMDIPager& Pager() const { return FPager; }

private:
    QMainWindow& FOwner;
    TMDIPager& FPager;
};
