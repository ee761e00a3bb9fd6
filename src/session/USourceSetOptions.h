#pragma once

#include "session/UDataConvertModel.h"

#include <QStringList>
#include <memory>

class TConvertSessionObjectFactory;
class TSourceOptions;

// The source side of a session: how many items it has and which one is current. It owns
// the source options of its kind, which it points at the current item.
class TSourceSetOptions : public TDataConvertModel {
public:
    ~TSourceSetOptions() override;

    // Called once by the session object factory right after creation: keeps the source
    // kind ("Table", "Query") and the set type ("SetType1To1", "SetTypeNTo1",
    // "SetTypeNToN") and creates the source options of the kind through the factory.
    virtual void Init(TConvertSessionObjectFactory& factory, const QString& sourceKind, const QString& setType);

    // Told which items were converted without errors.
    virtual void AfterRun(const QStringList& succeededItems);
    virtual void SelectItem(int index);
    // The names of the items, in order; none for a one-item set.
    virtual QStringList GetItemNames() const { return {}; }
    // Called once before a run reads any row, with the names of the items it is to read:
    // refuses, by an exception naming them, items that cannot all be read as chosen, and
    // settles how each is read. This base: nothing to settle.
    virtual void PrepareRun(const QStringList& itemsToRead);
    virtual int GetItemCount() const = 0;
    // The whole source for the session's description.
    virtual QString DescribeSet() const = 0;

    const QString& SourceKind() const { return FSourceKind; }
    const QString& SetType() const { return FSetType; }
    // The source options of the current item; null before Init.
    TSourceOptions* GetSourceOptions() const { return FSourceOptions.get(); }

private:
    QString FSourceKind;
    QString FSetType;
    std::unique_ptr<TSourceOptions> FSourceOptions;
};
