#pragma once

#include "ui/wizard/UUIPackage.h"

// The base of every page-part package; as it stands it is the empty part of a convert
// type that has no such page part: it binds no controls.
class TPartUIPackage : public TUIPackage {};
