/*
 * Base of the logon forms for each database: it builds the controls all databases share (recent
 * logons, SSH tunnel, connect bar) and drives connecting. Subclasses supply the database fields
 * through ControlsToOption, OptionToControls and ValidateInput. The form is its logon's host-key
 * decider for as long as it exists. Connect validates the input, reads every control into the
 * logon option and logs on in a background task. It then saves the option under the logon name,
 * marks it as last used for this role and adds it to the recent list.
 */
#include "ui/main/UDBLogonForm.h"

#include "base/ULog.h"
#include "db/UDBLogon.h"
#include "db/UDBLogonOption.h"
#include "db/UDBObjectFactory.h"
#include "db/UDBUtil.h"
#include "dbaccess/UDBConnection.h"
#include "platform/UException.h"
#include "ui/common/UBackgroundTask.h"
#include "ui/common/UFormUtil.h"
#include "ui/common/UGuiThread.h"
#include "ui/common/UHelpViewer.h"
#include "ui/common/UMessageNotifier.h"
#include "ui/main/ULogonInputRules.h"
#include "ui/main/UOracleLogonForm.h"
#include "ui/main/UPostgresLogonForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

TDBLogonForm::TDBLogonForm(TDBLogon& logon, TMessageNotifier& notifier, QString role, QWidget* parent)
    : QWidget(parent), FLogon(logon), FNotifier(notifier), FRole(std::move(role)) {
    // Unknown host keys of this side's tunnel are put to the user by this form.
    FLogon.SetHostKeyDecider(this);
}

// Unregistered so the logon never asks a destroyed form.
TDBLogonForm::~TDBLogonForm() { FLogon.SetHostKeyDecider(nullptr); }

TDBLogonForm* TDBLogonForm::NewLogonForm(TDBObjectFactory& factory, TMessageNotifier& notifier, const QString& role,
                                         QWidget* parent) {
    const QString type = GetShortDBType(factory.GetDBType());
    TDBLogon& logon = *factory.GetLogon();
    TDBLogonForm* form = nullptr;
    // "Postgres" is matched exactly and "Oracle" in any letter case; any other type throws with
    // the full type name.
    if (type == u"Postgres")
        form = new TPostgresLogonForm(logon, notifier, role, parent);
    else if (type.compare(QLatin1String("Oracle"), Qt::CaseInsensitive) == 0)
        form = new TOracleLogonForm(logon, notifier, role, parent);
    else
        throw Exception(QStringLiteral("There is no logon form for the database type ") + factory.GetDBType());
    // Fills the recent list and the fields once the subclass form is built.
    form->ConnectionChanged();
    return form;
}

QString TDBLogonForm::ProviderName() const { return FLogon.Connection().ProviderName(); }

