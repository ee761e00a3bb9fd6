#pragma once

#include "session/UDataConvertModel.h"

#include <QStringList>
#include <memory>

class TSourceItemsOptions;
class TSourceSchemaOptions;
class TTableSourceOptions;

// The choice of source tables of a set session: the schema they come from and the tables
// selected in it, in order.
class TSourceSetChoiceOptions : public TDataConvertModel {
public:
    TSourceSetChoiceOptions();
    ~TSourceSetChoiceOptions() override;

    virtual QString MapSourceName(const QString& name) const { return name; }
    virtual QString MapItemName(const QString& name) const { return name; }
    // The first selected table; empty when none is.
    virtual QString GetFirstItem() const;
    virtual int GetItemCount() const;
    // Points the table source at the schema and the selected table at index.
    virtual void ApplyItem(TTableSourceOptions& source, int index) const;
    virtual int IndexOfItem(const QString& name) const;
    virtual QStringList GetItems() const;
    // The schema, or the source database's name when the schema is empty.
    virtual QString GetSetName() const;
    virtual QString MapDisplayName(const QString& name) const { return name; }
    virtual void AfterRun(const QStringList& succeededItems);

    TSourceSchemaOptions& SchemaOptions() const { return *FSchema; }
    TSourceItemsOptions& ItemsOptions() const { return *FItems; }

private:
    std::unique_ptr<TSourceSchemaOptions> FSchema;
    std::unique_ptr<TSourceItemsOptions> FItems;
};
