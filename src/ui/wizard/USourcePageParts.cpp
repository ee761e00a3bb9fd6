/*
 * Builds the rows that source pages share: schema and table pickers, a sample grid, and the end of
 * the tab order. Each helper creates its widgets as children of the page body and places them in a
 * layout the caller passes in. Controls carry fixed object names because the pages' UI packages
 * find them by name rather than holding pointers.
 */
#include "ui/wizard/USourcePageParts.h"

#include "ui/wizard/UWizardDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The combo box is editable so a name can be typed, but NoInsert keeps typed text out of the list.
// It shows up to 20 names and is sized for 24 characters.
QComboBox* NewNameCombo(QWidget& body, const char* name) {
    auto* combo = new QComboBox(&body);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(20);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(24);
    return combo;
}
}  // namespace

void TSourcePageParts::AddSchemaRow(QWidget& body, QGridLayout& layout, int row) {
    auto* label = new QLabel(QStringLiteral("Source &Schema:"), &body);
    label->setObjectName(QStringLiteral("lblSourceSchema"));
    QComboBox* combo = NewNameCombo(body, "cbbSourceSchema");
    label->setBuddy(combo);
    auto* showViews = new QCheckBox(QStringLiteral("Show &Views"), &body);
    showViews->setObjectName(QStringLiteral("chkShowViews"));
    // Label, combo box and check box share one cell so that, when a database has no
    // schemas and the first two are hidden, the check box takes the combo box's place.
    auto* line = new QHBoxLayout;
    // Stretch 1 lets the combo box take the line's spare width, and the check box keeps its
    // natural size.
    line->addWidget(combo, 1);
    line->addWidget(showViews);
    layout.addWidget(label, row, 0);
    layout.addLayout(line, row, 1);
}

void TSourcePageParts::AddTableRow(QWidget& body, QGridLayout& layout, int row) {
    auto* label = new QLabel(QStringLiteral("Source &Table:"), &body);
    label->setObjectName(QStringLiteral("lblSourceTable"));
    QComboBox* combo = NewNameCombo(body, "cbbSourceTable");
    label->setBuddy(combo);
    // autoDefault off keeps the button from taking Enter when it has focus.
    auto* showData = new QPushButton(QStringLiteral("Show &Data"), &body);
    showData->setObjectName(QStringLiteral("btnShowSourceTableData"));
    showData->setAutoDefault(false);
    auto* line = new QHBoxLayout;
    line->addWidget(combo, 1);
    line->addWidget(showData);
    layout.addWidget(label, row, 0);
    layout.addLayout(line, row, 1);
}

// The grid gets stretch 3 in the vertical layout, three times the share of spare height of a
// stretch-1 item. The hint label keeps its natural height.
void TSourcePageParts::AddSampleGrid(QWidget& body, QVBoxLayout& layout) {
    auto* hint = new QLabel(QStringLiteral("Max show 10 records in this grid"), &body);
    hint->setObjectName(QStringLiteral("lblMaxShow"));
    layout.addWidget(hint);
    auto* grid = new QTableWidget(&body);
    grid->setObjectName(QStringLiteral("grdData"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setAlternatingRowColors(true);
    layout.addWidget(grid, 3);
}

// Only the tail of the chain is set here: last, then Back, Next and Cancel. The caller links first
// through last itself.
void TSourcePageParts::FinishTabOrder(TWizardDlg& page, QWidget& first, QWidget& last) {
    QWidget::setTabOrder(&last, &page.BackButton());
    QWidget::setTabOrder(&page.BackButton(), &page.NextButton());
    QWidget::setTabOrder(&page.NextButton(), &page.CancelButton());
    first.setFocus();
}
