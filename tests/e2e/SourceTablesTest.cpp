// Which source tables a set session reads, and how: partitioned tables, tables that inherit
// from others, views and materialized views.
#include "E2ESupport.h"

#include "db/UDBDictionary.h"
#include "db/UDBLogon.h"
#include "db/UDBObjectFactory.h"

#include <gtest/gtest.h>

namespace {
QString Session(const e2e::Workspace& w, const QStringList& loadLines) {
    return w.LogonSections() + "[Load]\n" + loadLines.join('\n') + "\n";
}

// A schema per test: test programs run side by side on one server.
QString TestSchema(const char* prefix) {
    return QString::fromUtf8(prefix) +
           QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()).toLower().left(40);
}

// What the wizards offer as the tables of a schema: the source dictionary's list.
QStringList ListedTables(const testsupport::PgServer& pg, const QString& schema) {
    TDBObjectFactory factory("Postgres");
    factory.GetLogon()->LogonFromParams(TNameValueList({"server=" + pg.Host, "port=" + QString::number(pg.Port),
                                                        "database=" + pg.Database, "username=" + pg.User,
                                                        "password=" + pg.Password}));
    return factory.GetDictionary()->GetTableNames(schema);
}

// Payments partitioned by year, the current year again by kind, with default partitions on
// both levels: 12 rows, 3 in each leaf partition.
void Payments(const e2e::Workspace& w, const QString& schema) {
    w.Sql(QString("drop schema if exists %1 cascade; create schema %1;"
                  "create table %1.pay (id int, at date, kind int, amount numeric(8,2), primary key (id, at, kind)) "
                  "partition by range (at);"
                  "create table %1.pay_2023 partition of %1.pay for values from ('2023-01-01') to ('2024-01-01');"
                  "create table %1.pay_2024 partition of %1.pay for values from ('2024-01-01') to ('2025-01-01') "
                  "partition by list (kind);"
                  "create table %1.pay_2024_one partition of %1.pay_2024 for values in (1);"
                  "create table %1.pay_2024_rest partition of %1.pay_2024 default;"
                  "create table %1.pay_rest partition of %1.pay default;"
                  "insert into %1.pay select g, date '2023-06-01', 1, g from generate_series(1, 3) g;"
                  "insert into %1.pay select g, date '2024-06-01', 1, g from generate_series(4, 6) g;"
                  "insert into %1.pay select g, date '2024-06-01', 2, g from generate_series(7, 9) g;"
                  "insert into %1.pay select g, date '2030-06-01', 1, g from generate_series(10, 12) g;"
                  "create table %1.other (id int);"
                  "insert into %1.other values (1);")
              .arg(schema));
}
}  // namespace

// Choosing every table the wizard lists copies each payment once, into one table; the
// partitions are not tables of the destination.
TEST(SourceTables, APartitionedTableIsCopiedOnceIntoOneTable) {
    E2E_WORKSPACE(w);
    const QString src = TestSchema("e2e_part_"), dst = src + "_d";
    Payments(w, src);
    w.Sql(QString("drop schema if exists %1 cascade; create schema %1;").arg(dst));
    const QStringList tables = ListedTables(*w_pg, src);
    ASSERT_EQ(tables, (QStringList{"other", "pay"}));
    QStringList maps;
    for (const QString& table : tables) maps << "-1;" + table + ";To Be Created";
    w.Write("a.ula", Session(w, {"ConvertType=TableSetToTableSet", "SourceType=TableSet", "DestType=TableSet",
                                 "SourceSchema=" + src, "SelectedItems=" + tables.join(','), "DestSchema=" + dst,
                                 "LoadType=Append", "TableMaps=" + maps.join('|')}));
    const auto run = w.Run({"session=" + w.Path("a.ula")});
    EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains("\tTotal Convert Records: 13")) << run.Log.toStdString();
    EXPECT_EQ(w.Column("select count(*) || '/' || count(distinct id) from " + dst + ".pay"), QStringList{"12/12"});
    EXPECT_EQ(w.Column("select c.relname || ':' || c.relkind::text from pg_class c join pg_namespace n on n.oid = "
                       "c.relnamespace where n.nspname = '" + dst + "' and c.relkind in ('r', 'p') order by 1"),
              (QStringList{"other:r", "pay:r"}));
    w.Sql(QString("drop schema %1 cascade; drop schema %2 cascade").arg(src, dst));
}

