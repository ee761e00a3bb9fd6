/*
 * Declares the concrete dialog factory. It keeps references to both sides' object factories and to
 * the notifier, so these must outlive it, and it owns the reused logon form, which is made on the
 * first ShowLogon.
 */
#pragma once

#include "ui/main/UDialogFactory.h"

#include <memory>

class TDBObjectFactory;
class TDBToDBLogonForm;
class TMessageNotifier;

// The real dialogs of the main window.
class TMainDialogFactory : public TDialogFactory {
public:
    TMainDialogFactory(TDBObjectFactory& source, TDBObjectFactory& target, TMessageNotifier& notifier);
    ~TMainDialogFactory() override;

    void ShowLogon(QWidget* parent) override;
    void ShowStartDialog(TMainForm& form) override;
    void ShowDBInfo(QWidget* parent) override;

private:
    TDBObjectFactory& FSource;
    TDBObjectFactory& FTarget;
    TMessageNotifier& FNotifier;
    std::unique_ptr<TDBToDBLogonForm> FLogonForm;
};
