#pragma once

#include "ui/wizard/UDataConvertView.h"

#include <QStringList>

class TSourceItemsUIPackage;

// The item grid of a set page: column 0 the "Include" check box, column 1 the item name.
// Ticking, "Select All" and "Select None" fire nothing; the page is saved on Next.
class TSourceItemsView : public TDataConvertView {
public:
    enum TColumn { Include = 0, Name = 1 };

    explicit TSourceItemsView(TSourceItemsUIPackage& package);

    // Nothing ticked: "Please select items.".
    bool CheckInput() override;

    // One row per name, every row ticked.
    void Fill(const QStringList& names);
    // Ticks exactly the rows whose name is chosen.
    void Load(const QStringList& chosen);
    // The names of the ticked rows, in grid order.
    QStringList Save() const;
    void TickAll(bool ticked);
    QStringList Names() const;

private:
    TSourceItemsUIPackage& FPackage;
};
