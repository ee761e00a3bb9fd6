// A run of a session on a worker thread, as the window runs it, stopped from another thread
// while its statement waits for a lock that another session holds; and the session's own
// limits on such waits.

#include "SessionTestSupport.h"
#include "base/UConvertGlobalStore.h"
#include "base/UDBConvertGlobalStore.h"
#include "base/UDBGlobalStore.h"
#include "db/UDBLogon.h"
#include "db/UDBObjectFactory.h"
#include "dbaccess/UDBConnection.h"
#include "dbaccess/UDBQuery.h"
#include "engine/UDBConvertObjectFactory.h"
#include "engine/UGridDataConverter.h"
#include "platform/UNameValueList.h"
#include "session/UConvertSessionExecutor.h"
#include "session/UOutputer.h"

#include <QCoreApplication>
#include <QFile>
#include <chrono>
#include <future>
#include <thread>

namespace {

// The lines a run reports, kept in memory.
class TLinesOutputer : public TLogConvertOutputer {
public:
    TLinesOutputer() : TLogConvertOutputer(QString()) {}
    void OutputLine(const QString& text) override {
        std::lock_guard lock(FLock);
        FLines << text;
    }
    QStringList Lines() const {
        std::lock_guard lock(FLock);
        return FLines;
    }

private:
    mutable std::mutex FLock;
    QStringList FLines;
};

class ExecutorStop : public SessionTest {
protected:
    void SetUp() override {
        const auto pg = testsupport::TestPgServer();
        if (!pg) GTEST_SKIP() << "no test PostgreSQL (PGHOST/PGPORT unset); run under scripts/with-test-servers.sh";
        FServer = *pg;
        TNameValueList params;
        params.SetValue(QStringLiteral("postgres_server"), pg->Host);
        params.SetValue(QStringLiteral("postgres_port"), QString::number(pg->Port));
        params.SetValue(QStringLiteral("postgres_database"), pg->Database);
        params.SetValue(QStringLiteral("postgres_username"), pg->User);
        params.SetValue(QStringLiteral("postgres_password"), pg->Password);
        ASSERT_TRUE(FDb.GetLogon()->LogonFromParams(params));
        FConvert.SetConnection(&FDb.GetConnection());
        TDBGlobalStore::SourceFactory = TDBGlobalStore::DestFactory = &FDb;
        TDBConvertGlobalStore::SourceFactory = TDBConvertGlobalStore::DestFactory = &FConvert;
        for (const char* sql : {"drop schema if exists %1 cascade", "create schema %1",
                                "create table %1.src (id int, note text)",
                                "insert into %1.src select g, 'row ' || g from generate_series(1, 300) g",
                                "create table %1.dst (id int, note text)"})
            Sql(QString::fromLatin1(sql).arg(FSchema));
    }

    void TearDown() override {
        if (TDBConvertGlobalStore::SourceFactory) Sql(QStringLiteral("drop schema if exists %1 cascade").arg(FSchema));
        TDBGlobalStore::SourceFactory = TDBGlobalStore::DestFactory = nullptr;
        TDBConvertGlobalStore::SourceFactory = TDBConvertGlobalStore::DestFactory = nullptr;
        TConvertGlobalStore::ConvertTypeOptions = nullptr;
    }

    void Sql(const QString& sql) {
        TDBQuery query(FDb.GetConnection());
        query.SetParamCheck(false);
        query.SetSQL(sql);
        query.Execute();
    }

    QStringList Column(const QString& sql) {
        auto connection = Connect();
        TDBQuery query(*connection);
        query.SetSQL(sql);
        query.Open();
        QStringList values;
        for (; !query.Eof(); query.Next()) values << query.Value(0);
        return values;
    }

    std::unique_ptr<TDBConnection> Connect() {
        auto connection = CreateDBConnection(QStringLiteral("PostgreSQL"));
        connection->SetServer(FServer.Host);
        connection->SetPort(FServer.Port);
        connection->SetDatabase(FServer.Database);
        connection->SetUserName(FServer.User);
        connection->SetPassword(FServer.Password);
        connection->Open();
        return connection;
    }

    // Another session that locks the table until it rolls back.
    std::unique_ptr<TDBConnection> HoldLock(const QString& table) {
        auto holder = Connect();
        holder->StartTransaction();
        TDBQuery lock(*holder);
        lock.SetSQL(QStringLiteral("lock table %1.%2 in access exclusive mode").arg(FSchema, table));
        lock.Execute();
        return holder;
    }

