#include "app/UConvertSessionCmdHandler.h"

#include "base/UConvertGlobalStore.h"
#include "session/UCmdLineConvertOutputer.h"
#include "session/UConvertSession.h"
#include "session/UConvertSessionExecutor.h"
#include "session/UConvertSessionObjectFactory.h"

bool TConvertSessionCmdHandler::RunSession(const QString& sessionFile, const QString& logFile) {
    std::unique_ptr<TConvertSession> session = FFactory.LoadSession(sessionFile);
    TCmdLineConvertOutputer outputer(logFile);
    TConvertSessionExecutor executor;
    TConvertGlobalStore::ConvertTypeOptions = &session->ConvertTypeOptions();
    struct ClearStore {
        ~ClearStore() { TConvertGlobalStore::ConvertTypeOptions = nullptr; }
    } clearStore;
    executor.SetSession(session.get());
    executor.SetOutputer(&outputer);
    const bool ran = executor.Execute();
    return ran && executor.FailedCount() == 0;
}
