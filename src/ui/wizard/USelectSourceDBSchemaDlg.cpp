/*
 * Builds the source page of a set session: a schema row from the shared page parts, the table
 * grid, and Select All and Select None buttons. It then sets the tab order. It only lays out named
 * controls and connects nothing.
 */
#include "ui/wizard/USelectSourceDBSchemaDlg.h"

#include "ui/wizard/USourcePageParts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

static const TWizardPageRegistration<TSelectSourceDBSchemaDlg> kTSelectSourceDBSchemaDlgRegistration("TSelectSourceDBSchemaDlg");

TSelectSourceDBSchemaDlg::TSelectSourceDBSchemaDlg(TWizardServices& services, QWidget* parent)
    : TWizardDlg(services, parent) {
    setObjectName(QStringLiteral("TSelectSourceDBSchemaDlg"));
    // The first page has nowhere to go back to, so Back is hidden.
    BackButton().hide();

    auto* choice = new QGridLayout;
    TSourcePageParts::AddSchemaRow(Body(), *choice, 0);
    // Column 1 of the schema row takes the spare width.
    choice->setColumnStretch(1, 1);
    BodyLayout().addLayout(choice);

    auto* grid = new QTableWidget(&Body());
    grid->setObjectName(QStringLiteral("grdTableList"));
    BodyLayout().addWidget(grid, 1);

    auto* buttons = new QHBoxLayout;
    auto* all = new QPushButton(QStringLiteral("Select &All"), &Body());
    all->setObjectName(QStringLiteral("btnSelectAll"));
    // With auto-default off, focusing these buttons does not make them the default button.
    all->setAutoDefault(false);
    auto* none = new QPushButton(QStringLiteral("Select &None"), &Body());
    none->setObjectName(QStringLiteral("btnSelectNone"));
    none->setAutoDefault(false);
    buttons->addWidget(all);
    buttons->addWidget(none);
    buttons->addStretch(1);
    BodyLayout().addLayout(buttons);
    // This relies on AddSchemaRow having created a child named "cbbSourceSchema"; the tab order
    // runs from that combo to Select None.
    TSourcePageParts::FinishTabOrder(*this, *Body().findChild<QWidget*>(QStringLiteral("cbbSourceSchema")), *none);
}
