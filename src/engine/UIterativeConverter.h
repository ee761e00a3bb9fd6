#pragma once

#include "engine/UConvertStatus.h"
#include "platform/UObject.h"

#include <QString>
#include <algorithm>
#include <atomic>
#include <cstdint>

// The record loop of a conversion: start, then one record at a time until the source ends,
// the user cancels or more errors happen than allowed, then end. Cleanup always runs.
class TIterativeConverter : public TObject {
public:
    // Runs Init, StartConvert, the loop and EndConvert; Cleanup runs once afterwards, also
    // when a step raised (the error then propagates).
    void Execute();
    // May be called from any thread, at any time of a run: a cancel that arrives while the
    // item is still being prepared ends it before its first record. It holds until
    // ResetCancel, so the owner of the run decides when a new run may start.
    void Cancel() { FCancelled = true; }
    void ResetCancel() { FCancelled = false; }
    bool Cancelled() const { return FCancelled; }

    TConvertStatus& Status() { return FStatus; }
    // Rows failed, or the item failed at its end (the writer could not finish, a last commit
    // or write failed): the item did not convert cleanly.
    bool ReportsErrors() const { return FEndFailed || FStatus.ErrorCount > 0; }
    const QString& StepName() const { return FStepName; }
    std::int64_t ProcessedCount() const { return FProcessedCount; }
    // The last Execute got its reader and writer ready and began on the rows.
    bool Started() const { return FStarted; }
    // 0 or less: no limit.
    std::int64_t ErrorsToAllow = 0;

    // Called after every record so the window mode stays live and a cancel can arrive.
    std::function<void()> ProcessEvents;
    // Where the loop keeps, for other threads to read, the rows known to be in the
    // destination for good: CommittedBase plus those of the item, updated after every
    // record (none when null).
    std::atomic<std::int64_t>* CommittedCounter = nullptr;
    std::int64_t CommittedBase = 0;

protected:
    virtual void Init() {}
    virtual void StartConvert();
    virtual void EndConvert();
    virtual void Cleanup() {}
    virtual bool HasNext() = 0;
    virtual void Next() = 0;
    virtual void ConvertOneRecord() = 0;
    virtual bool IsCountUnknown() const { return FStatus.TotalRows == -1; }
    virtual void CalcTotalRows() = 0;
    virtual std::int64_t GetRecordIndex() const = 0;
    // The rows of the item in the destination for good after handed records were given to
    // the writer; by default every one that did not fail.
    virtual std::int64_t CommittedRowCount(std::int64_t handed) const { return handed - FStatus.ErrorCount; }

    // Cancelled, too many errors (sets and reports the stop message) or past the last record.
    bool ShouldStop();
    void PublishCommitted(std::int64_t rows) {
        if (CommittedCounter) CommittedCounter->store(CommittedBase + std::max<std::int64_t>(rows, 0));
    }

    TConvertStatus FStatus;
    std::atomic<bool> FCancelled{false};
    bool FEndFailed = false;
    bool FStarted = false;
    std::int64_t FLoggedErrorCount = 0;
    std::int64_t FProcessedCount = 0;
    QString FStepName;
};
