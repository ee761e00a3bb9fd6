#pragma once

#include "session/UDataConvertModel.h"

#include <QStringList>

class TConvertSessionObjectFactory;
class TConvertTypeOptions;
class TDestSetOptions;
class TSourceSetOptions;

// Ties the source set and the destination set together item by item. The sets are the
// session's; the item map only refers to them.
class TItemMapOptions : public TDataConvertModel {
public:
    // Called once by the session object factory right after creation.
    virtual void Init(TConvertSessionObjectFactory& factory, const TConvertTypeOptions& convertType);
    virtual void SetSourceSet(TSourceSetOptions* sourceSet) { FSourceSet = sourceSet; }
    virtual void SetDestSet(TDestSetOptions* destSet) { FDestSet = destSet; }
    // The number of items of the session (the source set's count unless a subclass knows
    // better).
    virtual int GetItemCount() const;
    // Points both sets at item index.
    virtual void SelectItem(int index) = 0;
    virtual void AfterConvertItem(int index);
    // After the last item of a run: what joins the items' tables (their foreign keys). Returns
    // the messages of what failed; the rows stay loaded.
    virtual QStringList FinishRun() { return {}; }
    // The names of the source items a run converts (the source set's unless a subclass
    // chooses among them).
    virtual QStringList GetSourceItemNames() const;

    TSourceSetOptions* SourceSet() const { return FSourceSet; }
    TDestSetOptions* DestSet() const { return FDestSet; }

private:
    TSourceSetOptions* FSourceSet = nullptr;
    TDestSetOptions* FDestSet = nullptr;
};
