#pragma once

#include "ui/wizard/UPartUIPackage.h"

// The item map part of session kinds with one destination: binds no controls.
class TNullItemMapUIPackage : public TPartUIPackage {};
