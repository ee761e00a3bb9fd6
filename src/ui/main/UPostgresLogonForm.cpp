/*
 * Builds the PostgreSQL logon page on top of the shared logon form: edits for server, port, user
 * and password, an editable database combo and a Unicode box, placed with the shared
 * recent-database list, SSH group and connect bar. OptionToControls and ControlsToOption move
 * values between a TPostgresDBLogonOption and the controls, and ValidateInput checks the server
 * text through the logon input rules. Opening the database drop-down first calls ListDatabases,
 * which reads the typed options into a separate connection (and SSH tunnel when asked for),
 * fetches the database names in a background task and remembers the text it listed for.
 */
#include "ui/main/UPostgresLogonForm.h"

#include "db/UDBLogon.h"
#include "db/UDBObjectFactory.h"
#include "db/UPostgresDBLogonOption.h"
#include "db/USSHConnection.h"
#include "db/UUniDBDictionary.h"
#include "dbaccess/UDBConnection.h"
#include "platform/UBoolText.h"
#include "ui/common/UBackgroundTask.h"
#include "ui/main/ULogonInputRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QVBoxLayout>
#include <functional>

namespace {
// Used as the port edit's start text and passed to PortText as the default when loading an option.
constexpr int kPostgresDefaultPort = 5432;

// A combo box that lets its owner fill the list just before it drops down.
class TDropDownComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Runs before the base class opens the list, so items it adds appear in the list being shown;
    // when empty the box acts as a plain combo.
    std::function<void()> BeforePopup;
    void showPopup() override {
        if (BeforePopup) BeforePopup();
        QComboBox::showPopup();
    }
};

QLineEdit* NewPostgresEdit(QWidget* parent, const char* name, const QString& text = {}) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// A dynamic_cast to a reference throws std::bad_cast when the option is not a PostgreSQL option.
const TPostgresDBLogonOption& AsPostgres(const TDBLogonOption& option) {
    return dynamic_cast<const TPostgresDBLogonOption&>(option);
}
}  // namespace

TPostgresLogonForm::TPostgresLogonForm(TDBLogon& logon, TMessageNotifier& notifier, QString role, QWidget* parent)
    : TDBLogonForm(logon, notifier, std::move(role), parent) {
    setObjectName(QStringLiteral("TPostgresLogonForm"));
    // Runs ahead of the layout below, which places RecentDatabases, SSHGroup and ConnectBar.
    CreateSharedControls();
    FServer = NewPostgresEdit(this, "edServer", QStringLiteral("127.0.0.1"));
    FServer->setToolTip(QStringLiteral("Server hostname or IP"));
    FPort = NewPostgresEdit(this, "edtPort", QString::number(kPostgresDefaultPort));
    // QIntValidator still lets the text be empty while typing, so the port text copied out in
    // ControlsToOption can be empty.
    FPort->setValidator(new QIntValidator(1, 65535, FPort));
    FUsername = NewPostgresEdit(this, "edUsername");
    FPassword = NewPostgresEdit(this, "edPassword");
    FPassword->setEchoMode(QLineEdit::Password);
    FSavePassword = new QCheckBox(QStringLiteral("Save Password"), this);
    FSavePassword->setObjectName(QStringLiteral("chkSavePassword"));
    auto* database = new TDropDownComboBox(this);
    database->setObjectName(QStringLiteral("cbbDatabase"));
    database->setEditable(true);
    database->setEditText(QStringLiteral("postgres"));
    // The lambda captures this; the combo is a child of the form and cannot outlive it.
    database->BeforePopup = [this] { ListDatabases(); };
    FDatabase = database;
    FUseUnicode = new QCheckBox(QStringLiteral("Use Unicode"), this);
    FUseUnicode->setObjectName(QStringLiteral("chkUseUnicode"));
    FUseUnicode->setChecked(true);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Recent Databases"), RecentDatabases());
    fields->addRow(QStringLiteral("Server"), FServer);
    fields->addRow(QStringLiteral("Port"), FPort);
    fields->addRow(QStringLiteral("Username"), FUsername);
    fields->addRow(QStringLiteral("Password"), FPassword);
    fields->addRow(QString(), FSavePassword);
    fields->addRow(QStringLiteral("Database"), FDatabase);
    fields->addRow(QString(), FUseUnicode);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(SSHGroup());
    layout->addStretch(1);
    layout->addWidget(ConnectBar());
    setTabOrder(RecentDatabases(), FServer);
    setTabOrder(FServer, FPort);
    setTabOrder(FPort, FUsername);
    setTabOrder(FUsername, FPassword);
    setTabOrder(FPassword, FSavePassword);
    setTabOrder(FSavePassword, FDatabase);
    setTabOrder(FDatabase, FUseUnicode);
}

