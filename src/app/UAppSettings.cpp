/*
 * Caches the start-dialog flag in a static. Load must run before ShowLaunch reflects the stored
 * value. SetNotShowLaunch writes the store first and then the cache.
 */
#include "app/UAppSettings.h"

#include "platform/UBoolText.h"
#include "platform/URegistry.h"

namespace {
const QString kKey = QStringLiteral("Software\\Velmora\\Tarnlight");
const QString kValue = QStringLiteral("NotShowLaunch");
}  // namespace

bool TAppSettings::FNotShowLaunch = false;

void TAppSettings::Load() {
    TRegistry key(kKey);
    if (!key.ValueExists(kValue)) key.WriteString(kValue, QString());
    FNotShowLaunch = BoolFromText(key.ReadString(kValue));
}

void TAppSettings::SetNotShowLaunch(bool notShow) {
    TRegistry(kKey).WriteString(kValue, notShow ? QStringLiteral("-1") : QStringLiteral("0"));
    FNotShowLaunch = notShow;
}
