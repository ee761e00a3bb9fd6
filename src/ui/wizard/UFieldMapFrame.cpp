/*
 * Builds the column map controls in code: a row of buttons, with the optional map box on the left
 * and the select buttons pushed right by a stretch, over a grid that takes all spare height. The
 * object names are the same ones a UI package looks up, so these controls are found the same way
 * as those of a designed form.
 */
#include "ui/wizard/UFieldMapFrame.h"

#include "ui/wizard/UFieldMapGridModel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFieldMapFrame::TFieldMapFrame(const QStringList& captions, bool withMapColumnsBox, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("pnlFieldMap"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* buttons = new QHBoxLayout;
    if (withMapColumnsBox) {
        FMapColumns = new QCheckBox(tr("Map Columns"), this);
        FMapColumns->setObjectName(QStringLiteral("cbMapColumns"));
        buttons->addWidget(FMapColumns);
    }
    buttons->addStretch(1);
    FSelectAll = new QPushButton(tr("Select All"), this);
    FSelectAll->setObjectName(QStringLiteral("btnSelectAll"));
    // Not auto-default, so neither button becomes the dialog's default button when it has focus.
    FSelectAll->setAutoDefault(false);
    FSelectNone = new QPushButton(tr("Select None"), this);
    FSelectNone->setObjectName(QStringLiteral("btnSelectNone"));
    FSelectNone->setAutoDefault(false);
    buttons->addWidget(FSelectAll);
    buttons->addWidget(FSelectNone);

    FGrid = new QTableView(this);
    FGrid->setObjectName(QStringLiteral("grdFields"));
    // The grid is the model's parent, so the model goes away with the grid.
    FModel = new TFieldMapGridModel(captions, FGrid);
    FGrid->setModel(FModel);
    FGrid->setAlternatingRowColors(true);

    layout->addLayout(buttons);
    layout->addWidget(FGrid, 1);
}
