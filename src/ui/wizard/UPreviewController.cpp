/*
 * Gets the preview controller's source options by casting its options object to TSourceOptions.
 */
#include "ui/wizard/UPreviewController.h"

#include "session/USourceOptions.h"

TSourceOptions* TPreviewController::SourceOptions() const {
    return OptionsAs<TSourceOptions>(Options(), QStringLiteral("TSourceOptions"));
}
