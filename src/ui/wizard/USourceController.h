#pragma once

#include "ui/wizard/UDataConvertController.h"

// The base of the controllers of one source (a table, a query, or the sample shown over
// either): it knows the set type of the session's source.
class TSourceController : public TDataConvertController {
public:
    // "SetType1To1" unless told otherwise.
    virtual void SetSetType(const QString& setType) { FSetType = setType; }
    const QString& SetType() const { return FSetType; }

private:
    QString FSetType = QStringLiteral("SetType1To1");
};
