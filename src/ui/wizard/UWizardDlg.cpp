/*
 * Implements the wizard page dialog, the lookup of a control's services, and the page factory. The
 * constructor puts the step image beside a body widget, with Back, Next and Cancel below. Back and
 * Next only forward to OnBack and OnNext. Cancel, Esc and the title bar all end in closeEvent,
 * where OnWizardClose may keep the page open. ServicesOf walks up the parents to the nearest page,
 * and the factory keeps a lock-guarded table of constructors filled by registration objects.
 */
#include "ui/wizard/UWizardDlg.h"

#include "platform/UException.h"
#include "ui/wizard/UStepImage.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QPushButton>
#include <QVBoxLayout>
#include <mutex>

TWizardDlg::TWizardDlg(TWizardServices& services, QWidget* parent) : QDialog(parent), FServices(services) {
    setObjectName(QStringLiteral("TWizardDlg"));
    setSizeGripEnabled(true);
    resize(820, 560);

    FStepImage = new TStepImage(this);
    FBody = new QWidget(this);
    FBody->setObjectName(QStringLiteral("pnlBody"));
    FBodyLayout = new QVBoxLayout(FBody);
    FBodyLayout->setContentsMargins(0, 0, 0, 0);

    FBack = new QPushButton(tr("< &Back"), this);
    FBack->setObjectName(QStringLiteral("btnBack"));
    FBack->setAutoDefault(false);
    FNext = new QPushButton(tr("&Next >"), this);
    FNext->setObjectName(QStringLiteral("btnNext"));
    // Next is the default button, so Enter moves on. The other buttons are not auto-default, so
    // focus never makes them take Enter.
    FNext->setDefault(true);
    FCancel = new QPushButton(tr("Cancel"), this);
    FCancel->setObjectName(QStringLiteral("btnCancel"));
    FCancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    FButtons = buttons;
    buttons->addStretch(1);
    buttons->addWidget(FBack);
    buttons->addWidget(FNext);
    buttons->addSpacing(12);
    buttons->addWidget(FCancel);

    auto* content = new QHBoxLayout;
    content->addWidget(FStepImage);
    content->addWidget(FBody, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(content, 1);
    layout->addLayout(buttons);

    connect(FBack, &QPushButton::clicked, this, [this] {
        if (OnBack) OnBack(*this);
    });
    connect(FNext, &QPushButton::clicked, this, [this] {
        if (OnNext) OnNext(*this);
    });
    // Cancel closes rather than rejects, so OnWizardClose is asked first.
    connect(FCancel, &QPushButton::clicked, this, &QWidget::close);
}

TWizardDlg::~TWizardDlg() = default;

// Extra buttons go just before Back, after the stretch, and never take Enter.
void TWizardDlg::AddButton(QPushButton* button) {
    button->setAutoDefault(false);
    FButtons->insertWidget(FButtons->indexOf(FBack), button);
}

void TWizardDlg::reject() {
    // Esc closes the page the same way as Cancel, so the wizard hears of it.
    close();
}

// A refused close ignores the event and the page stays open; an accepted one ends the dialog with
// Rejected.
void TWizardDlg::closeEvent(QCloseEvent* event) {
    bool accept = true;
    if (OnWizardClose) OnWizardClose(*this, accept);
    if (!accept) {
        event->ignore();
        return;
    }
    event->accept();
    QDialog::done(QDialog::Rejected);
}

// The control itself is checked first, then each of its parents. A control that is in no page
// throws with its object name.
TWizardServices& ServicesOf(const QWidget& control) {
    for (const QWidget* widget = &control; widget; widget = widget->parentWidget())
        if (const auto* page = qobject_cast<const TWizardDlg*>(widget)) return page->Services();
    throw Exception(QStringLiteral("Can not find wizard page of '%1'").arg(control.objectName()));
}

namespace {
struct TPageTable {
    std::mutex Lock;
    QHash<QString, TWizardPageFactory::TConstructor> Pages;
};

// Allocated once and never freed, so the table still exists for code that runs while static
// objects are destroyed at exit.
TPageTable& Pages() {
    // Filled by static objects of other files, so it must exist before any of them runs.
    static TPageTable* table = new TPageTable;
    return *table;
}
}  // namespace

void TWizardPageFactory::Register(const QString& className, TConstructor constructor) {
    TPageTable& table = Pages();
    std::lock_guard guard(table.Lock);
    table.Pages.insert(className, std::move(constructor));
}

bool TWizardPageFactory::IsRegistered(const QString& className) {
    TPageTable& table = Pages();
    std::lock_guard guard(table.Lock);
    return table.Pages.contains(className);
}

// The constructor is copied out under the lock and called after the lock is released, so a page
// constructor may register or look up pages without deadlocking on the non-recursive mutex. An
// unknown name yields a plain TWizardDlg. Every page gets its class name as its object name.
std::unique_ptr<TWizardDlg> TWizardPageFactory::Create(const QString& className, TWizardServices& services) {
    TConstructor constructor;
    {
        TPageTable& table = Pages();
        std::lock_guard guard(table.Lock);
        constructor = table.Pages.value(className);
    }
    std::unique_ptr<TWizardDlg> page = constructor ? constructor(services) : std::make_unique<TWizardDlg>(services);
    page->setObjectName(className);
    return page;
}
