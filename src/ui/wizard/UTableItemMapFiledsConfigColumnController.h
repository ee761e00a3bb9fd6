#pragma once

#include "ui/wizard/UItemMapColumnController.h"

#include <QMetaObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <memory>

class QAbstractItemDelegate;
class QTableWidget;
class TFieldsMapper;

// The "Fields" column of the item map: the column map of every pair of tables. Maps are
// kept as text in the item map options under the source table's name; a click on a row's
// cell edits that map in the "Map Fields" window.
//
// Making a map reads the source table's sample and the target table's structure, so with
// thousands of tables the maps are made when they are first needed (the page's check, its
// saving, the row's "Fields" cell) rather than on every change of the source or the target;
// what is stored by then is the same.
class TTableItemMapFiledsConfigColumnController : public TItemMapColumnController {
public:
    TTableItemMapFiledsConfigColumnController();
    ~TTableItemMapFiledsConfigColumnController() override;

    void InitUI() override;
    // Rows whose destination is an existing table and that have no map yet get one.
    void LoadFromOptions() override;
    // Makes the maps still owed.
    void SaveToOptions() override;
    // Every row whose destination is an existing table gets its map anew.
    void SourceChanged() override;
    void DestChanged() override;
    // Every ticked row whose destination is an existing table needs a map whose included
    // entries all name a source column and a target field.
    bool Validate() override;

    // The click on a row's "Fields" cell.
    void ConfigFields(int row);
    // Makes the maps owed to rows whose destination is an existing table.
    void MakeOwedMaps();
    // The source tables whose map is still to be made.
    const QSet<QString>& OwedMaps() const { return FOwed; }
    TFieldsMapper& Mapper();

private:
    void OweMaps(bool onlyMissing);
    bool HasExistingDest(int row) const;
    void Refuse(int row, const QString& message);

    QPointer<QTableWidget> FGrid;
    QPointer<QAbstractItemDelegate> FDelegate;
    QMetaObject::Connection FClicked;
    QMetaObject::Connection FEdited;
    QSet<QString> FOwed;
    std::unique_ptr<TFieldsMapper> FMapper;
};
