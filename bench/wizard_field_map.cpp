// Times the column map of the target page filling a table of many columns
// (bench/wizard-field-map.sh): the rows from the source, the target fields, the automatic
// mapping, and the first paint of the grid.
#include "base/UConvertGlobalStore.h"
#include "base/UDBConvertGlobalStore.h"
#include "base/UDBGlobalStore.h"
#include "db/UDBLogon.h"
#include "db/UDBObjectFactory.h"
#include "db/UUniSqlExecutor.h"
#include "engine/UDBConvertObjectFactory.h"
#include "platform/UNameValueList.h"
#include "session/UConvertSession.h"
#include "session/UConvertTypeOptions.h"
#include "session/UDBToDBSessionObjectFactory.h"
#include "session/UDestSetOptions.h"
#include "session/USourceSetOptions.h"
#include "session/UTableDestOptions.h"
#include "session/UTableSourceOptions.h"
#include "ui/common/UQtMessageNotifier.h"
#include "ui/wizard/UFieldMapGridModel.h"
#include "ui/wizard/UFieldMapUIPackage.h"
#include "ui/wizard/UFieldMapView.h"
#include "ui/wizard/UMapFieldsDlg.h"
#include "ui/wizard/UTableFieldMapController.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

// The optional first argument is the number of columns, 500 by default. QString::toInt gives 0 for
// text that is not a number, which builds tables with no columns.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int columns = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 500;
    TDBObjectFactory db(QStringLiteral("Postgres"));
    TNameValueList params;
    params.SetValue(QStringLiteral("postgres_server"), qEnvironmentVariable("PGHOST"));
    params.SetValue(QStringLiteral("postgres_port"), qEnvironmentVariable("PGPORT"));
    params.SetValue(QStringLiteral("postgres_database"), qEnvironmentVariable("PGDATABASE"));
    params.SetValue(QStringLiteral("postgres_username"), qEnvironmentVariable("PGUSER"));
    params.SetValue(QStringLiteral("postgres_password"), qEnvironmentVariable("PGPASSWORD"));
    db.GetLogon()->LogonFromParams(params);
    TDBConvertObjectFactory convert(QStringLiteral("Postgres"));
    // The conversion factory reuses the object factory's connection through a pointer, so db must
    // outlive convert; both live until main returns.
    convert.SetConnection(&db.GetConnection());
    TDBToDBSessionObjectFactory sessions;
    // Source and destination point at the same factories, so both sides of the session work in one
    // database. These process-wide pointers are set back to null at the end, before the objects
    // they point to are destroyed.
    TDBGlobalStore::SourceFactory = TDBGlobalStore::DestFactory = &db;
    TDBConvertGlobalStore::SourceFactory = TDBConvertGlobalStore::DestFactory = &convert;
    TConvertGlobalStore::SessionObjectFactory = &sessions;

    // Source columns "Col.1" … and target fields col_1 … in reverse order, with a date every
    // tenth column: every row is found by the second name rule, and dates get a format.
    QStringList source, dest, values;
    // Worked example: for i = 10, date is true, so the source gets "Col.10" text and the target
    // gets col_10 date. The value is '03/11/2024', since 1 + 10 % 28 = 11, padded to two digits.
    // For i = 3 both sides are int and the value is 3. The day never goes above 28.
    for (int i = 1; i <= columns; ++i) {
        const bool date = i % 10 == 0;
        source << QStringLiteral("\"Col.%1\" %2").arg(i).arg(date ? "text" : "int");
        dest.prepend(QStringLiteral("col_%1 %2").arg(i).arg(date ? "date" : "int"));
        values << (date ? QStringLiteral("'03/%1/2024'").arg(1 + i % 28, 2, 10, QLatin1Char('0')) : QString::number(i));
    }
    TUniSqlExecutor sql(&db.GetConnection());
    // Dropping and recreating bench_map lets repeated runs start from an empty schema; cascade
    // removes tables left by an earlier run.
    sql.Execute(QStringLiteral("drop schema if exists bench_map cascade; create schema bench_map"));
    sql.Execute(QStringLiteral("create table bench_map.s (%1)").arg(source.join(u',')));
    sql.Execute(QStringLiteral("create table bench_map.d (%1)").arg(dest.join(u',')));
    // Ten identical rows go into the source table only; the target stays empty.
    for (int row = 0; row < 10; ++row)
        sql.Execute(QStringLiteral("insert into bench_map.s values (%1)").arg(values.join(u',')));

    // The dynamic_casts on references throw std::bad_cast if a TableToTable session holds other
    // option types for its source or target.
    auto session = sessions.NewSession(TConvertTypeOptions::FromConvertType(QStringLiteral("TableToTable")));
    auto& src = dynamic_cast<TTableSourceOptions&>(*session->SourceSetOptions().GetSourceOptions());
    auto& dst = dynamic_cast<TTableDestOptions&>(*session->DestSetOptions().GetDestOptions());
    src.SetSchema(QStringLiteral("bench_map"));
    src.SetTable(QStringLiteral("s"));
    // Each side gets AfterLoad only after its schema and table are set.
    src.AfterLoad();
    dst.SetSchema(QStringLiteral("bench_map"));
    dst.SetTable(QStringLiteral("d"));
    dst.AfterLoad();

    TQtMessageNotifier notifier;
    TWizardServices services(notifier);
    TMapFieldsDlg dialog(services);
    TFieldMapUIPackage package;
    package.BindControls(dialog);
    TTableFieldMapController controller;
    controller.SetOptions(&src);
    controller.SetDestOptions(&dst);
    controller.AttachUIPackage(&package);
    // The dialog is shown and pending events run before the timer starts, so building and first
    // showing the page stay out of the figures.
    dialog.show();
    QApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    // The timer restarts after each step, so every printed figure covers exactly one call: fill,
    // paint, save, then reading the map text.
    controller.DestChanged();
    const qint64 fill = timer.restart();
    // repaint paints at once rather than scheduling a paint; processEvents then flushes whatever
    // that queued.
    dialog.repaint();
    QApplication::processEvents();
    const qint64 paint = timer.restart();
    controller.SaveToOptions();
    const qint64 save = timer.restart();
    const QString text = controller.GetMapText();
    const qint64 asText = timer.elapsed();

    const TFieldMapGridModel& model = controller.FieldMapView()->Model();
    int mapped = 0, formats = 0;
    // A row counts as mapped when Target is zero or more, so a negative Target means no target
    // field. It counts as having a format when Format is not empty.
    for (int r = 0; r < model.rowCount(); ++r) {
        mapped += model.Row(r).Target >= 0;
        formats += !model.Row(r).Format.isEmpty();
    }
    std::printf("column map of %d columns: filled and mapped in %lld ms (%d mapped, %d with a format), painted in %lld ms, "
                "saved into the options in %lld ms, map text of %lld characters taken in %lld ms\n",
                int(model.rowCount()), fill, mapped, formats, paint, save, qint64(text.size()), asText);
    // Drops the benchmark schema and clears the global stores, so nothing is left pointing at the
    // stack objects destroyed on return.
    sql.Execute(QStringLiteral("drop schema bench_map cascade"));
    TDBGlobalStore::SourceFactory = TDBGlobalStore::DestFactory = nullptr;
    TDBConvertGlobalStore::SourceFactory = TDBConvertGlobalStore::DestFactory = nullptr;
    TConvertGlobalStore::SessionObjectFactory = nullptr;
    return 0;
}
