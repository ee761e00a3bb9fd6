/*
 * Builds the target-table wizard page. The top "Target Table" group holds schema and table combo
 * boxes, four table buttons, and the load type and update key boxes. The "Columns Map" group below
 * holds the field map frame. Every control gets an object name, and the constructor connects no
 * signals. It only creates, lays out and orders the controls.
 */
#include "ui/wizard/USetTableDlg.h"

#include "ui/wizard/UFieldMapFrame.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Registers the page under the name "TSetTableDlg" during static initialization.
const TWizardPageRegistration<TSetTableDlg> kTSetTableDlgRegistration("TSetTableDlg");

// Makes a named, non-editable combo box wide enough for 24 characters plus an icon, showing up to
// 25 items when open. Callers may lower the minimum width afterwards.
QComboBox* NewCombo(QWidget* parent, const char* name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(24);
    combo->setMaxVisibleItems(25);
    return combo;
}

// With autoDefault off, the button does not become the default button when it gets focus, so Enter
// is not taken by it.
QPushButton* NewButton(QWidget* parent, const QString& caption, const char* name, const QString& hint) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setAutoDefault(false);
    return button;
}
}  // namespace

TSetTableDlg::TSetTableDlg(TWizardServices& services, QWidget* parent) : TWizardDlg(services, parent) {
    setObjectName(QStringLiteral("TSetTableDlg"));
    QWidget& body = Body();

    auto* target = new QGroupBox(tr("Target Table"), &body);
    target->setObjectName(QStringLiteral("gbTarget"));
    auto* schemaLabel = new QLabel(tr("Schema:"), target);
    schemaLabel->setObjectName(QStringLiteral("lblDestSchema"));
    // The schema label text has no ampersand, so its buddy gives no keyboard mnemonic. The table,
    // load type and update key labels do have one.
    FSchema = NewCombo(target, "cbbDestSchema");
    schemaLabel->setBuddy(FSchema);
    auto* tableLabel = new QLabel(tr("&Table:"), target);
    FTable = NewCombo(target, "cbbDestTable");
    tableLabel->setBuddy(FTable);
    FNewTable = NewButton(target, tr("New Table..."), "btnNewTable", tr("Create New Table"));
    auto* refresh = NewButton(target, tr("Refresh"), "btnRefreshTables", tr("Refresh Tables"));
    auto* showData = NewButton(target, tr("Show Data"), "btnShowTableData", tr("Show Table Data"));
    auto* showCount = NewButton(target, tr("Count"), "btnShowTableCount", tr("Show Table Record Count"));
    auto* loadTypeLabel = new QLabel(tr("&Load Type:"), target);
    FLoadType = NewCombo(target, "cbbLoadType");
    // Lowers this box's minimum width from 24 to 10 characters.
    FLoadType->setMinimumContentsLength(10);
    loadTypeLabel->setBuddy(FLoadType);
    auto* keyLabel = new QLabel(tr("Update &Key:"), target);
    keyLabel->setObjectName(QStringLiteral("lblUpdateKey"));
    FUpdateKey = NewCombo(target, "cbbUpdateKey");
    keyLabel->setBuddy(FUpdateKey);

    // Column 0 holds the labels and column 1 the combo boxes. Column 2 holds the table buttons on
    // row 1. Row 2 spans columns 1 and 2, so the update key sits beside the load type.
    auto* grid = new QGridLayout(target);
    grid->addWidget(schemaLabel, 0, 0);
    grid->addWidget(FSchema, 0, 1);
    grid->addWidget(tableLabel, 1, 0);
    grid->addWidget(FTable, 1, 1);
    auto* tableButtons = new QHBoxLayout;
    tableButtons->addWidget(FNewTable);
    tableButtons->addWidget(refresh);
    tableButtons->addWidget(showData);
    tableButtons->addWidget(showCount);
    tableButtons->addStretch(1);
    grid->addLayout(tableButtons, 1, 2);
    grid->addWidget(loadTypeLabel, 2, 0);
    auto* loadRow = new QHBoxLayout;
    loadRow->addWidget(FLoadType);
    loadRow->addSpacing(16);
    loadRow->addWidget(keyLabel);
    loadRow->addWidget(FUpdateKey);
    loadRow->addStretch(1);
    grid->addLayout(loadRow, 2, 1, 1, 2);
    // Only column 1 stretches, so extra width goes to the combo boxes while labels and buttons
    // keep their size hints.
    grid->setColumnStretch(1, 1);

    auto* columns = new QGroupBox(tr("Columns Map"), &body);
    columns->setObjectName(QStringLiteral("gbColumnsMap"));
    FFieldMap = new TFieldMapFrame({QStringLiteral("Include"), QStringLiteral("File Column"), QStringLiteral("Table Field"),
                                    QStringLiteral("Date/Number Format"), QStringLiteral("NULLIF")},
                                   true, columns);
    auto* columnsLayout = new QVBoxLayout(columns);
    columnsLayout->addWidget(FFieldMap);

    BodyLayout().addWidget(target);
    // Stretch 1 gives the column map all spare height, while the target group keeps its natural
    // height.
    BodyLayout().addWidget(columns, 1);

    // The chain runs from the schema box to the update key. The field map is not linked into it
    // here.
    setTabOrder(FSchema, FTable);
    setTabOrder(FTable, FNewTable);
    setTabOrder(FNewTable, refresh);
    setTabOrder(refresh, showData);
    setTabOrder(showData, showCount);
    setTabOrder(showCount, FLoadType);
    setTabOrder(FLoadType, FUpdateKey);
}
