#pragma once

#include "platform/UObject.h"

#include <QList>

class TDataConvertController;

// Applies one operation to every controller of a session's pages, in the order they were
// added. The controllers are not owned.
class TConvertSessionFormMapper : public TObject {
public:
    void AddController(TDataConvertController& controller) { FControllers.append(&controller); }
    const QList<TDataConvertController*>& Controllers() const { return FControllers; }

    void LoadSessionOptions();
    void SaveSessionOptions();
    // True only when every controller is valid; stops at the first that is not.
    bool IsValid();

private:
    QList<TDataConvertController*> FControllers;
};
