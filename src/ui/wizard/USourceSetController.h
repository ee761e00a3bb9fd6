#pragma once

#include "ui/wizard/UDataConvertController.h"

// The top-level controller of a session's source page: its IsValid decides whether the
// wizard may leave the source page. The one-item and many-item source-set controllers
// derive from it; as it stands it takes no controls and does nothing, which is what the
// session kinds get until their source pages are built.
class TSourceSetController : public TDataConvertController {};
