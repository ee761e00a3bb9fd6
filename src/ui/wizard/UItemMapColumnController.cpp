/*
 * Gives each item map column the many-to-many item map options, cast from the options it is
 * handed, and the HasGrid check the columns run before touching the grid.
 */
#include "ui/wizard/UItemMapColumnController.h"

#include "session/UNToNItemMapOptions.h"
#include "ui/wizard/UItemMapUIPackage.h"

void TItemMapColumnController::SetOptions(TDataConvertModel* options) {
    TDataConvertController::SetOptions(options);
    FItemMap = OptionsAs<TNToNItemMapOptions>(options, QStringLiteral("TNToNItemMapOptions"));
}

bool TItemMapColumnController::HasGrid() const {
    // UIPackage is checked first so Package() is reached only when a package is set.
    return UIPackage() && Package().Grid() != nullptr && FItemMap != nullptr;
}

TItemMapUIPackage& TItemMapColumnController::Package() const {
    return PackageAs<TItemMapUIPackage>(QStringLiteral("TItemMapUIPackage"));
}
