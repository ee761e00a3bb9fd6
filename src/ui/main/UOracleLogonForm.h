#pragma once

#include "ui/main/UDBLogonForm.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QRadioButton;

// The Oracle logon: a net service name ("OCI Connect") or server, port and SID ("TCP/IP
// Connect"), user, password and the role to connect as.
class TOracleLogonForm : public TDBLogonForm {
    Q_OBJECT
public:
    TOracleLogonForm(TDBLogon& logon, TMessageNotifier& notifier, QString role, QWidget* parent = nullptr);

    void ConnectionChanged() override;
    // "OCI Connect" or "TCP/IP Connect": the caption of the chosen protocol.
    QString Protocol() const;
    // Chooses the protocol with that caption and shows its fields; other texts change nothing.
    void SetProtocol(const QString& caption);

protected:
    bool ValidateInput() override;
    QString GetErrorHint() const override;
    void OptionToControls(const TDBLogonOption& option) override;
    void ControlsToOption(TDBLogonOption& option) const override;

private:
    void ProtocolChanged();
    void FillAliases();

    QFormLayout* FFields = nullptr;
    QGroupBox* FProtocol = nullptr;
    QRadioButton* FOciConnect = nullptr;
    QRadioButton* FTcpIpConnect = nullptr;
    QLineEdit* FServer = nullptr;
    QLineEdit* FPort = nullptr;
    QComboBox* FAliases = nullptr;
    QLineEdit* FDatabase = nullptr;
    QLineEdit* FUsername = nullptr;
    QLineEdit* FPassword = nullptr;
    QCheckBox* FSavePassword = nullptr;
    QComboBox* FConnectAs = nullptr;
    QCheckBox* FUseUnicode = nullptr;
};