void TDBLogonForm::CreateSharedControls() {
    // The object names given here are how FindControl and Complain find these controls later.
    FRecentDatabases = new QComboBox(this);
    FRecentDatabases->setObjectName(QStringLiteral("cbbRecentDatabases"));
    FRecentDatabases->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    FRecentDatabases->setMinimumContentsLength(24);
    // activated fires only on a user's choice, not on setCurrentIndex.
    connect(FRecentDatabases, &QComboBox::activated, this, &TDBLogonForm::RecentDatabaseChosen);

    FSSHGroup = new QGroupBox(QStringLiteral("SSH Tunnel"), this);
    FSSHGroup->setObjectName(QStringLiteral("grpSSH"));
    FUseSSH = new QCheckBox(QStringLiteral("Use SSH Tunnel"), FSSHGroup);
    FUseSSH->setObjectName(QStringLiteral("chkUseSSH"));
    FSSHHost = new QLineEdit(FSSHGroup);
    FSSHHost->setObjectName(QStringLiteral("edtSSHHost"));
    FSSHHost->setToolTip(QStringLiteral("SSH server hostname or IP"));
    FSSHPort = new QSpinBox(FSSHGroup);
    FSSHPort->setObjectName(QStringLiteral("edtSSHPort"));
    // The range is 1 to 65535, with 22 as the starting value.
    FSSHPort->setRange(1, 65535);
    FSSHPort->setValue(22);
    FSSHUserName = new QLineEdit(FSSHGroup);
    FSSHUserName->setObjectName(QStringLiteral("edtSSHUserName"));
    FSSHPassword = new QLineEdit(FSSHGroup);
    FSSHPassword->setObjectName(QStringLiteral("edtSSHPassword"));
    FSSHPassword->setEchoMode(QLineEdit::Password);
    FSSHSavePassword = new QCheckBox(QStringLiteral("Save SSH Password"), FSSHGroup);
    FSSHSavePassword->setObjectName(QStringLiteral("chkSSHSavePassword"));
    auto* sshLayout = new QFormLayout(FSSHGroup);
    sshLayout->addRow(FUseSSH);
    auto* hostRow = new QHBoxLayout;
    hostRow->addWidget(FSSHHost, 1);
    hostRow->addWidget(new QLabel(QStringLiteral("Port"), FSSHGroup));
    hostRow->addWidget(FSSHPort);
    sshLayout->addRow(QStringLiteral("SSH Server"), hostRow);
    sshLayout->addRow(QStringLiteral("SSH Username"), FSSHUserName);
    sshLayout->addRow(QStringLiteral("SSH Password"), FSSHPassword);
    sshLayout->addRow(FSSHSavePassword);
    connect(FUseSSH, &QCheckBox::toggled, this, &TDBLogonForm::UpdateSSHEnabled);
    // Called once so that, with the box unticked, the SSH fields start disabled.
    UpdateSSHEnabled();

    FConnectBar = new QWidget(this);
    FConnectButton = new QPushButton(QStringLiteral("Connect"), FConnectBar);
    FConnectButton->setObjectName(QStringLiteral("btnConnect"));
    FHelpButton = new QPushButton(QStringLiteral("Help"), FConnectBar);
    FHelpButton->setObjectName(QStringLiteral("btnHelp"));
    FStatus = new QLabel(QStringLiteral("Not Connected"), FConnectBar);
    FStatus->setObjectName(QStringLiteral("lblConnect"));
    auto* bar = new QHBoxLayout(FConnectBar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(FConnectButton);
    bar->addWidget(FStatus, 1);
    bar->addWidget(FHelpButton);
    // Connect's result is not needed here; Connect shows its own failures.
    connect(FConnectButton, &QPushButton::clicked, this, [this] { Connect(); });
    connect(FHelpButton, &QPushButton::clicked, this, &TDBLogonForm::ShowHelp);
}

void TDBLogonForm::UpdateSSHEnabled() {
    const bool on = FUseSSH->isChecked();
    // The Use SSH box itself stays enabled so the tunnel can be switched back on.
    for (QWidget* field : {static_cast<QWidget*>(FSSHHost), static_cast<QWidget*>(FSSHPort),
                           static_cast<QWidget*>(FSSHUserName), static_cast<QWidget*>(FSSHPassword),
                           static_cast<QWidget*>(FSSHSavePassword)})
        field->setEnabled(on);
}

void TDBLogonForm::SetFormUseMode(TFormUseMode mode) {
    FFormUseMode = mode;
    auto* status = FindControl<QLabel>(*this, QStringLiteral("lblConnect"));
    auto* connectButton = FindControl<QPushButton>(*this, QStringLiteral("btnConnect"));
    FindControl<QPushButton>(*this, QStringLiteral("btnHelp"));
    // Only multi-logon mode changes the captions, and it changes the status only when not
    // connected, so a "Connected." text is kept.
    if (mode == TFormUseMode::fumMultiLogon) {
        connectButton->setText(QStringLiteral("Connect"));
        if (!FLogon.IsConnected()) status->setText(QStringLiteral("Not Connected."));
    }
}

void TDBLogonForm::ConnectionChanged() {
    QComboBox& recent = *FindControl<QComboBox>(*this, QStringLiteral("cbbRecentDatabases"));
    TDBLogonOption& option = FLogon.GetLogonOption();
    const QStringList names = option.GetRecentLogons();
    {
        // Blocks signals while the list is rebuilt, so clearing and refilling fire no handlers.
        const QSignalBlocker blocker(recent);
        recent.clear();
        recent.addItems(names);
    }
    if (names.isEmpty()) return;
    // For example, names a, b, c with b last used for this role give index 1; a last name missing
    // from the list gives 0.
    const int last = names.indexOf(option.GetLastLogonName(FRole));
    const int index = last >= 0 ? last : 0;
    recent.setCurrentIndex(index);
    // Called directly, since setCurrentIndex does not emit activated.
    RecentDatabaseChosen(index);
}

void TDBLogonForm::RecentDatabaseChosen(int index) {
    // A negative index, meaning no entry, loads nothing.
    if (index < 0) return;
    TDBLogonOption& option = FLogon.GetLogonOption();
    try {
        option.LoadFromRegistry(FRecentDatabases->itemText(index));
    } catch (const std::exception& e) {
        // A hand-edited entry (a password that is no hex text, say): show what is readable.
        ShowError(QString::fromUtf8(e.what()));
    }
    // Shown even after a load failure, so the fields show whatever was read.
    ShowOption(option);
}

void TDBLogonForm::ReadControls(TDBLogonOption& option) const {
    ControlsToOption(option);
    option.UseSSH = FUseSSH->isChecked();
    // Host and user name are trimmed; the password is kept as typed, blanks included.
    option.SSHOption.SSHHost = FSSHHost->text().trimmed();
    option.SSHOption.SSHPort = FSSHPort->value();
    option.SSHOption.SSHUserName = FSSHUserName->text().trimmed();
    option.SSHOption.SSHPassword = FSSHPassword->text();
    option.SSHOption.SSHSavePassword = FSSHSavePassword->isChecked();
}

void TDBLogonForm::ShowOption(const TDBLogonOption& option) {
    OptionToControls(option);
    FUseSSH->setChecked(option.UseSSH);
    FSSHHost->setText(option.SSHOption.SSHHost);
    // The stored port goes through TLogonInputRules::SSHPort before it reaches the spin box.
    FSSHPort->setValue(TLogonInputRules::SSHPort(option.SSHOption.SSHPort));
    FSSHUserName->setText(option.SSHOption.SSHUserName);
    FSSHPassword->setText(option.SSHOption.SSHPassword);
    FSSHSavePassword->setChecked(option.SSHOption.SSHSavePassword);
    // setChecked emits no toggled when the state is unchanged, so the enabled state is set here
    // explicitly.
    UpdateSSHEnabled();
}

bool TDBLogonForm::ValidateAll() {
    // The subclass's database checks run first; the SSH check gets the untrimmed texts.
    if (!ValidateInput()) return false;
    const TLogonInputProblem problem = TLogonInputRules::CheckSSH(
        {FUseSSH->isChecked(), FSSHHost->text(), FSSHUserName->text(), FSSHPassword->text()});
    if (problem.Ok()) return true;
    Complain(problem.Message, problem.Control);
    return false;
}

void TDBLogonForm::Complain(const QString& message, const QString& controlName) {
    // The control is found by the object name the check reports; an unknown name still shows the
    // message.
    if (QWidget* control = findChild<QWidget*>(controlName)) control->setFocus(Qt::OtherFocusReason);
    FNotifier.Message(this, TMessageNotifier::TKind::Warning, QStringLiteral("Tarnlight"), message);
}

void TDBLogonForm::ShowError(const QString& message) {
    FNotifier.Message(this, TMessageNotifier::TKind::Error, QStringLiteral("Error"), message);
}

void TDBLogonForm::SetStatus(const QString& text, const QColor& color) {
    FStatus->setText(text);
    // Starts from the parent's palette, so an invalid color resets the text to normal instead of
    // keeping the last color.
    QPalette palette = FStatus->parentWidget()->palette();
    if (color.isValid()) palette.setColor(QPalette::WindowText, color);
    FStatus->setPalette(palette);
}

bool TDBLogonForm::Connect() {
    if (!ValidateAll()) return false;
    SetStatus(QStringLiteral("Connecting ..."));
    // Repaints now so the status shows before the logon work starts.
    repaint();
    BeforeConnect();
    TDBLogonOption& option = FLogon.GetLogonOption();
    try {
        ReadControls(option);
        bool connected = false;
        TBackgroundTask::Run(this, [&] { connected = FLogon.LogonFromOption(); });
        // A false result is turned into an exception so that both failures share the status and
        // message below.
        if (!connected) throw Exception(QStringLiteral("The connection did not open."));
    } catch (const std::exception& e) {
        SetStatus(QStringLiteral("Cannot Connect."), FailedColor());
        // The subclass's GetErrorHint is appended to the error text.
        ShowError(QString::fromUtf8(e.what()) + GetErrorHint());
        return false;
    }
    SetStatus(QStringLiteral("Connected."), ConnectedColor());
    const QString name = FLogon.GetLogonName();
    try {
        // Saved only after a successful logon, under the name the logon reports.
        option.SaveToRegistry(name);
        option.SetLastLogonName(name, FRole);
        TLog::GetLogger().Debug(option.GetDescription());
    } catch (const std::exception& e) {
        // Connected all the same; only the recent list missed the entry.
        ShowError(QString::fromUtf8(e.what()));
        return true;
    }
    const QSignalBlocker blocker(FRecentDatabases);
    // The name is added only when missing and then selected, with signals blocked so the selection
    // loads nothing.
    if (FRecentDatabases->findText(name, Qt::MatchExactly) < 0) FRecentDatabases->addItem(name);
    FRecentDatabases->setCurrentIndex(FRecentDatabases->findText(name, Qt::MatchExactly));
    return true;
}

// The connected color is used only when the logon reports a connection; otherwise the default text
// color is restored.
void TDBLogonForm::ShowConnectionState() {
    if (FLogon.IsConnected())
        SetStatus(QStringLiteral("Connected."), ConnectedColor());
    else
        SetStatus(QStringLiteral("Not Connected."));
}

TSSHHostKeyDecider::TDecision TDBLogonForm::DecideHostKey(const QString& entryName, const QString& fingerprint,
                                                          int bits, const QString& question) {
    (void)entryName, (void)fingerprint, (void)bits;
    const QStringList buttons{QStringLiteral("Accept Once"), QStringLiteral("Accept Always"), QStringLiteral("Refuse")};
    constexpr int refuse = 2;
    // Refuse is the starting value and both the default and escape button, so a closed dialog
    // refuses the key.
    int chosen = refuse;
    // Asked from the connect's worker; dialogs live on the window thread.
    TGuiThread::Run([&] {
        chosen = FNotifier.Choose(this, QStringLiteral("SSH Host Key"), question, buttons, refuse, refuse);
    });
    // Indices follow the buttons: 0 is Accept Once, 1 is Accept Always, and anything else refuses.
    switch (chosen) {
    case 0: return TDecision::Once;
    case 1: return TDecision::Always;
    default: return TDecision::Refuse;
    }
}

// The help page is picked by the connection's provider name.
void TDBLogonForm::ShowHelp() { THelpViewer::Show(this, FNotifier, TLogonInputRules::HelpPage(ProviderName())); }
