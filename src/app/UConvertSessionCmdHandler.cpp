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
    std::unique_ptr<TConvertSession> session = FFactory.LoadSession(sessionFile);
    TCmdLineConvertOutputer outputer(logFile);
    TConvertSessionExecutor executor;
    TConvertGlobalStore::ConvertTypeOptions = &session->ConvertTypeOptions();
    struct ClearStore {
        ~ClearStore() { TConvertGlobalStore::ConvertTypeOptions = nullptr; }
    } clearStore;
    executor.SetSession(session.get());
    executor.SetOutputer(&outputer);
    std::atomic<bool> stopped{false};
    auto stop = [&] {
        if (TStopSignals::Requested() && !stopped.exchange(true)) executor.Stop();
    };
    // The signal's own thread passes the stop on at once, so that a statement the run waits in
    // is cancelled; between records the loop asks as well.
    executor.Converter().ProcessEvents = stop;
    const QString sessionName = QFileInfo(sessionFile).fileName();
    TStopSignals::TActions signalActions(stop, [&] {
        TLog::GetLogger(QStringLiteral("cmdline"))
            .Error(QStringLiteral("Ended by a second %1 in %2, item %3 of %4: %5 records committed so far.")
                       .arg(TStopSignals::SignalName(), sessionName)
                       .arg(executor.CurrentItem())
                       .arg(executor.ItemCount())
                       .arg(executor.CommittedRows()));
    });
    const bool ran = !TStopSignals::Requested() && executor.Execute();
    if (TStopSignals::Requested()) {
        if (!stopped) outputer.OutputLine(QStringLiteral("Stopped"));
        TLog::GetLogger(QStringLiteral("cmdline"))
            .Error(QStringLiteral("Stopped by %1: %2 records converted, %3 of %4 items ended with errors.")
                       .arg(TStopSignals::SignalName())
                       .arg(executor.TotalRecords())
                       .arg(executor.FailedCount())
                       .arg(executor.ItemCount()));
        return false;
    }
    return ran && executor.FailedCount() == 0;
}
