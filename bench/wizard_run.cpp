// Runs a PostgreSQL -> PostgreSQL session file through the conversion page's controller
// (offscreen), the way the wizard's Convert does: the run on its own thread, the page showing
// its progress. Prints the time of the run and the records converted. Logons from the PG*
// variables, the target in the database named second.
// Usage: wizard_run <session file> <target database>
#include "base/UConvertGlobalStore.h"
#include "base/UDBConvertGlobalStore.h"
#include "base/UDBGlobalStore.h"
#include "db/UDBLogon.h"
#include "db/UDBObjectFactory.h"
#include "engine/UDBConvertObjectFactory.h"
#include "platform/UNameValueList.h"
#include "session/UConvertSession.h"
#include "session/UConvertSessionExecutor.h"
#include "session/UDBToDBSessionObjectFactory.h"
#include "ui/common/UQtMessageNotifier.h"
#include "ui/wizard/UConvertExecuteUIPackage.h"
#include "ui/wizard/UConvertSessionExecuteController.h"
#include "ui/wizard/UOutputDlg.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <cstdio>

namespace {
// Builds logon parameters from the PG* variables, except that the database is the caller's.
// Returns the logon result, so source and target differ only in database.
bool LogOn(TDBObjectFactory& factory, const QString& database) {
    TNameValueList params;
    params.SetValue(QStringLiteral("postgres_server"), qEnvironmentVariable("PGHOST"));
    params.SetValue(QStringLiteral("postgres_port"), qEnvironmentVariable("PGPORT"));
    params.SetValue(QStringLiteral("postgres_database"), database);
    params.SetValue(QStringLiteral("postgres_username"), qEnvironmentVariable("PGUSER"));
    params.SetValue(QStringLiteral("postgres_password"), qEnvironmentVariable("PGPASSWORD"));
    return factory.GetLogon()->LogonFromParams(params);
}
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: wizard_run <session file> <target database>\n");
        return 2;
    }
    TDBObjectFactory source(QStringLiteral("Postgres"));
    TDBObjectFactory target(QStringLiteral("Postgres"));
    // The || stops at the first failure, so the target is not logged on when the source fails;
    // either failure ends the run with status 1.
    if (!LogOn(source, qEnvironmentVariable("PGDATABASE")) || !LogOn(target, QString::fromLocal8Bit(argv[2]))) return 1;
    TDBConvertObjectFactory sourceConvert(QStringLiteral("Postgres"));
    TDBConvertObjectFactory targetConvert(QStringLiteral("Postgres"));
    // Each conversion factory is bound to its own connection. The global stores keep source and
    // target apart, unlike the single-database benchmarks.
    sourceConvert.SetConnection(&source.GetConnection());
    targetConvert.SetConnection(&target.GetConnection());
    TDBGlobalStore::SourceFactory = &source;
    TDBGlobalStore::DestFactory = &target;
    TDBConvertGlobalStore::SourceFactory = &sourceConvert;
    TDBConvertGlobalStore::DestFactory = &targetConvert;
    TDBToDBSessionObjectFactory sessions;
    TConvertGlobalStore::SessionObjectFactory = &sessions;
    // The session file must load: the next line dereferences the returned pointer.
    std::unique_ptr<TConvertSession> session = sessions.LoadSession(QString::fromLocal8Bit(argv[1]));
    // The global points into the session, which owns the options; it is cleared at the end before
    // the session is destroyed on return.
    TConvertGlobalStore::ConvertTypeOptions = &session->ConvertTypeOptions();

    TQtMessageNotifier notifier;
    TWizardServices services(notifier);
    TOutputDlg page(services);
    page.show();
    TConvertExecuteUIPackage package;
    package.BindControls(page);
    TConvertSessionExecuteController controller;
    controller.SetSession(session.get());
    controller.AttachUIPackage(&package);

    QElapsedTimer timer;
    timer.start();
    // BeginRun and EndRun bracket the run on the page, and the measured time includes both.
    // RunConvert's result becomes the exit status.
    page.BeginRun();
    const bool ran = controller.RunConvert();
    page.EndRun();
    const qint64 ms = timer.elapsed();
    // The record count comes from the controller's executor, and the page's message label text is
    // printed after it.
    std::printf("%lld ms, %lld records, %s\n", static_cast<long long>(ms),
                static_cast<long long>(controller.Executor().TotalRecords()), qPrintable(page.MessageLabel().text()));
    // All process-wide pointers are cleared before the factories, session and page they point to
    // go out of scope.
    TConvertGlobalStore::ConvertTypeOptions = nullptr;
    TConvertGlobalStore::SessionObjectFactory = nullptr;
    TDBGlobalStore::SourceFactory = TDBGlobalStore::DestFactory = nullptr;
    TDBConvertGlobalStore::SourceFactory = TDBConvertGlobalStore::DestFactory = nullptr;
    return ran ? 0 : 1;
}
