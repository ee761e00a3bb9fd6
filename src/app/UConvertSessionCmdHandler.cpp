#include "app/UConvertSessionCmdHandler.h"

#include "base/UConvertGlobalStore.h"
#include "base/ULog.h"
#include "engine/UGridDataConverter.h"
#include "platform/UStopSignals.h"
#include "session/UCmdLineConvertOutputer.h"
#include "session/UConvertSession.h"
#include "session/UConvertSessionExecutor.h"
#include "session/UConvertSessionObjectFactory.h"
#include "session/USessionFileCheck.h"

#include <QFileInfo>
#include <atomic>

bool TConvertSessionCmdHandler::RunSession(const QString& sessionFile, const QString& logFile) {
    // SIGTERM and SIGINT stop the run as the Stop button does, so the log says how it ended.
    TStopSignals signals;
    // A file that names no table (or no query) is refused here, naming the key, rather than
    // failing later on an empty name.
    TSessionFileCheck::CheckForRun(sessionFile,
                                   FFactory.ConvertTypeOfExtension(u'.' + QFileInfo(sessionFile).suffix()));
    TCmdLineConvertOutputer outputer(logFile);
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
        if (!stopped) outputer.OutputLine(QStringLiteral("Stopped"));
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
        return false;
    }
    TConvertGlobalStore::ConvertTypeOptions = &session->ConvertTypeOptions();
    struct ClearStore {
        ~ClearStore() { TConvertGlobalStore::ConvertTypeOptions = nullptr; }
    } clearStore;
    executor.SetSession(session.get());
    const bool ran = !TStopSignals::Requested() && executor.Execute();
    if (TStopSignals::Requested()) {
        reportStop();
        return false;
    }
    return ran && executor.FailedCount() == 0;
}
