/*
 * Lays out the table source page. A grid holds the schema row at row 0 and the table row at row 1,
 * and the shared sample grid follows. The tab order runs from the schema combo "cbbSourceSchema"
 * to "grdData".
 */
#include "ui/wizard/UOpenTableDlg.h"

#include "ui/wizard/USourcePageParts.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

static const TWizardPageRegistration<TOpenTableDlg> kTOpenTableDlgRegistration("TOpenTableDlg");

TOpenTableDlg::TOpenTableDlg(TWizardServices& services, QWidget* parent) : TWizardDlg(services, parent) {
    setObjectName(QStringLiteral("TOpenTableDlg"));
    auto* choice = new QGridLayout;
    TSourcePageParts::AddSchemaRow(Body(), *choice, 0);
    TSourcePageParts::AddTableRow(Body(), *choice, 1);
    // Column 1 takes the spare width of the grid.
    choice->setColumnStretch(1, 1);
    BodyLayout().addLayout(choice);
    TSourcePageParts::AddSampleGrid(Body(), BodyLayout());
    TSourcePageParts::FinishTabOrder(*this, *Body().findChild<QWidget*>(QStringLiteral("cbbSourceSchema")),
                                     *Body().findChild<QWidget*>(QStringLiteral("grdData")));
}
