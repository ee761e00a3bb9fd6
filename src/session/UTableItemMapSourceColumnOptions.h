#pragma once

#include "session/UDataConvertModel.h"
#include "session/UItemMapItem.h"

#include <QList>

// The source column of a many-to-many item map: the source tables the item list holds.
// It writes nothing (the source set stores the chosen tables); reading fills the item list
// with one selected item per chosen table, without destination.
class TTableItemMapSourceColumnOptions : public TDataConvertModel {
public:
    // The list belongs to the item map options.
    void SetItems(QList<TItemMapItem>* items) { FItems = items; }

    void Save(const QString&, const QString&) override {}
    void Load(const QString& fileName, const QString& section) override;
    bool Equals(const TDataConvertModel& other) const override;

private:
    QList<TItemMapItem>* FItems = nullptr;
};
