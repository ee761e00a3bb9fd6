#pragma once

#include "ui/wizard/UConvertUIPackage.h"

// The root package of sessions whose both sides are sets; it holds and binds the same
// eight parts.
class TBatchConvertUIPackage : public TConvertUIPackage {
public:
    using TConvertUIPackage::TConvertUIPackage;
};
