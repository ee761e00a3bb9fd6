#pragma once

#include "ui/wizard/UDataConvertView.h"

#include <QPointer>
#include <functional>

class QAbstractItemDelegate;
class QTableWidget;
class TItemMapUIPackage;

// The source items of the item map grid: one row per source table with a "..." button that
// shows the table's data. On this page every chosen table is converted, so the include
// column and the select buttons are hidden.
class TTableItemMapSourceColumnView : public TDataConvertView {
public:
    explicit TTableItemMapSourceColumnView(TItemMapUIPackage& package);
    ~TTableItemMapSourceColumnView() override;

    // The "..." button of a row was pressed.
    std::function<void(int row)> OnShowSourceData;

    // No ticked row: "please select items".
    bool CheckInput() override;

private:
    TItemMapUIPackage& FPackage;
    // The grid may outlive the view; its button must not call into a freed view.
    QPointer<QTableWidget> FGrid;
    QPointer<QAbstractItemDelegate> FDelegate;
};