// A session written by hand (or saved before partitions were hidden) that names a partitioned
// table and one of its partitions, at any level, would copy the partition's rows twice: the
// run is refused before any table is made or row is written, naming both.
TEST(SourceTables, ASessionNamingAPartitionedTableAndItsPartitionIsRefused) {
    E2E_WORKSPACE(w);
    const QString src = TestSchema("e2e_part_"), dst = src + "_d";
    Payments(w, src);
    w.Sql(QString("drop schema if exists %1 cascade; create schema %1; create table %1.pay (id int, at date, kind "
                  "int, amount numeric(8,2));")
              .arg(dst));
    struct Case { QString file, parent, partition; } cases[] = {
        {"a.ula", "pay", "pay_2024_one"}, {"b.ula", "pay", "pay_2024"}, {"c.ula", "pay_2024", "pay_2024_rest"},
        {"d.uls", "pay", "pay_rest"}};
    for (const auto& c : cases) {
        const QStringList items{c.partition, "other", c.parent};
        QStringList lines{"SourceSchema=" + src, "SelectedItems=" + items.join(','), "DestSchema=" + dst};
        if (c.file.endsWith(".ula"))
            lines << "ConvertType=TableSetToTableSet" << "SourceType=TableSet" << "DestType=TableSet"
                  << "LoadType=Append"
                  << "TableMaps=-1;" + c.partition + ";To Be Created|-1;other;To Be Created|-1;" + c.parent + ";pay";
        else
            lines << "ConvertType=TableSetToTable" << "SourceType=TableSet" << "DestType=Table" << "DestTable=pay"
                  << "LoadType=0";
        w.Write(c.file, Session(w, lines));
        const auto run = w.Run({"session=" + w.Path(c.file)});
        EXPECT_NE(run.ExitCode, 0) << c.file.toStdString() << "\n" << run.Log.toStdString();
        EXPECT_TRUE(run.Log.contains(QString("The session reads both the partitioned table \"%1\".\"%2\" and its "
                                             "partition \"%1\".\"%3\"")
                                         .arg(src, c.parent, c.partition)))
            << run.Log.toStdString();
        EXPECT_FALSE(run.Log.contains("\tStart Convert")) << run.Log.toStdString();
        EXPECT_EQ(w.Column("select count(*) from " + dst + ".pay"), QStringList{"0"}) << c.file.toStdString();
        EXPECT_EQ(w.Column("select count(*) from pg_tables where schemaname = '" + dst + "'"), QStringList{"1"})
            << "no table made: " << c.file.toStdString();
    }
    // A partition alone is a table like any other.
    w.Write("e.ula", Session(w, {"ConvertType=TableSetToTableSet", "SourceType=TableSet", "DestType=TableSet",
                                 "SourceSchema=" + src, "SelectedItems=pay_2024_one", "DestSchema=" + dst,
                                 "LoadType=Append", "TableMaps=-1;pay_2024_one;pay"}));
    const auto run = w.Run({"session=" + w.Path("e.ula")});
    EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString();
    EXPECT_EQ(w.Column("select string_agg(id::text, ',' order by id) from " + dst + ".pay"), QStringList{"4,5,6"});
    w.Sql(QString("drop schema %1 cascade; drop schema %2 cascade").arg(src, dst));
}