    std::unique_ptr<TConvertSession> Session(const QStringList& extraKeys = {}) {
        const QString path = Path(QStringLiteral("wait.uld"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write((QStringLiteral("[Load]\nConvertType=TableToTable\nSourceType=Table\nDestType=Table\nSourceSchema=%1\n"
                                   "SourceTable=src\nDestSchema=%1\nDestTable=dst\nLoadType=0\n")
                        .arg(FSchema) +
                    extraKeys.join(u'\n') + u'\n')
                       .toUtf8());
        file.close();
        auto session = Load(path);
        TConvertGlobalStore::ConvertTypeOptions = &session->ConvertTypeOptions();
        return session;
    }

    // Runs the session on a worker thread as the window does; calls during(executor) once a
    // statement of the run waits for a lock. False when the run did not end by itself within
    // a bound that only a hang passes: the lock is then given up so that the worker ends.
    bool RunWaiting(TConvertSession& session, std::unique_ptr<TDBConnection>& holder, TLinesOutputer& outputer,
                    const std::function<void(TConvertSessionExecutor&)>& during) {
        TConvertSessionExecutor executor;
        executor.SetSession(&session);
        executor.SetOutputer(&outputer);
        std::packaged_task<bool()> run([&] { return executor.Execute(); });
        std::future<bool> done = run.get_future();
        std::thread worker(std::move(run));
        bool waited = false;
        for (int i = 0; i < 2400 && !waited; ++i) {
            waited = Column(QStringLiteral("select count(*) from pg_stat_activity where wait_event_type = 'Lock' and "
                                           "query like '%%1%'")
                                .arg(FSchema)) != QStringList{QStringLiteral("0")};
            if (!waited) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        EXPECT_TRUE(waited) << "the run never waited for the lock";
        if (during) during(executor);
        const bool ended = done.wait_for(std::chrono::seconds(120)) == std::future_status::ready;
        if (!ended) holder->Rollback();
        worker.join();
        FCommitted = executor.CommittedRows();
        return ended;
    }

    testsupport::PgServer FServer;
    // ctest runs the tests of this file side by side, each in its own process.
    const QString FSchema = QStringLiteral("stop_wait_%1").arg(QCoreApplication::applicationPid());
    TDBObjectFactory FDb{QStringLiteral("Postgres")};
    TDBConvertObjectFactory FConvert{QStringLiteral("Postgres")};
    std::int64_t FCommitted = -1;
};

// The window's Stop once took effect only when the lock was released: with a lock held for
// good, the run never ended. Now the waiting statement is cancelled shortly after the stop,
// whether it counts the source's rows (a lock on the source) or writes a batch (a lock on
// the destination).
TEST_F(ExecutorStop, AStopFromAnotherThreadEndsARunWaitingForALock) {
    for (const QString table : {"src", "dst"}) {
        SCOPED_TRACE(table.toStdString());
        auto session = Session();
        auto holder = HoldLock(table);
        TLinesOutputer outputer;
        ASSERT_TRUE(RunWaiting(*session, holder, outputer, [](TConvertSessionExecutor& executor) { executor.Stop(); }))
            << "the stopped run still waited for the lock:\n"
            << outputer.Lines().join(u'\n').toStdString();
        holder.reset();
        const QStringList lines = outputer.Lines();
        EXPECT_TRUE(lines.contains(QStringLiteral("Stopped"))) << lines.join(u'\n').toStdString();
        EXPECT_TRUE(lines.contains(QStringLiteral("Total Convert Records: 0"))) << lines.join(u'\n').toStdString();
        EXPECT_EQ(FCommitted, 0);
        EXPECT_EQ(Column(QStringLiteral("select count(*) from %1.dst").arg(FSchema)), QStringList{QStringLiteral("0")});
    }
}

// With the session's lock limit, a run that meets a lock held for good ends by itself: the
// batch that waited is rejected with the server's lock error, once, not row by row.
TEST_F(ExecutorStop, TheSessionsLockLimitEndsTheWaitWithoutAStop) {
    auto session = Session({QStringLiteral("LockTimeout=1")});
    auto holder = HoldLock(QStringLiteral("dst"));
    TLinesOutputer outputer;
    ASSERT_TRUE(RunWaiting(*session, holder, outputer, {})) << "the run waited past its lock limit:\n"
                                                            << outputer.Lines().join(u'\n').toStdString();
    holder.reset();
    const QString text = outputer.Lines().join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral("lock timeout"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Total Convert Records: 0"))) << text.toStdString();
    // The limit held for the run only: the shared connection waits without limit again.
    TDBQuery setting(FDb.GetConnection());
    setting.SetSQL(QStringLiteral("select current_setting('lock_timeout')"));
    setting.Open();
    EXPECT_EQ(setting.Value(0), QStringLiteral("0"));
}

}  // namespace
