#pragma once

#include "session/UDataConvertModel.h"

#include <memory>

class TConvertSessionObjectFactory;
class TDestOptions;

// The destination side of a session. It owns the destination options of its kind, which
// it points at the destination of the current item.
class TDestSetOptions : public TDataConvertModel {
public:
    ~TDestSetOptions() override;

    // Called once by the session object factory right after creation: keeps the
    // destination kind ("Table") and creates its destination options through the factory.
    virtual void Init(TConvertSessionObjectFactory& factory, const QString& destKind);

    // Points the destination options at destName, the destination of sourceName.
    virtual void SelectDest(const QString& destName, const QString& sourceName);
    // The whole destination for the session's description; empty while none is chosen.
    virtual QString DescribeSet() const = 0;

    const QString& DestKind() const { return FDestKind; }
    TDestOptions* GetDestOptions() const { return FDestOptions.get(); }

private:
    QString FDestKind;
    std::unique_ptr<TDestOptions> FDestOptions;
};
