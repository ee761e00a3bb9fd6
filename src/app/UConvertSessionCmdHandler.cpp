#include "app/UConvertSessionCmdHandler.h"

#include "base/UConvertGlobalStore.h"
#include "base/ULog.h"
#include "engine/UGridDataConverter.h"
#include "platform/UStopSignals.h"
#include "session/UCmdLineConvertOutputer.h"
#include "session/UConvertSession.h"
#include "session/UConvertSessionExecutor.h"
#include "session/UConvertSessionObjectFactory.h"
#include "session/UConvertTypeOptions.h"
#include "session/URunSummary.h"
#include "session/USessionFileCheck.h"

#include <QFileInfo>
#include <algorithm>
#include <atomic>

void TConvertSessionCmdHandler::RunSession(const QString& sessionFile, const QString& logFile, bool progress,
                                           TSessionSummary& summary) {
    summary.File = sessionFile;
    // SIGTERM and SIGINT stop the run as the Stop button does, so the log says how it ended.
    TStopSignals signals;
    // A file that names no table (or no query) is refused here, naming the key, rather than
    // failing later on an empty name.
    const QString kind = FFactory.ConvertTypeOfExtension(u'.' + QFileInfo(sessionFile).suffix());
    summary.Kind = kind;
    try {
        TSessionFileCheck::CheckForRun(sessionFile, kind);
    } catch (const std::exception& e) {
        TLog::GetLogger(QStringLiteral("cmdline")).Error(QString::fromUtf8(e.what()));
        summary.Status = TRunStatus::BadInput;
        return;
    }
    TCmdLineConvertOutputer outputer(logFile, progress);
    TConvertSessionExecutor executor;
    executor.SetOutputer(&outputer);
    std::atomic<bool> stopped{false};
    auto stop = [&] {
        if (TStopSignals::Requested() && !stopped.exchange(true)) executor.Stop();
    };
    // The signal's own thread passes the stop on at once, so that a statement the run waits in
    // (also while the session loads) is cancelled; between records the loop asks as well.
    executor.Converter().ProcessEvents = stop;
    const QString sessionName = QFileInfo(sessionFile).fileName();
    TStopSignals::TActions signalActions(stop, [&] {
        QString where = sessionName;
        if (executor.ItemCount() > 0) where += QStringLiteral(", item %1 of %2").arg(executor.CurrentItem()).arg(executor.ItemCount());
        TLog::GetLogger(QStringLiteral("cmdline"))
            .Error(QStringLiteral("Ended by a second %1 in %2: %3 records committed so far.")
                       .arg(TStopSignals::SignalName(), where)
                       .arg(executor.CommittedRows()));
    });
    TConvertSessionExecutor::TWork work(executor);
    auto reportStop = [&] {
        if (!stopped) outputer.OutputLineAt(TLogLevel::Warn, QStringLiteral("Stopped"));
        summary.Status = TRunStatus::Stopped;
        TLog::GetLogger(QStringLiteral("cmdline"))
            .Error(QStringLiteral("Stopped by %1: %2 records converted, %3 of %4 items ended with errors.")
                       .arg(TStopSignals::SignalName())
                       .arg(executor.TotalRecords())
                       .arg(executor.FailedCount())
                       .arg(executor.ItemCount()));
    };
    std::unique_ptr<TConvertSession> session;
    try {
        session = FFactory.LoadSession(sessionFile);
    } catch (const std::exception& e) {
        // A load whose statement the stop cancelled ends as a stopped run, with its reason.
        if (!TStopSignals::Requested()) throw;
        TLog::GetLogger(QStringLiteral("cmdline")).Error(QString::fromUtf8(e.what()));
        reportStop();
        return;
    }
    outputer.ItemName = [&session] { return session->GetItemSourceName(); };
    TConvertGlobalStore::ConvertTypeOptions = &session->ConvertTypeOptions();
    struct ClearStore {
        ~ClearStore() { TConvertGlobalStore::ConvertTypeOptions = nullptr; }
    } clearStore;
    if (!session->ConvertTypeOptions().ConvertType.isEmpty()) summary.Kind = session->ConvertTypeOptions().ConvertType;
    executor.SetSession(session.get());
    const bool ran = !TStopSignals::Requested() && executor.Execute();
    summary.Items = executor.ItemSummaries();
    if (TStopSignals::Requested()) {
        reportStop();
        return;
    }
    if (!ran) summary.Status = TRunStatus::Failed;
    for (const TItemSummary& item : summary.Items) {
        if (item.Status == u"Failed") summary.Status = std::max(summary.Status, TRunStatus::Failed);
        if (item.Status == u"Partly") summary.Status = std::max(summary.Status, TRunStatus::Partly);
    }
}
