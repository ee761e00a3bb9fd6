/*
 * Builds the logon window with one tab per side, each holding that side's logon form from
 * NewLogonForm, and Help, Ok and Cancel buttons. The forms run in multi-logon mode and connect on
 * their own. The window only refreshes their connection states each time it is shown, and on Ok it
 * checks both logons, switching to the first side not connected instead of closing.
 */
#include "ui/main/UDBToDBLogonForm.h"

#include "db/UDBLogon.h"
#include "db/UDBObjectFactory.h"
#include "ui/common/UHelpViewer.h"
#include "ui/common/UMessageNotifier.h"
#include "ui/main/UDBLogonForm.h"
#include "ui/main/ULogonInputRules.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Wraps a form in a margin-less page so the tab shows it edge to edge; reparenting moves the form
// from the dialog onto the page, which the tab widget then owns.
QWidget* NewPage(QTabWidget* pages, const char* name, TDBLogonForm* form) {
    auto* page = new QWidget(pages);
    page->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    form->setParent(page);
    layout->addWidget(form);
    return page;
}
}  // namespace

TDBToDBLogonForm::TDBToDBLogonForm(TDBObjectFactory& source, TDBObjectFactory& dest, TMessageNotifier& notifier,
                                   QWidget* parent)
    : QDialog(parent), FSource(source), FDest(dest), FNotifier(notifier) {
    setObjectName(QStringLiteral("TDBToDBLogonForm"));
    setWindowTitle(QStringLiteral("Tarnlight Logon"));
    // With one factory for both sides, both forms get an empty role and share one last-used logon
    // entry instead of separate Source and Dest ones.
    const bool same = &source == &dest;
    FSourceForm = TDBLogonForm::NewLogonForm(source, notifier, same ? QString() : QStringLiteral("Source"), this);
    FDestForm = TDBLogonForm::NewLogonForm(dest, notifier, same ? QString() : QStringLiteral("Dest"), this);
    // In this mode each form finds its status label, connect and help buttons by name and sets
    // their texts.
    FSourceForm->SetFormUseMode(TFormUseMode::fumMultiLogon);
    FDestForm->SetFormUseMode(TFormUseMode::fumMultiLogon);

    FPages = new QTabWidget(this);
    FPages->setObjectName(QStringLiteral("pgcDB"));
    FPages->addTab(NewPage(FPages, "tsSource", FSourceForm), FSourceForm->ProviderName() + QStringLiteral(" (Source)"));
    FPages->addTab(NewPage(FPages, "tsDest", FDestForm), FDestForm->ProviderName() + QStringLiteral(" (Target)"));

    auto* help = new QPushButton(QStringLiteral("Help"), this);
    help->setObjectName(QStringLiteral("btnHelp"));
    // Help and Cancel are kept from becoming the default button, so Enter presses Ok.
    help->setAutoDefault(false);
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("btConnect"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btCancel"));
    cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FPages, 1);
    layout->addLayout(buttons);
    // Wide enough for a recent logon's user@server:port:database.
    setMinimumWidth(460);

    connect(ok, &QPushButton::clicked, this, &TDBToDBLogonForm::OkClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, &TDBToDBLogonForm::ShowHelp);
}

// Refreshed on each show, because a side may have connected or disconnected since the window was
// last open.
void TDBToDBLogonForm::showEvent(QShowEvent* event) {
    FSourceForm->ShowConnectionState();
    FDestForm->ShowConnectionState();
    QDialog::showEvent(event);
}

// Source is checked first: with neither side connected, tab 0 is shown with the source message.
// accept() is reached only when both logons report connected.
void TDBToDBLogonForm::OkClicked() {
    const auto complain = [this](int page, const QString& text) {
        FPages->setCurrentIndex(page);
        FNotifier.Message(this, TMessageNotifier::TKind::Information, QStringLiteral("Tarnlight"), text);
    };
    if (!FSource.GetLogon()->IsConnected())
        complain(0, QStringLiteral("Please log on to source ") + FSourceForm->ProviderName());
    else if (!FDest.GetLogon()->IsConnected())
        complain(1, QStringLiteral("Please log on to target ") + FDestForm->ProviderName());
    else
        accept();
}

void TDBToDBLogonForm::ShowHelp() {
    // The page of the provider on the active tab, the same page the form's own help opens.
    const TDBLogonForm& form = FPages->currentIndex() == 1 ? *FDestForm : *FSourceForm;
    THelpViewer::Show(this, FNotifier, TLogonInputRules::HelpPage(form.ProviderName()));
}
