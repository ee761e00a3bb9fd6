/*
 * Opens the factory-made window modally; false when NewDialog gives none.
 */
#include "app/UBatchFileCreator.h"

bool TBatchFileCreator::ShowDialog(const QString& sessionFile) {
    const std::unique_ptr<TDialog> dialog = NewDialog(sessionFile);
    if (!dialog) return false;
    dialog->ShowModal();
    return true;
}
