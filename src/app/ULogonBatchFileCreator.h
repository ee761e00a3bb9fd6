#pragma once

#include "app/UBatchFileCreator.h"

#include <functional>

class TDBLogonOption;
class TLogonBatchOptions;

// Writes batch files that run a session unattended, with the logons of both sides. The
// application object owns it and hands it its current logons.
class TLogonBatchFileCreator : public TBatchFileCreator {
public:
    // Makes the window; the window owns the options it is given.
    using TDialogFactory = std::function<std::unique_ptr<TDialog>(std::unique_ptr<TLogonBatchOptions> options)>;

    QString Kind;  // empty in this product

    // Not owned; either may be absent.
    void SetLogonOptions(TDBLogonOption* source, TDBLogonOption* dest);
    TDBLogonOption* SourceLogonOption() const { return FSourceLogonOption; }
    TDBLogonOption* DestLogonOption() const { return FDestLogonOption; }

    // Installed by the window layer.
    void SetDialogFactory(TDialogFactory factory) { FDialogFactory = std::move(factory); }

    // Options with this creator's logons, the names preset from sessionFile when it is not
    // empty: what the window starts from, and how a batch file is made without one.
    std::unique_ptr<TLogonBatchOptions> NewOptions(const QString& sessionFile = {}) const;

protected:
    std::unique_ptr<TDialog> NewDialog(const QString& sessionFile) override;

private:
    TDBLogonOption* FSourceLogonOption = nullptr;
    TDBLogonOption* FDestLogonOption = nullptr;
    TDialogFactory FDialogFactory;
};
