// Opens "select * from <table>" in an SQL window (offscreen) the way the "Run" command does,
// and prints the time until the grid shows its first rows, the rows the grid holds, and the
// process's peak memory. Connection from the PG* variables. Usage: sql_window <table> [scrolls]
// where scrolls is how many further steps of rows to read as a user scrolling down would.
#include "db/UDBLogon.h"
#include "db/UDBObjectFactory.h"
#include "platform/UNameValueList.h"
#include "ui/common/UQtMessageNotifier.h"
#include "ui/tools/USqlForm.h"
#include "ui/tools/USqlResultModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

namespace {
long PeakKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: sql_window <table> [scrolls]\n");
        return 2;
    }
    const QString table = QString::fromLocal8Bit(argv[1]);
    const int scrolls = argc > 2 ? std::atoi(argv[2]) : 0;
    TDBObjectFactory factory(QStringLiteral("Postgres"));
    TNameValueList params;
    params.SetValue(QStringLiteral("postgres_server"), qEnvironmentVariable("PGHOST"));
    params.SetValue(QStringLiteral("postgres_port"), qEnvironmentVariable("PGPORT"));
    params.SetValue(QStringLiteral("postgres_database"), qEnvironmentVariable("PGDATABASE"));
    params.SetValue(QStringLiteral("postgres_username"), qEnvironmentVariable("PGUSER"));
    params.SetValue(QStringLiteral("postgres_password"), qEnvironmentVariable("PGPASSWORD"));
    if (!factory.GetLogon()->LogonFromParams(params)) return 1;
    TQtMessageNotifier notifier;
    TSqlForm form(notifier);
    form.SetFactory(factory);
    const long before = PeakKilobytes();
    form.SetSqlText(QStringLiteral("select * from ") + table);
    QElapsedTimer timer;
    timer.start();
    form.RunSql();
    const qint64 firstRows = timer.elapsed();
    if (!form.GridShown()) {
        std::fprintf(stderr, "%s\n", qPrintable(form.InfoText()));
        return 1;
    }
    timer.restart();
    for (int i = 0; i < scrolls && form.Model().canFetchMore(); ++i) form.Model().fetchMore();
    const qint64 scrolled = timer.elapsed();
    std::printf("%s: first rows after %lld ms (%s), %d rows held after %d more steps in %lld ms, peak memory %ld KB "
                "(%ld KB before the run)\n",
                qPrintable(table), static_cast<long long>(firstRows), qPrintable(form.StatusText()),
                form.Model().rowCount(), scrolls, static_cast<long long>(scrolled), PeakKilobytes(), before);
    return 0;
}
