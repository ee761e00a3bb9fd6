// Times the object tree of one side filling a schema of many tables (bench/object-tree.sh).
#include "db/UDBLogon.h"
#include "db/UDBObjectFactory.h"
#include "platform/UNameValueList.h"
#include "ui/common/UQtMessageNotifier.h"
#include "ui/main/UDBObjectView.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>
#include <cstdio>

// Takes one argument, the schema to open, and logs on from the PG* environment variables. Two
// figures are timed: handing the factory to the view, and showing the chosen schema.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s schema\n", argv[0]);
        return 2;
    }
    const QString schema = QString::fromLocal8Bit(argv[1]);
    TDBObjectFactory factory(QStringLiteral("Postgres"));
    TNameValueList params;
    params.SetValue(QStringLiteral("postgres_server"), qEnvironmentVariable("PGHOST"));
    params.SetValue(QStringLiteral("postgres_port"), qEnvironmentVariable("PGPORT"));
    params.SetValue(QStringLiteral("postgres_database"), qEnvironmentVariable("PGDATABASE"));
    params.SetValue(QStringLiteral("postgres_username"), qEnvironmentVariable("PGUSER"));
    params.SetValue(QStringLiteral("postgres_password"), qEnvironmentVariable("PGPASSWORD"));
    factory.GetLogon()->LogonFromParams(params);

    QTreeWidget tree;
    QLabel label;
    QComboBox schemas;
    QMenu popup;
    TQtMessageNotifier notifier;
    TDBObjectView view(tree, label, schemas, popup, notifier);
    tree.resize(300, 700);
    tree.show();
    QElapsedTimer timer;
    timer.start();
    // The timer restarts after SetFactory, so the figure printed as "first fill" covers only the
    // view taking the factory and filling its tree for the first time.
    view.SetFactory(factory);
    const qint64 logon = timer.restart();
    schemas.setCurrentText(schema);
    // Qt emits textActivated only when a user picks an entry, not on setCurrentText, so the signal
    // is sent by hand as if one had. processEvents lets the queued work run before the timer is
    // read.
    Q_EMIT schemas.textActivated(schema);
    QApplication::processEvents();
    const qint64 fill = timer.elapsed();
    // Requires the filled tree to have a first top-level item with at least one child; the printed
    // table count is the number of children under that first child.
    const int tables = tree.topLevelItem(0)->child(0)->childCount();
    std::printf("object tree: first fill %lld ms; schema %s with %d tables shown in %lld ms\n", logon,
                qPrintable(schema), tables, fill);
    return 0;
}
