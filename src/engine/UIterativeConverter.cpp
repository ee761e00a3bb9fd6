/*
 * Runs a conversion through fixed virtual steps: Init, StartConvert, a loop of HasNext,
 * ConvertOneRecord and Next, then EndConvert, with Cleanup on every exit. FStepName names the
 * running step so a failure can be placed. After each record the loop recounts converted rows,
 * fires progress and publishes the committed count for other threads.
 */
#include "engine/UIterativeConverter.h"

#include "base/ULog.h"

#include <algorithm>

void TIterativeConverter::Execute() {
    // The destructor runs Cleanup on a normal exit and while an exception unwinds; a Cleanup error
    // is logged, not rethrown, since throwing out of a destructor during unwinding would end the
    // program.
    struct CleanupGuard {
        TIterativeConverter& Converter;
        ~CleanupGuard() {
            try {
                Converter.Cleanup();
            } catch (const std::exception& e) {
                TLog::GetLogger().Error(QString::fromUtf8(e.what()));
            }
        }
    } guard{*this};
    // An item that fails before it starts counts no row of the item before it.
    FStatus.ConvertedRows = 0;
    FStatus.ErrorCount = 0;
    FStatus.UnmatchedRows = 0;
    FEndFailed = false;
    FStarted = false;
    Init();
    FStarted = true;
    StartConvert();
    FProcessedCount = 0;
    FStepName = QStringLiteral("HasNext");
    while (HasNext() && !ShouldStop()) {
        FStepName = QStringLiteral("ConvertOneRecord");
        ConvertOneRecord();
        FStepName = QStringLiteral("DoAfterConvertOneRecord");
        // Records reached minus failed ones, never below zero: index 10 with 3 errors gives 7.
        FStatus.ConvertedRows = std::max<std::int64_t>(GetRecordIndex() - FStatus.ErrorCount, 0);
        FStatus.Fire(FStatus.OnProgress);
        PublishCommitted(CommittedRowCount(FProcessedCount + 1));
        if (ProcessEvents) ProcessEvents();
        FStepName = QStringLiteral("Next");
        Next();
        ++FProcessedCount;
        FStepName = QStringLiteral("HasNext");
    }
    EndConvert();
    // After the writer finished, what it wrote is committed.
    PublishCommitted(FStatus.ConvertedRows);
}

void TIterativeConverter::StartConvert() {
    FEndFailed = false;
    FLoggedErrorCount = 0;
    CalcTotalRows();
    FStatus.Start();
}

void TIterativeConverter::EndConvert() {
    if (!FCancelled) FStatus.FixTotal();
    FStatus.Finish();
}

bool TIterativeConverter::ShouldStop() {
    if (FCancelled) return true;
    // With ErrorsToAllow 5 the run stops once the sixth error is counted.
    if (ErrorsToAllow > 0 && FStatus.ErrorCount > ErrorsToAllow) {
        FStatus.StopMessage = QStringLiteral("Maxinum error count (%1) exceeded. ").arg(ErrorsToAllow);
        TLog::GetLogger().Info(FStatus.StopMessage);
        FStatus.Fire(FStatus.OnStopMessage);
        return true;
    }
    return !IsCountUnknown() && FStatus.TotalRows < GetRecordIndex();
}
