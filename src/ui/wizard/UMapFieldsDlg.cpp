/*
 * Builds the "Map Fields" window, a field map frame above OK and Cancel, and routes OK through the
 * optional CanAccept check. WizardServicesOf lets a control find the wizard services whether it
 * sits inside this window or in a wizard page.
 */
#include "ui/wizard/UMapFieldsDlg.h"

#include "ui/wizard/UFieldMapFrame.h"
#include "ui/wizard/UWizardDlg.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TMapFieldsDlg::TMapFieldsDlg(TWizardServices& services, QWidget* parent) : QDialog(parent), FServices(services) {
    setObjectName(QStringLiteral("TMapFieldsDlg"));
    setWindowTitle(tr("Map Fields"));
    setSizeGripEnabled(true);
    resize(720, 480);

    // The frame's five column captions, in the order shown.
    FFieldMap = new TFieldMapFrame({QStringLiteral("Include"), QStringLiteral("Source Field"),
                                    QStringLiteral("Destination Field"), QStringLiteral("Date Format"),
                                    QStringLiteral("NULLIF")},
                                   false, this);
    FOk = new QPushButton(tr("OK"), this);
    FOk->setObjectName(QStringLiteral("btnOK"));
    // OK is the default button, so Enter also goes through the accept() below.
    FOk->setDefault(true);
    FCancel = new QPushButton(tr("Cancel"), this);
    FCancel->setObjectName(QStringLiteral("btnCancel"));
    FCancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(FOk);
    buttons->addWidget(FCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FFieldMap, 1);
    layout->addLayout(buttons);

    // Because accept() is overridden, the OK button reaches the CanAccept check.
    connect(FOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TMapFieldsDlg::~TMapFieldsDlg() = default;

void TMapFieldsDlg::accept() {
    // With no check set, OK closes the window; a check that returns false keeps it open.
    if (CanAccept && !CanAccept()) return;
    QDialog::accept();
}

TWizardServices& WizardServicesOf(const QWidget& control) {
    // The walk starts at the control itself, so the nearest enclosing "Map Fields" window supplies
    // the services.
    for (const QWidget* widget = &control; widget; widget = widget->parentWidget())
        if (const auto* dialog = qobject_cast<const TMapFieldsDlg*>(widget)) return dialog->Services();
    // Outside any "Map Fields" window the lookup falls back to ServicesOf.
    return ServicesOf(control);
}
