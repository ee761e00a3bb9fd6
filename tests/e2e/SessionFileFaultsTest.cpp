#include "E2ESupport.h"

#include <gtest/gtest.h>

// Session files that say less, or more, than they seem to: each is refused or warned of
// before any row, with the key or the column named.

namespace {
QString Session(const e2e::Workspace& w, const QStringList& loadLines) {
    return w.LogonSections() + "[Load]\n" + loadLines.join('\n') + "\n";
}
}  // namespace

TEST(SessionFileFaults, EmptyLoadTypesDuplicateKeysAndMissingMappedColumns) {
    E2E_WORKSPACE(w);
    w.Sql("drop schema if exists e2e_sf cascade; create schema e2e_sf; drop schema if exists e2e_sf_dst cascade;"
          "create schema e2e_sf_dst;"
          "create table e2e_sf.src (id int, name text); insert into e2e_sf.src values (1, 'one');"
          "create table e2e_sf.dst (id int, name text);");
    const QStringList table = {"ConvertType=TableToTable", "SourceType=Table", "DestType=Table", "SourceSchema=e2e_sf",
                               "SourceTable=src", "DestSchema=e2e_sf", "DestTable=dst"};

    // An empty load type once inserted rows as Append.
    w.Write("empty.uld", Session(w, table + QStringList{"LoadType="}));
    auto run = w.Run({"session=" + w.Path("empty.uld")});
    EXPECT_NE(run.ExitCode, 0) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains("The load type is empty: use 0 (Append), 1 (Replace), 2 (Update), 3 (Upsert) or 4 "
                                 "(Struct Only).")) << run.Log.toStdString();
    EXPECT_EQ(w.Column("select count(*) from e2e_sf.dst"), QStringList{"0"});

    // The first of two same keys counts, and the log says so.
    w.Write("twice.uld", Session(w, table + QStringList{"LoadType=0", "loadtype=1"}));
    run = w.Run({"session=" + w.Path("twice.uld")});
    EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains("The session file " + w.Path("twice.uld") +
                                 " holds the key \"loadtype\" more than once in section [Load]: the first value is used."))
        << run.Log.toStdString();
    EXPECT_EQ(w.Column("select count(*) from e2e_sf.dst"), QStringList{"1"});

    // A column map naming a column the source lacks creates no table for it.
    w.Write("a.ula", Session(w, {"ConvertType=TableSetToTableSet", "SourceType=TableSet", "DestType=TableSet",
                                 "SourceSchema=e2e_sf", "SelectedItems=src", "DestSchema=e2e_sf_dst", "LoadType=Append",
                                 "TableMaps=-1;src;To Be Created", "FieldsMaps=src=-1;id;id;;0|-1;gone;name;;0"}));
    run = w.Run({"session=" + w.Path("a.ula")});
    EXPECT_NE(run.ExitCode, 0) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains("The source column \"gone\" chosen for this session is no longer in the source"))
        << run.Log.toStdString();
    EXPECT_EQ(w.Column("select count(*) from information_schema.tables where table_schema = 'e2e_sf_dst'"),
              QStringList{"0"});
    w.Sql("drop schema e2e_sf cascade; drop schema e2e_sf_dst cascade");
}
