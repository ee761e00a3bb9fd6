/*
 * Builds batch-file options that carry the creator's current source and destination logons, and
 * hands them to a window made by the installed factory. Without a factory no window is made and
 * NewDialog returns null.
 */
#include "app/ULogonBatchFileCreator.h"

#include "app/ULogonBatchOptions.h"

void TLogonBatchFileCreator::SetLogonOptions(TDBLogonOption* source, TDBLogonOption* dest) {
    FSourceLogonOption = source;
    FDestLogonOption = dest;
}

std::unique_ptr<TLogonBatchOptions> TLogonBatchFileCreator::NewOptions(const QString& sessionFile) const {
    auto options = std::make_unique<TLogonBatchOptions>();
    options->SourceLogonOption = FSourceLogonOption;
    options->DestLogonOption = FDestLogonOption;
    if (!sessionFile.isEmpty()) options->PresetFromSessionFile(sessionFile);
    return options;
}

std::unique_ptr<TBatchFileCreator::TDialog> TLogonBatchFileCreator::NewDialog(const QString& sessionFile) {
    if (!FDialogFactory) return nullptr;
    return FDialogFactory(NewOptions(sessionFile));
}
