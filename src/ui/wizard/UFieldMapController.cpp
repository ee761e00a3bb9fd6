/*
 * Returns the controller's options object viewed as source options through OptionsAs.
 */
#include "ui/wizard/UFieldMapController.h"

#include "session/USourceOptions.h"

TSourceOptions* TFieldMapController::SourceOptions() const {
    return OptionsAs<TSourceOptions>(Options(), QStringLiteral("TSourceOptions"));
}
