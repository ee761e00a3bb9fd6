#pragma once

#include "platform/UObject.h"

class QWidget;

// A plain bundle of references to controls, looked up by name on whatever form it is
// given. A form that lacks a required control fails with "Can not find '…' in '…'".
class TUIPackage : public TObject {
public:
    // Looks this package's controls up on form. The base needs none.
    virtual void BindControls(QWidget& form);
};
