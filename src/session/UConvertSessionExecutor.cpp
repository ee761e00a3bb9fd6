/*
 * Runs a conversion session item by item and keeps a second thread able to stop it. Execute marks
 * the run, applies the session's wait limits, prepares the session, then ConvertItems configures,
 * converts and summarizes each item before finishing the run and printing totals. Counters the
 * caller may read are atomics fed by the loop and by the converter. Stop sets a flag the loop and
 * the converter check. If the run has not ended within kCancelGrace, a canceller thread cancels
 * statements on the run's connections until EndRun, or the destructor, clears FRunning and joins
 * it.
 */
#include "session/UConvertSessionExecutor.h"

#include "base/UDBConvertGlobalStore.h"
#include "base/ULog.h"
#include "dbaccess/UDBConnection.h"
#include "engine/UBadFileCreator.h"
#include "engine/UDBConvertObjectFactory.h"
#include "engine/UGridDataConverter.h"
#include "platform/UException.h"
#include "session/UConvertItem.h"
#include "session/UConvertMiscOptions.h"
#include "session/UConvertSession.h"
#include "session/UConvertSessionObjectFactory.h"
#include "session/UConvertTypeOptions.h"
#include "session/UDestSetOptions.h"
#include "session/UOutputer.h"
#include "session/USessionTemplateWriter.h"
#include "session/USourceOptions.h"
#include "session/USourceSetOptions.h"
#include "session/UTableDestOptions.h"

#include <QFile>
#include <algorithm>

TConvertSessionExecutor::TConvertSessionExecutor() : FConverter(std::make_unique<TGridDataConverter>()) {
    // The converter writes its committed count straight into FCommitted, so CommittedRows shows
    // live progress to other threads without asking the converter.
    FConverter->CommittedCounter = &FCommitted;
}

TConvertSessionExecutor::~TConvertSessionExecutor() {
    // The canceller is moved out under the lock and joined after releasing it, because a waking
    // canceller needs FRunLock; joining while holding it would deadlock.
    std::thread canceller;
    {
        std::lock_guard lock(FRunLock);
        FRunning = false;
        canceller = std::move(FCanceller);
    }
    FRunEnded.notify_all();
    if (canceller.joinable()) canceller.join();
}

void TConvertSessionExecutor::SetConnections(std::vector<TDBConnection*> connections) {
    FConnections = std::move(connections);
    FConnectionsGiven = true;
}

std::vector<TDBConnection*> TConvertSessionExecutor::RunConnections() const {
    std::vector<TDBConnection*> connections;
    if (FConnectionsGiven) {
        connections = FConnections;
    } else {
        for (TDBConvertObjectFactory* factory : {TDBConvertGlobalStore::SourceFactory, TDBConvertGlobalStore::DestFactory})
            if (factory && factory->Connection()) connections.push_back(factory->Connection());
    }
    // Nulls are dropped, then the list is sorted and deduplicated. A connection that serves as
    // both source and destination is therefore limited and cancelled once: {A, B, A} becomes {A,
    // B}.
    std::erase(connections, nullptr);
    std::sort(connections.begin(), connections.end());
    connections.erase(std::unique(connections.begin(), connections.end()), connections.end());
    return connections;
}

void TConvertSessionExecutor::BeginRun() {
    std::lock_guard lock(FRunLock);
    // Runs nest through a depth count, so a TWork around loading plus Execute form one run. Only
    // the outermost begin marks the run and takes the connection snapshot the canceller uses.
    if (FRunDepth++ > 0) return;
    FRunning = true;
    FRunConnections = RunConnections();
}

void TConvertSessionExecutor::EndRun() {
    std::thread canceller;
    {
        std::lock_guard lock(FRunLock);
        // An EndRun with no matching BeginRun (depth 0) is ignored. Only the call that brings the
        // depth back to 0 ends the run and joins the canceller.
        if (FRunDepth == 0 || --FRunDepth > 0) return;
        FRunning = false;
        canceller = std::move(FCanceller);
    }
    FRunEnded.notify_all();
    if (canceller.joinable()) canceller.join();
}

// A stop ends the run at its next record; only a run that does not get there is cancelled.
void TConvertSessionExecutor::CancelWhileRunning() {
    std::unique_lock lock(FRunLock);
    while (FRunning) {
        // The predicate wait returns true as soon as the run ends, which ends the loop. On timeout
        // every snapshot connection is cancelled, then the loop waits another grace period.
        // wait_for releases the lock while waiting, so EndRun can take it.
        if (FRunEnded.wait_for(lock, kCancelGrace, [this] { return !FRunning; })) break;
        TLog::GetLogger().Debug(QStringLiteral("Stop: the run still waits, its statements are cancelled."));
        for (TDBConnection* connection : FRunConnections) connection->Cancel();
    }
}

