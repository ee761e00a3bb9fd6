#pragma once

#include "ui/main/UDBLogonForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

// The PostgreSQL logon: server, port, user, password and database; the database drop-down
// lists the server's databases once per typed text.
class TPostgresLogonForm : public TDBLogonForm {
    Q_OBJECT
public:
    TPostgresLogonForm(TDBLogon& logon, TMessageNotifier& notifier, QString role, QWidget* parent = nullptr);

    void ConnectionChanged() override;
    // Fills the database drop-down from the server unless it was filled for the same text.
    void ListDatabases();

protected:
    bool ValidateInput() override;
    void OptionToControls(const TDBLogonOption& option) override;
    void ControlsToOption(TDBLogonOption& option) const override;

private:
    QLineEdit* FServer = nullptr;
    QLineEdit* FPort = nullptr;
    QLineEdit* FUsername = nullptr;
    QLineEdit* FPassword = nullptr;
    QCheckBox* FSavePassword = nullptr;
    QComboBox* FDatabase = nullptr;
    QCheckBox* FUseUnicode = nullptr;
    bool FDatabasesListed = false;
    QString FListedText;
};
