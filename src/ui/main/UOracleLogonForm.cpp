/*
 * The Oracle logon page adds a protocol choice to the shared logon form controls. OCI uses the
 * client library and an editable alias list; TCP/IP uses a server, a port and a SID.
 * ProtocolChanged shows one set of fields or the other, and it refills the alias list whenever OCI
 * is chosen. OptionToControls and ControlsToOption move values between the controls and a
 * TOracleDBLogonOption. ValidateInput checks the active protocol's fields before a connect, and
 * GetErrorHint adds advice after a failed one.
 */
#include "ui/main/UOracleLogonForm.h"

#include "db/UOraUtil.h"
#include "db/UOracleDBLogonOption.h"
#include "dbaccess/UOciLibrary.h"
#include "platform/UBoolText.h"
#include "ui/main/ULogonInputRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Starting text of the port edit, and the value handed to PortText when a stored option is shown.
constexpr int kOracleDefaultPort = 1521;
// The captions are also the protocol values stored in options; Protocol and SetProtocol compare
// them by exact text, so changing a caption changes which saved options match.
const QString kOciConnect = QStringLiteral("OCI Connect");
const QString kTcpIpConnect = QStringLiteral("TCP/IP Connect");

QLineEdit* NewOracleEdit(QWidget* parent, const char* name, const QString& text = {}) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// Whether the Oracle client library can be loaded; without it no protocol can connect.
bool OracleClientLoads() {
    // Shared throws when the library can't be loaded, and any std::exception counts as not
    // loadable.
    try {
        TOciLibrary::Shared();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
}  // namespace

TOracleLogonForm::TOracleLogonForm(TDBLogon& logon, TMessageNotifier& notifier, QString role, QWidget* parent)
    : TDBLogonForm(logon, notifier, std::move(role), parent) {
    setObjectName(QStringLiteral("TOracleLogonForm"));
    CreateSharedControls();
    // The two radio buttons share FProtocol as parent, so Qt's auto-exclusivity keeps exactly one
    // checked.
    FProtocol = new QGroupBox(QStringLiteral("Connect Protocol"), this);
    FProtocol->setObjectName(QStringLiteral("rgProtocol"));
    FProtocol->setToolTip(QStringLiteral("\"OCI Connect\" need Oracle client.\r\n\"TCP/IP Connect\" not need."));
    FOciConnect = new QRadioButton(kOciConnect, FProtocol);
    FOciConnect->setObjectName(QStringLiteral("rbOCIConnect"));
    FTcpIpConnect = new QRadioButton(kTcpIpConnect, FProtocol);
    FTcpIpConnect->setObjectName(QStringLiteral("rbTCPIPConnect"));
    // OCI is the starting protocol; the ProtocolChanged call at the end of the constructor applies
    // its visibility.
    FOciConnect->setChecked(true);
    auto* protocolLayout = new QHBoxLayout(FProtocol);
    protocolLayout->addWidget(FOciConnect);
    protocolLayout->addWidget(FTcpIpConnect);

    FServer = NewOracleEdit(this, "edtServer", QStringLiteral("127.0.0.1"));
    FServer->setToolTip(QStringLiteral("Server hostname or IP"));
    FPort = NewOracleEdit(this, "edtPort", QString::number(kOracleDefaultPort));
    FPort->setValidator(new QIntValidator(1, 65535, FPort));
    FAliases = new QComboBox(this);
    FAliases->setObjectName(QStringLiteral("cbbAliases"));
    FAliases->setEditable(true);
    FDatabase = NewOracleEdit(this, "edtDatabase");
    FDatabase->setToolTip(QStringLiteral("SID"));
    FUsername = NewOracleEdit(this, "edtUsername");
    FPassword = NewOracleEdit(this, "edtPassword");
    FPassword->setEchoMode(QLineEdit::Password);
    FSavePassword = new QCheckBox(QStringLiteral("Save Password"), this);
    FSavePassword->setObjectName(QStringLiteral("chkSavePassword"));
    FConnectAs = new QComboBox(this);
    FConnectAs->setObjectName(QStringLiteral("cbbConnectAs"));
    FConnectAs->addItems({QStringLiteral("Normal"), QStringLiteral("SYSDBA"), QStringLiteral("SYSOPER")});
    FUseUnicode = new QCheckBox(QStringLiteral("Use Unicode"), this);
    FUseUnicode->setObjectName(QStringLiteral("chkUseUnicode"));
    FUseUnicode->setChecked(true);

    // Alias combo and SID edit share one row, and ProtocolChanged shows only the one for the
    // current protocol.
    auto* database = new QWidget(this);
    auto* databaseLayout = new QHBoxLayout(database);
    databaseLayout->setContentsMargins(0, 0, 0, 0);
    databaseLayout->addWidget(FAliases, 1);
    databaseLayout->addWidget(FDatabase, 1);

    FFields = new QFormLayout;
    FFields->addRow(QStringLiteral("Recent Databases"), RecentDatabases());
    FFields->addRow(FProtocol);
    FFields->addRow(QStringLiteral("Server"), FServer);
    FFields->addRow(QStringLiteral("Port"), FPort);
    FFields->addRow(QStringLiteral("Database"), database);
    FFields->addRow(QStringLiteral("Username"), FUsername);
    FFields->addRow(QStringLiteral("Password"), FPassword);
    FFields->addRow(QString(), FSavePassword);
    FFields->addRow(QStringLiteral("Connect as"), FConnectAs);
    FFields->addRow(QString(), FUseUnicode);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(FFields);
    layout->addWidget(SSHGroup());
    layout->addStretch(1);
    layout->addWidget(ConnectBar());
    // The tab chain starts at the shared RecentDatabases combo and then follows the rows in form
    // order.
    setTabOrder(RecentDatabases(), FOciConnect);
    setTabOrder(FOciConnect, FTcpIpConnect);
    setTabOrder(FTcpIpConnect, FServer);
    setTabOrder(FServer, FPort);
    setTabOrder(FPort, FAliases);
    setTabOrder(FAliases, FDatabase);
    setTabOrder(FDatabase, FUsername);
    setTabOrder(FUsername, FPassword);
    setTabOrder(FPassword, FSavePassword);
    setTabOrder(FSavePassword, FConnectAs);
    setTabOrder(FConnectAs, FUseUnicode);

    // Only clicked is connected, and it does not fire for setChecked from code, so SetProtocol
    // calls ProtocolChanged itself.
    connect(FOciConnect, &QRadioButton::clicked, this, &TOracleLogonForm::ProtocolChanged);
    connect(FTcpIpConnect, &QRadioButton::clicked, this, &TOracleLogonForm::ProtocolChanged);
    ProtocolChanged();
}

// Refreshes the alias list before the base class handles the change.
void TOracleLogonForm::ConnectionChanged() {
    FillAliases();
    TDBLogonForm::ConnectionChanged();
    update();
}

QString TOracleLogonForm::Protocol() const { return FTcpIpConnect->isChecked() ? kTcpIpConnect : kOciConnect; }

// An unknown caption, for example "tcp/ip connect" in lower case, leaves the selection and the
// field visibility as they were.
void TOracleLogonForm::SetProtocol(const QString& caption) {
    if (caption == kTcpIpConnect)
        FTcpIpConnect->setChecked(true);
    else if (caption == kOciConnect)
        FOciConnect->setChecked(true);
    else
        return;
    ProtocolChanged();
}

void TOracleLogonForm::ProtocolChanged() {
    const bool tcpIp = FTcpIpConnect->isChecked();
    FFields->setRowVisible(FServer, tcpIp);
    FFields->setRowVisible(FPort, tcpIp);
    FDatabase->setVisible(tcpIp);
    FAliases->setVisible(!tcpIp);
    if (!tcpIp) FillAliases();
}

// Keeps the typed text across the refill; the blocker stops clear and addItems from emitting the
// combo's change signals while the list is rebuilt.
void TOracleLogonForm::FillAliases() {
    const QString text = FAliases->currentText();
    const QSignalBlocker blocker(FAliases);
    FAliases->clear();
    FAliases->addItems(TOraUtil::GetOCIAliases());
    FAliases->setEditText(text);
}

// Both protocols' fields go to the rules together with the TCP/IP flag; a problem names the
// control that Complain should point at.
bool TOracleLogonForm::ValidateInput() {
    const TLogonInputProblem problem = TLogonInputRules::CheckOracle(
        {FTcpIpConnect->isChecked(), FUsername->text(), FPassword->text(), FServer->text(), FPort->text(),
         FDatabase->text(), FAliases->currentText()});
    if (problem.Ok()) return true;
    Complain(problem.Message, problem.Control);
    return false;
}

// The hint is given only when OCI is chosen, no Oracle home is found, and the library still loads.
QString TOracleLogonForm::GetErrorHint() const {
    // Without the client library neither protocol connects, and the error already says how
    // to install it; advising the other protocol would only mislead.
    if (Protocol() == kOciConnect && TOraUtil::GetOracleHome().isEmpty() && OracleClientLoads())
        return QStringLiteral("\r\nCan not connect with protocol \"OCI Connect\", please try with protocol \"TCP/IP Connect\".");
    return {};
}

void TOracleLogonForm::OptionToControls(const TDBLogonOption& option) {
    // A reference dynamic_cast throws std::bad_cast if the option is not an Oracle option.
    const auto& ora = dynamic_cast<const TOracleDBLogonOption&>(option);
    SetProtocol(ora.Protocol);
    FServer->setText(ora.Server);
    FPort->setText(TLogonInputRules::PortText(ora.Port, kOracleDefaultPort));
    FUsername->setText(ora.Username);
    FPassword->setText(ora.Password);
    FSavePassword->setChecked(ora.SavePassword);
    // SetProtocol has already applied the stored protocol, so the database goes to whichever field
    // is now visible.
    if (FTcpIpConnect->isChecked()) {
        FDatabase->setText(ora.Database);
    } else {
        // findText gives -1 for an alias that is not listed, which clears the selection;
        // setEditText still shows the stored name, so an unlisted alias survives.
        FAliases->setCurrentIndex(FAliases->findText(ora.Database, Qt::MatchExactly));
        FAliases->setEditText(ora.Database);
    }
    // "sysdba" (from a session file or the command line) is the same role as "SYSDBA".
    FConnectAs->setCurrentIndex(FConnectAs->findText(ora.Mode, Qt::MatchFixedString));
    FUseUnicode->setChecked(BoolFromText(ora.UseUnicode, false));
}

void TOracleLogonForm::ControlsToOption(TDBLogonOption& option) const {
    auto& ora = dynamic_cast<TOracleDBLogonOption&>(option);
    ora.Protocol = Protocol();
    ora.Server = FServer->text().trimmed();
    ora.Port = FPort->text();
    ora.Username = FUsername->text().trimmed();
    ora.Password = FPassword->text().trimmed();
    ora.SavePassword = FSavePassword->isChecked();
    // Only the active protocol's field is saved as Database; the hidden one is dropped.
    ora.Database = FTcpIpConnect->isChecked() ? FDatabase->text().trimmed() : FAliases->currentText();
    ora.Mode = FConnectAs->currentText();
    // Stored as text, so OptionToControls reads it back through BoolFromText.
    ora.UseUnicode = FUseUnicode->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
}