// The session's limits hold while it runs; the connections are shared with the windows, which
// get theirs back afterwards.
void TConvertSessionExecutor::ApplyWaitLimits(bool on) {
    const TConvertMiscOptions& misc = FSession->MiscOptions();
    // With neither limit positive nothing is set, and FWaitLimitsSet stays false, so the later
    // reset is skipped too.
    if (on && misc.StatementTimeout <= 0 && misc.LockTimeout <= 0) return;
    if (!on && !FWaitLimitsSet) return;
    FWaitLimitsSet = on;
    for (TDBConnection* connection : RunConnections()) {
        if (!connection->Connected()) continue;
        if (on) {
            connection->SetWaitLimits(misc.StatementTimeout, misc.LockTimeout);
        } else {
            // A failed reset is only logged. This runs from the RunEnd guard's destructor, where a
            // thrown exception would terminate the program.
            try {
                connection->SetWaitLimits(0, 0);
            } catch (const std::exception& e) {
                TLog::GetLogger().Debug(QStringLiteral("Wait limits not reset: ") + QString::fromUtf8(e.what()));
            }
        }
    }
}

void TConvertSessionExecutor::SetSession(TConvertSession* session) {
    FSession = session;
    // A null session clears the converter's item as well; Execute still needs a session set.
    FConverter->SetConvertItem(session ? &session->ConvertItem() : nullptr);
}

bool TConvertSessionExecutor::Execute() {
    // The template copy is written before the run is marked, and its failure is only logged.
    if (FWriteTemplate) WriteTemplate();
    bool result = false;
    // Counters are reset before BeginRun, so a thread that polls as soon as the run is marked sees
    // zero rather than the previous run's values.
    FCommitted = 0;
    FCurrentItem = 0;
    BeginRun();
    struct RunEnd {
        TConvertSessionExecutor& Executor;
        // Runs on every exit, including exceptions. EndRun joins the canceller before the
        // connections get their limits back.
        ~RunEnd() {
            Executor.EndRun();
            Executor.ApplyWaitLimits(false);
        }
    } runEnd{*this};
    try {
        ApplyWaitLimits(true);
        FItemCount = FSession->GetItemCount();
        if (FBatchOutputer) {
            FBatchOutputer->ResetBatch();
            FBatchOutputer->SetItemCount(FItemCount.load());
        }
        if (FOutputer) {
            FOutputer->SetStatus(&FConverter->Status());
            FOutputer->HookStatus();
        }
        FSession->PrepareRun();
        ConvertItems();
        // Items that fail are reported but leave the result true. Only a thrown error, or messages
        // from FinishRun, make it false.
        result = FFailedAfterItems.isEmpty();
    } catch (const std::exception& e) {
        const QString message = QString::fromUtf8(e.what());
        if (FOutputer) FOutputer->OutputLineAt(TLogLevel::Error, message);
        TLog::GetLogger().Error(QStringLiteral("In TConvertSessionExecutor.Execute, ") + message);
    }
    return result;
}

