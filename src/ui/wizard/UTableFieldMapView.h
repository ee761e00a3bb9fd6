#pragma once

#include "ui/wizard/UFieldMapView.h"

// The column map into the fields of one table: the target is an entry of the table's field
// list. The per-field flag, which no column shows, is carried with the row so that a stored
// map keeps it.
class TTableFieldMapView : public TFieldMapView {
public:
    using TFieldMapView::TFieldMapView;

    QString GetTarget(int row) const override;
    void SetTarget(int row, const QString& name) override;
    bool GetKeyFlag(int row) const override;
    void SetKeyFlag(int row, bool flag) override;
};
