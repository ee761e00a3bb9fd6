#pragma once

#include "session/UDataConvertModel.h"

#include <QStringList>

// The selected source tables of a set, in order.
class TSourceItemsOptions : public TDataConvertModel {
public:
    void Save(const QString& fileName, const QString& section) override;
    void Load(const QString& fileName, const QString& section) override;
    // The lists are equal item by item.
    bool Equals(const TDataConvertModel& other) const override;

    const QStringList& SelectedItems() const { return FSelectedItems; }
    void SetSelectedItems(const QStringList& items) { FSelectedItems = items; }

private:
    QStringList FSelectedItems;
};