void TConvertSessionExecutor::ConvertItems() {
    const QString noun = TConvertSessionObjectFactory::PluralNoun(FSession->ConvertTypeOptions().SourceType);
    FTotal = 0;
    FUnmatched = 0;
    FFailed.clear();
    FFailedAfterItems.clear();
    FItemSummaries.clear();
    QStringList succeeded;
    // Items whose rows were being converted: an item that failed before its reader and writer
    // were ready (it could not be set up, say after the source connection was lost) never ran.
    int converted = 0;
    Say(QStringLiteral("Start Convert"));
    // The stop flag is checked before each item, so after a stop no new item starts.
    for (int i = 0; i < FItemCount && !FStopFlag; ++i) {
        FCurrentItem = i + 1;
        // The converter adds its own committed rows to this base. After items wrote 100 and 50
        // rows, the third starts at 150.
        FConverter->CommittedBase = FTotal;
        QString itemName;
        try {
            FSession->ConfigItem(i);
            if (auto* source = FSession->SourceSetOptions().GetSourceOptions()) itemName = source->DescribeSource();
        } catch (const std::exception& e) {
            ReportItemError(QString::fromUtf8(e.what()), QStringLiteral("ConvertSession.ConfigOne(%1)").arg(i));
            // When configuring fails before the source can describe itself, the item is named by
            // its 0-based index.
            if (itemName.isEmpty()) itemName = QStringLiteral("Item on index: %1").arg(i);
            FFailed << itemName;
            SummarizeItem(itemName, QStringLiteral("Failed"), false, QString::fromUtf8(e.what()));
            continue;
        }
        // Neither converting nor writing structure means the item is skipped. It is still counted
        // as converted and succeeded, with its status rows zeroed so the previous item's counts
        // are not added again.
        const bool converts = FSession->IsItemToConvert() || FSession->WritesStructureOnly();
        if (converts) {
            try {
                FConverter->Execute();
                ++converted;
            } catch (const std::exception& e) {
                // An item that failed before the converter started is not counted as converted.
                // The step name, when set, is logged as the likelier reason instead of the
                // message.
                if (FConverter->Started()) ++converted;
                const QString message = QString::fromUtf8(e.what());
                const QString reason = FConverter->StepName().isEmpty() ? message : FConverter->StepName();
                TLog::GetLogger().Debug(QStringLiteral("MaybeExceptReason: %1 , DataIndex: %2. ")
                                            .arg(reason)
                                            .arg(FConverter->ProcessedCount()));
                ReportItemError(message, QStringLiteral("GridDataConverter.Execute"));
                // Rows written before the item failed are in the destination: they count.
                FTotal += FConverter->Status().ConvertedRows;
                FCommitted = FTotal;
                FFailed << itemName;
                SummarizeItem(itemName, QStringLiteral("Failed"), FConverter->Started(), message);
                continue;
            }
        } else {
            ++converted;
            FConverter->Status().ConvertedRows = 0;
            FConverter->Status().ErrorCount = 0;
        }
        try {
            // A failure here is only logged; the item keeps the result of its conversion.
            FSession->AfterConvertItem(i);
        } catch (const std::exception& e) {
            TLog::GetLogger().Debug(QStringLiteral("ConvertSession.AfterConvertOne(%1): ").arg(i) +
                                    QString::fromUtf8(e.what()));
        }
        FTotal += FConverter->Status().ConvertedRows;
        FCommitted = FTotal;
        if (converts) FUnmatched += FConverter->Status().UnmatchedRows;
        // Rows rejected, or the writer could not finish (a last commit or write failed).
        const bool partly = converts && FConverter->ReportsErrors();
        (partly ? FFailed : succeeded) << itemName;
        ReportItemStatus(partly ? QStringLiteral("Partly") : QStringLiteral("Success"));
        // Stopped takes precedence over Partly in the summary, while the Failed/Succeeded lists
        // depend only on ReportsErrors.
        const QString summaryStatus = FConverter->Cancelled() ? QStringLiteral("Stopped")
                                      : partly                 ? QStringLiteral("Partly")
                                                               : QStringLiteral("Success");
        SummarizeItem(itemName, summaryStatus, converts, {});
    }
    // Once every item is in: a stopped run has not loaded them all.
    if (!FStopFlag) {
        // FinishRun runs only for a run that was not stopped. Its exception becomes a message, so
        // Execute still returns false.
        try {
            FFailedAfterItems = FSession->FinishRun();
        } catch (const std::exception& e) {
            FFailedAfterItems << QString::fromUtf8(e.what());
            TLog::GetLogger().Error(QStringLiteral("In ConvertSession.FinishRun, ") + FFailedAfterItems.last());
        }
        for (const QString& message : FFailedAfterItems) Say(message);
    }
    // A stop during this run is forgotten here, so it cannot affect the next run.
    ResetStop();
    Say(QStringLiteral("Total Convert Records: ") + QString::number(FTotal));
    if (FUnmatched > 0) Say(QString::number(FUnmatched) + QStringLiteral(" rows matched no key"));
    Say(QStringLiteral("End Convert"));
    // Per-run counts are printed only for runs of more than one item.
    if (FItemCount > 1) {
        Say(QStringLiteral("Total %1 %2").arg(FItemCount.load()).arg(noun));
        Say(QStringLiteral("Converted %1 %2").arg(converted).arg(noun));
        Say(QStringLiteral("Succeeded %1 %2").arg(succeeded.size()).arg(noun));
        Say(QStringLiteral("Failed (partly) %1 %2").arg(FFailed.size()).arg(noun));
        if (!FFailed.isEmpty()) {
            Say(QStringLiteral("Failed (partly) ") + noun + u':');
            for (const QString& name : FFailed) Say(name);
        }
    }
    if (FBatchOutputer) FBatchOutputer->SetTotalRecords(FTotal);
    FSession->SourceSetOptions().AfterRun(succeeded);
}