void TPostgresLogonForm::ConnectionChanged() {
    TDBLogonForm::ConnectionChanged();
    if (RecentDatabases()->count() == 0) FServer->setText(QStringLiteral("localhost"));
}

bool TPostgresLogonForm::ValidateInput() {
    // Only the server text is checked here; a problem carries both its message and the control
    // that Complain points to.
    const TLogonInputProblem problem = TLogonInputRules::CheckPostgres({FServer->text()});
    if (problem.Ok()) return true;
    Complain(problem.Message, problem.Control);
    return false;
}

void TPostgresLogonForm::OptionToControls(const TDBLogonOption& option) {
    const TPostgresDBLogonOption& pg = AsPostgres(option);
    FServer->setText(pg.Server);
    FPort->setText(TLogonInputRules::PortText(pg.Port, kPostgresDefaultPort));
    FUsername->setText(pg.Username);
    FPassword->setText(pg.Password);
    FSavePassword->setChecked(pg.SavePassword);
    FDatabase->setEditText(pg.Database);
    // UseUnicode is kept as text; ControlsToOption writes "True" or "False", and text BoolFromText
    // cannot read counts as false.
    FUseUnicode->setChecked(BoolFromText(pg.UseUnicode, false));
}

void TPostgresLogonForm::ControlsToOption(TDBLogonOption& option) const {
    auto& pg = dynamic_cast<TPostgresDBLogonOption&>(option);
    // Every text but the port is trimmed, the password included.
    pg.Username = FUsername->text().trimmed();
    pg.Password = FPassword->text().trimmed();
    pg.SavePassword = FSavePassword->isChecked();
    pg.Server = FServer->text().trimmed();
    pg.Port = FPort->text();
    pg.Database = FDatabase->currentText().trimmed();
    pg.UseUnicode = FUseUnicode->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
}

void TPostgresLogonForm::ListDatabases() {
    const QString text = FDatabase->currentText();
    // Example: after listing ["postgres", "app"] for the typed "pg", no item matches, so the first
    // is chosen and FListedText becomes "postgres"; the next drop-down still showing "postgres"
    // skips the server.
    if (FDatabasesListed && text == FListedText) return;
    // Invalid input stops the listing before any connection is made, and nothing is remembered.
    if (!ValidateAll()) return;
    // The options as typed, on a connection (and tunnel) of the listing's own: the side's
    // connection may be open and in use, and a listing must not close or redirect it.
    TPostgresDBLogonOption option;
    ReadControls(option);
    // The typed database name is left out of the listing connection's options.
    option.Database.clear();
    QStringList databases;
    try {
        // The lambda captures by reference, and databases is read only after Run returns; an
        // exception thrown inside reaches the catch below.
        TBackgroundTask::Run(this, [&] {
            std::unique_ptr<TDBConnection> connection = TDBObjectFactory::NewConnection(QStringLiteral("Postgres"));
            option.ApplyToConnection(*connection);
            std::unique_ptr<TSSHConnection> tunnel;
            if (option.UseSSH) {
                tunnel = std::make_unique<TSSHConnection>();
                tunnel->HostKeyDecider = this;
                option.SSHOption.AssignToTunnel(*tunnel);
                // DestPort comes from the port ApplyToConnection set, before the connection is
                // redirected to the tunnel's local end.
                tunnel->DestPort = connection->Port();
                tunnel->Connect();
                connection->SetServer(QStringLiteral("127.0.0.1"));
                connection->SetPort(tunnel->LocalPort);
            }
            // If Open or the listing throws, the unique_ptrs release the connection and the tunnel
            // as the exception leaves the lambda.
            connection->Open();
            std::unique_ptr<TDBDictionary> dictionary = TDBObjectFactory::NewDictionary(*connection);
            // A dictionary that is not a TUniDBDictionary throws std::bad_cast, which is a
            // std::exception and is shown as an error below.
            databases = dynamic_cast<TUniDBDictionary&>(*dictionary).GetDatabases();
            dictionary.reset();
            connection->Close();
        });
    } catch (const std::exception& e) {
        // The combo and FDatabasesListed are left as they were, so the next drop-down tries again.
        ShowError(QString::fromUtf8(e.what()));
        return;
    }
    {
        // The blocker keeps the combo from signalling the empty and half-filled states until the
        // block ends.
        const QSignalBlocker blocker(FDatabase);
        FDatabase->clear();
        FDatabase->addItems(databases);
        // clear also wipes the edit text, so the typed text is put back.
        FDatabase->setEditText(text);
    }
    if (!databases.isEmpty()) {
        // The trimmed text picks the matching item; with no match the first item is chosen.
        const int found = databases.indexOf(text.trimmed());
        FDatabase->setCurrentIndex(found >= 0 ? found : 0);
    }
    FListedText = FDatabase->currentText();
    FDatabasesListed = true;
}
