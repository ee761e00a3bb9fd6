/*
 * Moves a row's target and key flag to and from the grid model; a target name is stored as its
 * index in the model's target list.
 */
#include "ui/wizard/UTableFieldMapView.h"

#include "ui/wizard/UFieldMapGridModel.h"

QString TTableFieldMapView::GetTarget(int row) const { return Model().TargetName(row); }

void TTableFieldMapView::SetTarget(int row, const QString& name) { Model().SetTarget(row, Model().TargetIndexOf(name)); }

bool TTableFieldMapView::GetKeyFlag(int row) const { return Model().Row(row).KeyFlag; }

void TTableFieldMapView::SetKeyFlag(int row, bool flag) { Model().SetKeyFlag(row, flag); }
