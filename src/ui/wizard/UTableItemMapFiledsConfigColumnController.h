#pragma once

#include "ui/wizard/UItemMapColumnController.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>

class QAbstractItemDelegate;
class QTableWidget;

// The "Fields" column of the item map: the column map of every pair of tables. Maps are
// kept as text in the item map options under the source table's name; a click on a row's
// cell edits that map in the "Map Fields" window.
class TTableItemMapFiledsConfigColumnController : public TItemMapColumnController {
public:
    TTableItemMapFiledsConfigColumnController();
    ~TTableItemMapFiledsConfigColumnController() override;

    void InitUI() override;
    // Rows whose destination is an existing table and that have no map yet get one.
    void LoadFromOptions() override;
    // Every row whose destination is an existing table gets its map anew.
    void SourceChanged() override;
    void DestChanged() override;
    // Every ticked row whose destination is an existing table needs a map whose included
    // entries all name a source column and a target field.
    bool Validate() override;

    // The click on a row's "Fields" cell.
    void ConfigFields(int row);

private:
    void ComputeMaps(bool onlyMissing);
    bool HasExistingDest(int row) const;
    void Refuse(int row, const QString& message);

    QPointer<QTableWidget> FGrid;
    QPointer<QAbstractItemDelegate> FDelegate;
    QMetaObject::Connection FClicked;
};
