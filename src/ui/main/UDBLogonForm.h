#pragma once

#include "db/USSHHostKeyDecider.h"

#include <QColor>
#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TDBLogon;
class TDBLogonOption;
class TDBObjectFactory;
class TMessageNotifier;

enum class TFormUseMode { fumConfig, fumSingleLogon, fumMultiLogon, fumSwitchLogon };

// The logon form of one database side: the recent-logon list, the fields of the side's logon
// options (those of the database in the derived form, the SSH tunnel here), a connect button
// with its status label, and help. It configures and opens the side's connection through the
// side's logon service, which owns connection, tunnel and options; the form owns none of them.
//
// Connecting runs off the window thread while the form shows "Connecting ...". An unknown SSH
// host key is put to the user with its fingerprint (accept once, accept always, refuse) on the
// window thread. Every message goes through the notifier.
class TDBLogonForm : public QWidget, public TSSHHostKeyDecider {
    Q_OBJECT
public:
    ~TDBLogonForm() override;

    // The form of the factory's database type, bound to its logon, with the recent logons
    // loaded. role is "Source", "Dest" or empty (see TLogonOption::GetLastLogonName).
    // Owned by parent (by the caller when parent is null). Throws for a type without a form.
    static TDBLogonForm* NewLogonForm(TDBObjectFactory& factory, TMessageNotifier& notifier, const QString& role,
                                      QWidget* parent = nullptr);

    TDBLogon& Logon() const { return FLogon; }
    const QString& Role() const { return FRole; }
    // The connection's provider name: "PostgreSQL" or "Oracle".
    QString ProviderName() const;

    TFormUseMode FormUseMode() const { return FFormUseMode; }
    // Finds the status label, connect and help buttons by name; in fumMultiLogon sets their texts.
    void SetFormUseMode(TFormUseMode mode);

    // Fills the recent-logon list and shows the entry last used in this form's role.
    virtual void ConnectionChanged();
    // Validates, copies the fields into the logon options and connects; shows the outcome.
    // True when connected.
    bool Connect();
    // "Connected." in green when the side's connection is open, else "Not Connected.".
    void ShowConnectionState();

    static QColor ConnectedColor() { return QColor(0, 128, 0); }
    static QColor FailedColor() { return QColor(255, 0, 0); }

    TDecision DecideHostKey(const QString& entryName, const QString& fingerprint, int bits,
                            const QString& question) override;

protected:
    TDBLogonForm(TDBLogon& logon, TMessageNotifier& notifier, QString role, QWidget* parent);

    // Tells the user what is missing and focuses that control; false then.
    virtual bool ValidateInput() = 0;
    virtual void BeforeConnect() {}
    // Added to a connect error's text.
    virtual QString GetErrorHint() const { return {}; }
    virtual void OptionToControls(const TDBLogonOption& option) = 0;
    virtual void ControlsToOption(TDBLogonOption& option) const = 0;

    // Builds the controls every logon form shares (the recent list, the SSH group, the
    // connect button, help button and status label); derived forms place them.
    void CreateSharedControls();
    QComboBox* RecentDatabases() const { return FRecentDatabases; }
    QGroupBox* SSHGroup() const { return FSSHGroup; }
    QWidget* ConnectBar() const { return FConnectBar; }

    // Validation with the SSH fields after the form's own.
    bool ValidateAll();
    // The fields, the SSH ones included, into the options and back.
    void ReadControls(TDBLogonOption& option) const;
    void ShowOption(const TDBLogonOption& option);
    // Shows a check's message with the named control focused.
    void Complain(const QString& message, const QString& controlName);
    void ShowError(const QString& message);
    TMessageNotifier& Notifier() const { return FNotifier; }
    void SetStatus(const QString& text, const QColor& color = QColor());

private:
    void RecentDatabaseChosen(int index);
    void ShowHelp();
    void UpdateSSHEnabled();

    TDBLogon& FLogon;
    TMessageNotifier& FNotifier;
    QString FRole;
    TFormUseMode FFormUseMode = TFormUseMode::fumConfig;

    QComboBox* FRecentDatabases = nullptr;
    QGroupBox* FSSHGroup = nullptr;
    QCheckBox* FUseSSH = nullptr;
    QLineEdit* FSSHHost = nullptr;
    QSpinBox* FSSHPort = nullptr;
    QLineEdit* FSSHUserName = nullptr;
    QLineEdit* FSSHPassword = nullptr;
    QCheckBox* FSSHSavePassword = nullptr;
    QWidget* FConnectBar = nullptr;
    QLabel* FStatus = nullptr;
    QPushButton* FConnectButton = nullptr;
    QPushButton* FHelpButton = nullptr;
};
