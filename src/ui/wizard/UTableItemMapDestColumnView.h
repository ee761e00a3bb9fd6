#pragma once

#include "ui/wizard/UDataConvertView.h"

#include <QPointer>
#include <QSet>
#include <QStringList>
#include <memory>

class QAbstractItemDelegate;
class QTableWidget;
class TItemMapUIPackage;

// The destination items of the item map grid: each row chooses from a drop-down list of
// the target schema's tables followed by "To Be Created". The list is one for all rows and
// painted by a delegate, so thousands of rows cost no widgets.
class TTableItemMapDestColumnView : public TDataConvertView {
public:
    explicit TTableItemMapDestColumnView(TItemMapUIPackage& package);
    ~TTableItemMapDestColumnView() override;

    // The entries become tables followed by "To Be Created".
    void SetTables(const QStringList& tables);
    const QStringList& Entries() const { return *FEntries; }
    bool HasEntry(const QString& name) const;

    // A ticked row without destination: "please config dest table #" + row number; no
    // ticked row: "please select tables".
    bool CheckInput() override;

private:
    TItemMapUIPackage& FPackage;
    // Shared with the delegate, which may outlive the view.
    std::shared_ptr<QStringList> FEntries;
    // The same names, for pairing thousands of rows quickly.
    QSet<QString> FEntrySet;
    QPointer<QTableWidget> FGrid;
    QPointer<QAbstractItemDelegate> FDelegate;
};
