/*
 * Builds the item map page's controls in code: a wrapping caption, the four-column grid
 * "grdTables" and the buttons "btnSelectAll" and "btnSelectNone", all in the page body.
 * TItemMapUIPackage finds these controls by their object names and TItemMapGrid addresses the
 * columns by its enum, so a name or column order changed here must change there too. The page
 * connects no signals itself.
 */
#include "ui/wizard/UItemMapDlg.h"

#include "ui/wizard/UItemMapGrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Registers the page with the wizard factory under the same name it gives itself as object name.
static const TWizardPageRegistration<TItemMapDlg> kTItemMapDlgRegistration("TItemMapDlg");

TItemMapDlg::TItemMapDlg(TWizardServices& services, QWidget* parent) : TWizardDlg(services, parent) {
    setObjectName(QStringLiteral("TItemMapDlg"));
    auto* caption = new QLabel(tr("Choose the target table of every source table; click Fields to map the columns."),
                               &Body());
    caption->setWordWrap(true);
    BodyLayout().addWidget(caption);

    // The grid starts with no rows; TItemMapGrid::Fill sets the row count.
    FGrid = new QTableWidget(0, TItemMapGrid::kColumnCount, &Body());
    FGrid->setObjectName(QStringLiteral("grdTables"));
    FGrid->setHorizontalHeaderLabels({tr("Include"), tr("Source Item"), tr("Destination Item"), tr("Fields")});
    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Only the destination cells are made editable by TItemMapGrid, so these triggers open an
    // editor only there.
    FGrid->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked |
                           QAbstractItemView::EditKeyPressed);
    FGrid->setWordWrap(false);
    // Rows get a fixed height of one text line plus 8 pixels and do not resize with their
    // contents.
    FGrid->verticalHeader()->setDefaultSectionSize(FGrid->fontMetrics().height() + 8);
    FGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* header = FGrid->horizontalHeader();
    // Source and destination share the spare width; the tick and fields columns stay at 56 pixels.
    header->setSectionResizeMode(TItemMapGrid::kSource, QHeaderView::Stretch);
    header->setSectionResizeMode(TItemMapGrid::kDest, QHeaderView::Stretch);
    header->setSectionResizeMode(TItemMapGrid::kInclude, QHeaderView::Fixed);
    header->setSectionResizeMode(TItemMapGrid::kFields, QHeaderView::Fixed);
    FGrid->setColumnWidth(TItemMapGrid::kInclude, 56);
    FGrid->setColumnWidth(TItemMapGrid::kFields, 56);
    // Stretch factor 1 lets the grid take the page's spare height.
    BodyLayout().addWidget(FGrid, 1);

    auto* selectAll = new QPushButton(tr("Select All"), &Body());
    selectAll->setObjectName(QStringLiteral("btnSelectAll"));
    // With autoDefault off, pressing Enter does not trigger these buttons.
    selectAll->setAutoDefault(false);
    auto* selectNone = new QPushButton(tr("Select None"), &Body());
    selectNone->setObjectName(QStringLiteral("btnSelectNone"));
    selectNone->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(selectAll);
    buttons->addWidget(selectNone);
    buttons->addStretch(1);
    BodyLayout().addLayout(buttons);
}