// A table that inherits from another is a table of its own, but a SELECT of the parent also
// returns its rows. Each row is copied once, with the table that stores it when the run reads
// that table, and with the nearest table above it that the run reads otherwise.
TEST(SourceTables, TablesThatInheritAreCopiedWithoutTheirRowsTwice) {
    E2E_WORKSPACE(w);
    const QString src = TestSchema("e2e_inh_"), dst = src + "_d";
    w.Sql(QString("drop schema if exists %1 cascade; create schema %1;"
                  "create table %1.animal (id int, name text);"
                  "create table %1.dog (bark text) inherits (%1.animal);"
                  "create table %1.puppy (toy text) inherits (%1.dog);"
                  "insert into %1.animal values (1, 'cat');"
                  "insert into %1.dog values (2, 'rex', 'woof');"
                  "insert into %1.puppy values (3, 'bit', 'yip', 'ball');")
              .arg(src));
    const auto ids = [&](const QString& table) {
        return w.Column("select coalesce(string_agg(id::text, ',' order by id), '-') from " + dst + "." + table).first();
    };
    struct Case { QStringList items; QStringList expected; } cases[] = {
        {{"animal", "dog", "puppy"}, {"1", "2", "3"}},
        {{"puppy", "animal"}, {"3", "1,2"}},  // dog's rows come with animal
        {{"animal"}, {"1,2,3"}},              // a plain SELECT of the parent
        {{"dog", "puppy"}, {"2", "3"}},
        {{"animal", "dog"}, {"1", "2,3"}},    // puppy's rows come with dog only
    };
    for (const auto& c : cases) {
        w.Sql(QString("drop schema if exists %1 cascade; create schema %1;").arg(dst));
        QStringList maps;
        for (const QString& item : c.items) maps << "-1;" + item + ";To Be Created";
        w.Write("a.ula", Session(w, {"ConvertType=TableSetToTableSet", "SourceType=TableSet", "DestType=TableSet",
                                     "SourceSchema=" + src, "SelectedItems=" + c.items.join(','),
                                     "DestSchema=" + dst, "LoadType=Append", "TableMaps=" + maps.join('|')}));
        const auto run = w.Run({"session=" + w.Path("a.ula")});
        EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString();
        QStringList got;
        for (const QString& item : c.items) got << ids(item);
        EXPECT_EQ(got, c.expected) << c.items.join(',').toStdString();
    }
    // Several tables into one: each row once.
    w.Sql(QString("drop schema if exists %1 cascade; create schema %1; create table %1.all_animals (id int, name "
                  "text);")
              .arg(dst));
    w.Write("s.uls", Session(w, {"ConvertType=TableSetToTable", "SourceType=TableSet", "DestType=Table",
                                 "SourceSchema=" + src, "SelectedItems=animal,dog", "DestSchema=" + dst,
                                 "DestTable=all_animals", "LoadType=0", "MapColumns=0",
                                 "SelectedColumnNames=id|name", "Columns=1|2"}));
    const auto run = w.Run({"session=" + w.Path("s.uls")});
    EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString();
    EXPECT_EQ(ids("all_animals"), "1,2,3");
    w.Sql(QString("drop schema %1 cascade; drop schema %2 cascade").arg(src, dst));
}

// Materialized views are offered with the views and copy as tables, as views do.
TEST(SourceTables, AMaterializedViewCopiesAsATable) {
    E2E_WORKSPACE(w);
    const QString src = TestSchema("e2e_mv_"), dst = src + "_d";
    w.Sql(QString("drop schema if exists %1 cascade; create schema %1; drop schema if exists %2 cascade; "
                  "create schema %2;"
                  "create table %1.pay (id int, amount numeric(8,2));"
                  "insert into %1.pay select g, g * 1.5 from generate_series(1, 4) g;"
                  "create materialized view %1.pay_mv as select id, amount * 2 as twice from %1.pay;"
                  "create view %1.pay_v as select id from %1.pay where id > 2;")
              .arg(src, dst));
    TDBObjectFactory factory("Postgres");
    const auto& pg = *w_pg;
    factory.GetLogon()->LogonFromParams(TNameValueList({"server=" + pg.Host, "port=" + QString::number(pg.Port),
                                                        "database=" + pg.Database, "username=" + pg.User,
                                                        "password=" + pg.Password}));
    ASSERT_EQ(factory.GetDictionary()->GetViewNames(src), (QStringList{"pay_mv", "pay_v"}));
    w.Write("a.ula", Session(w, {"ConvertType=TableSetToTableSet", "SourceType=TableSet", "DestType=TableSet",
                                 "SourceSchema=" + src, "ShowViews=1", "SelectedItems=pay_mv,pay_v",
                                 "DestSchema=" + dst, "LoadType=Append",
                                 "TableMaps=-1;pay_mv;To Be Created|-1;pay_v;To Be Created"}));
    const auto run = w.Run({"session=" + w.Path("a.ula")});
    EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString();
    EXPECT_EQ(w.Column("select id || ':' || twice from " + dst + ".pay_mv order by id"),
              (QStringList{"1:3.00", "2:6.00", "3:9.00", "4:12.00"}));
    EXPECT_EQ(w.Column("select id from " + dst + ".pay_v order by id"), (QStringList{"3", "4"}));
    w.Sql(QString("drop schema %1 cascade; drop schema %2 cascade").arg(src, dst));
}
