/*
 * Resets the counters and texts of a run, times it, and fires the start and finish events after
 * the state is set.
 */
#include "engine/UConvertStatus.h"

void TConvertStatus::Start() {
    ConvertedRows = 0;
    ErrorCount = 0;
    UnmatchedRows = 0;
    StopMessage.clear();
    LastError.clear();
    FEndMs = -1;
    FTimer.start();
    Fire(OnStart);
}

void TConvertStatus::Finish() {
    FEndMs = FTimer.isValid() ? FTimer.elapsed() : 0;
    Fire(OnFinish);
}

std::int64_t TConvertStatus::Elapsed() const { return FTimer.isValid() ? FTimer.elapsed() : 0; }

void TConvertStatus::FixTotal() {
    // Example: 90 converted and 10 unmatched against a total of 120, with no errors, sets
    // TotalRows to 100.
    if (ConvertedRows + UnmatchedRows != TotalRows && ErrorCount == 0) TotalRows = ConvertedRows + UnmatchedRows;
}
