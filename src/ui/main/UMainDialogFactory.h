#pragma once

#include "ui/main/UDialogFactory.h"

class TDBObjectFactory;
class TMessageNotifier;

// The real dialogs of the main window.
class TMainDialogFactory : public TDialogFactory {
public:
    TMainDialogFactory(TDBObjectFactory& source, TDBObjectFactory& target, TMessageNotifier& notifier)
        : FSource(source), FTarget(target), FNotifier(notifier) {}

    void ShowLogon(QWidget* parent) override;
    void ShowStartDialog(TMainForm& form) override;
    void ShowDBInfo(QWidget* parent) override;

private:
    TDBObjectFactory& FSource;
    TDBObjectFactory& FTarget;
    TMessageNotifier& FNotifier;
};
