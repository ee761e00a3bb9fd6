#pragma once

#include "platform/UObject.h"
#include "session/URunSummary.h"

#include <QStringList>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class TBatchOutputer;
class TConvertOutputer;
class TConvertSession;
class TDBConnection;
class TGridDataConverter;

// The item-table display of the window mode.
class TBatchOutputer {
public:
    virtual ~TBatchOutputer() = default;
    virtual void SetItemSource(const QString& text) = 0;
    virtual void SetItemResult(const QString& text) = 0;
    virtual void SetItemRows(std::int64_t rows) = 0;
    virtual void SetItemDest(const QString& text) = 0;
    virtual void ResetBatch() = 0;
    virtual void SetItemCount(int count) = 0;
    virtual void SetTotalRecords(std::int64_t total) = 0;
    virtual void ShowMessage(const QString& text) = 0;
};

// Runs a session item by item through the conversion loop and reports through an outputer.
// An item's failure never stops the run.
class TConvertSessionExecutor : public TObject {
public:
    TConvertSessionExecutor();
    ~TConvertSessionExecutor() override;

    void SetSession(TConvertSession* session);
    void SetOutputer(TConvertOutputer* outputer) { FOutputer = outputer; }
    void SetBatchOutputer(TBatchOutputer* outputer) { FBatchOutputer = outputer; }
    // Writes the "recent." template copy of the session before running (window mode).
    void SetWriteTemplate(bool write) { FWriteTemplate = write; }

    // False when the run itself failed (items failing are counted, not raised).
    bool Execute();
    // May be called from another thread while Execute runs: the item being converted ends
    // early and no further item starts, however early in the run it arrives. A run that has
    // not ended kCancelGrace after the stop is waiting in a call (a lock, a count, a fetch):
    // the statements running on its connections are cancelled then, and again after every
    // further kCancelGrace until the run ends.
    void Stop();
    static constexpr std::chrono::milliseconds kCancelGrace{1000};
    // Marks work on the run's connections that a stop may have to cancel, beyond Execute
    // (which marks its own): loading the session reads the tables' structures, and a lock
    // on one of them keeps the load waiting as well.
    class TWork {
    public:
        explicit TWork(TConvertSessionExecutor& executor) : FExecutor(executor) { FExecutor.BeginRun(); }
        ~TWork() { FExecutor.EndRun(); }
        TWork(const TWork&) = delete;
        TWork& operator=(const TWork&) = delete;

    private:
        TConvertSessionExecutor& FExecutor;
    };
    // The connections a run uses: a stop cancels their statements and the session's wait
    // limits apply to them. Without them, the run takes the source and destination
    // connections of the convert object factories.
    void SetConnections(std::vector<TDBConnection*> connections);
    // Forgets a stop that came after the last run ended; call before Execute, never during it.
    void ResetStop();

    // Rows known to be in the destination for good so far, over all items; may be read from
    // any thread while Execute runs.
    std::int64_t CommittedRows() const { return FCommitted; }
    // The 1-based number of the item being converted (0 before the first); any thread.
    int CurrentItem() const { return FCurrentItem; }
    int ItemCount() const { return FItemCount; }
    std::int64_t TotalRecords() const { return FTotal; }
    std::int64_t UnmatchedRows() const { return FUnmatched; }
    const QStringList& FailedItems() const { return FFailed; }
    // What failed after the items: the foreign keys the database refused. Execute then
    // returns false.
    const QStringList& FailedAfterItems() const { return FFailedAfterItems; }
    int FailedCount() const { return int(FFailed.size()); }
    // Each item the last Execute started, in order: what it read, wrote and rejected, and why
    // it failed.
    const std::vector<TItemSummary>& ItemSummaries() const { return FItemSummaries; }
    TGridDataConverter& Converter() const { return *FConverter; }

private:
    void ConvertItems();
    void Say(const QString& text);
    void ReportItemError(const QString& message, const QString& context);
    void ReportItemStatus(const QString& status);
    // Adds the summary of the item just ended; the status's counts count when it converted.
    void SummarizeItem(const QString& name, const QString& status, bool converted, const QString& error);
    void WriteTemplate();
    std::vector<TDBConnection*> RunConnections() const;
    void ApplyWaitLimits(bool on);
    void BeginRun();
    void EndRun();
    void CancelWhileRunning();

    TConvertSession* FSession = nullptr;
    TConvertOutputer* FOutputer = nullptr;
    TBatchOutputer* FBatchOutputer = nullptr;
    std::unique_ptr<TGridDataConverter> FConverter;
    std::atomic<int> FItemCount{0};
    std::int64_t FTotal = 0;
    // Rows of an Update whose key matched no destination row, over all items.
    std::int64_t FUnmatched = 0;
    QStringList FFailed;
    QStringList FFailedAfterItems;
    std::vector<TItemSummary> FItemSummaries;
    std::atomic<bool> FStopFlag{false};
    bool FWriteTemplate = false;
    std::vector<TDBConnection*> FConnections;
    bool FConnectionsGiven = false;
    std::atomic<std::int64_t> FCommitted{0};
    std::atomic<int> FCurrentItem{0};
    bool FWaitLimitsSet = false;
    // The run's state for a stop from another thread: whether Execute runs, which
    // connections it uses, and the thread that cancels their statements after a stop.
    std::mutex FRunLock;
    std::condition_variable FRunEnded;
    bool FRunning = false;
    int FRunDepth = 0;
    std::vector<TDBConnection*> FRunConnections;
    std::thread FCanceller;
};
