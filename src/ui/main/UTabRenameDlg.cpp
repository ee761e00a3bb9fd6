/*
 * Asks for a new tab name: a label shows the current name and an edit takes the new one;
 * SetCurrentName fills both, NewName returns the edit's text, and OK or Cancel accept or reject.
 */
#include "ui/main/UTabRenameDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TTabRenameDlg::TTabRenameDlg(QWidget* parent)
    : QDialog(parent), FCurrentName(new QLabel(this)), FNewName(new QLineEdit(this)) {
    setObjectName(QStringLiteral("TTabRenameDlg"));
    setWindowTitle(QStringLiteral("Rename Tab Name"));
    FCurrentName->setObjectName(QStringLiteral("lblCurrentName"));
    FNewName->setObjectName(QStringLiteral("edtNewName"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Current Tab name: "), FCurrentName);
    form->addRow(QStringLiteral("New Tab name: "), FNewName);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(360);
}

void TTabRenameDlg::SetCurrentName(const QString& name) {
    FCurrentName->setText(name);
    FNewName->setText(name);
    // With everything selected, typing replaces the old name.
    FNewName->selectAll();
    FNewName->setFocus();
}

QString TTabRenameDlg::NewName() const {
    // Returned as typed: not trimmed, and possibly empty.
    return FNewName->text();
}