void TConvertSessionExecutor::SummarizeItem(const QString& name, const QString& status, bool converted,
                                            const QString& error) {
    TItemSummary item;
    item.Source = name;
    item.Status = status;
    // The session may not even know its item when it failed to configure it.
    try {
        // Example: schema "dbo" and destination "T" give "dbo.T". An empty destination keeps the
        // schema off.
        item.Destination = FSession->GetItemDestName();
        if (TDestOptions* dest = FSession->DestSetOptions().GetDestOptions()) {
            if (!dest->GetItemDestSchema().isEmpty() && !item.Destination.isEmpty())
                item.Destination = dest->GetItemDestSchema() + u'.' + item.Destination;
            if (auto* table = dynamic_cast<TTableDestOptions*>(dest)) item.LoadType = table->GetLoadType();
        }
    } catch (const std::exception& e) {
        TLog::GetLogger().Debug(QStringLiteral("Item summary: ") + QString::fromUtf8(e.what()));
    }
    if (!error.isEmpty()) item.Errors << error;
    if (converted) {
        const TConvertStatus& s = FConverter->Status();
        item.RowsRead = FConverter->ProcessedCount();
        item.RowsWritten = s.ConvertedRows;
        item.RowsRejected = s.ErrorCount;
        // Clamped at zero. Read 100, written 90, rejected 4 gives 6 not written.
        item.RowsNotWritten = std::max<std::int64_t>(item.RowsRead - item.RowsWritten - item.RowsRejected, 0);
        if (s.ErrorCount > 0 && !s.LastError.isEmpty()) item.Errors << s.LastError;
        if (!s.StopMessage.isEmpty()) item.Errors << s.StopMessage.trimmed();
        const QString badFile = FSession->ConvertItem().BadFileCreator().FileName();
        // The rejected-rows file is named only when rows were rejected and the file is actually on
        // disk.
        if (s.ErrorCount > 0 && QFile::exists(badFile)) item.RejectedRowsFile = badFile;
    }
    FItemSummaries.push_back(std::move(item));
}

void TConvertSessionExecutor::Say(const QString& text) {
    if (FOutputer) FOutputer->OutputLine(text);
    TLog::GetLogger().Debug(text);
}

void TConvertSessionExecutor::ReportItemError(const QString& message, const QString& context) {
    if (FOutputer) {
        FOutputer->OutputLineAt(TLogLevel::Error, QStringLiteral("Convert Failed"));
        FOutputer->OutputLineAt(TLogLevel::Error,
                                QStringLiteral("ConvertSessionExecutor.Convert ") + context + QStringLiteral(" Exception"));
        FOutputer->OutputLineAt(TLogLevel::Error, message);
        // For this exact trimmed message an extra hint line is printed.
        if (message.trimmed() == u"I/O error 32")
            FOutputer->OutputLine(QStringLiteral("Please close data file if it is opened in other application."));
    }
    ReportItemStatus(QStringLiteral("Failed"));
    TLog::GetLogger().Error(QStringLiteral("In ") + context + QStringLiteral(", ") + message);
}

void TConvertSessionExecutor::ReportItemStatus(const QString& status) {
    if (!FBatchOutputer) return;
    FBatchOutputer->SetItemSource(FSession->GetItemSourceName());
    FBatchOutputer->SetItemResult(status);
    // A failed item shows no row count in the batch table.
    if (status != u"Failed") FBatchOutputer->SetItemRows(FConverter->Status().ConvertedRows);
    FBatchOutputer->SetItemDest(FSession->GetItemDestName());
}

void TConvertSessionExecutor::Stop() {
    FStopFlag = true;
    FConverter->Cancel();
    if (FOutputer) FOutputer->OutputLineAt(TLogLevel::Warn, QStringLiteral("Stopped"));
    std::lock_guard lock(FRunLock);
    // A stop outside a run only sets the flag. While running, at most one canceller thread is
    // started; EndRun or the destructor joins it.
    if (FRunning && !FCanceller.joinable()) FCanceller = std::thread(&TConvertSessionExecutor::CancelWhileRunning, this);
}

void TConvertSessionExecutor::ResetStop() {
    FStopFlag = false;
    FConverter->ResetCancel();
}

void TConvertSessionExecutor::WriteTemplate() {
    try {
        TSessionTemplateWriter::Write(*FSession);
    } catch (const std::exception& e) {
        TLog::GetLogger().Debug(QStringLiteral("Cannot dump session file: ") + QString::fromUtf8(e.what()));
    }
}
