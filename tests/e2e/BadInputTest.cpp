#include "E2ESupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

// Hostile values, broken session files and bad settings, run through the real program.

namespace {
QStringList LogonParams(const testsupport::PgServer& pg, const QString& port = {}) {
    return {"postgres_server=" + pg.Host, "postgres_port=" + (port.isEmpty() ? QString::number(pg.Port) : port),
            "postgres_database=" + pg.Database, "postgres_username=" + pg.User, "postgres_password=" + pg.Password};
}

QString Session(const e2e::Workspace& w, const QStringList& loadLines) {
    return w.LogonSections() + "[Load]\n" + loadLines.join('\n') + "\n";
}
}  // namespace

// With standard_conforming_strings off on both sides (here through PGOPTIONS, which both
// connections read), a value whose quotes were only doubled ended its literal and ran as SQL.
TEST(BadInput, AHostileValueIsCopiedExactlyWithStandardConformingStringsOff) {
    E2E_WORKSPACE(w);
    const QString hostile = "\\', $q$INJECTED:$q$ || current_user) --";
    w.Sql("drop schema if exists e2e_scs cascade; create schema e2e_scs;"
          "create table e2e_scs.src (id int, a text, b text); create table e2e_scs.dst (id int, a text, b text);");
    w.Sql("insert into e2e_scs.src values (1, E'" + QString(hostile).replace("\\", "\\\\").replace("'", "''") +
          "', 'plain'), (2, E'c:\\\\temp\\\\', null)");
    w.Write("scs.uld", Session(w, {"ConvertType=TableToTable", "SourceType=Table", "DestType=Table", "SourceSchema=e2e_scs",
                                   "SourceTable=src", "DestSchema=e2e_scs", "DestTable=dst", "LoadType=0"}));
    qputenv("PGOPTIONS", "-c standard_conforming_strings=off");
    const auto run = w.Run({"session=" + w.Path("scs.uld")});
    qunsetenv("PGOPTIONS");
    EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString();
    EXPECT_EQ(w.Column("select id || '|' || a || '|' || coalesce(b, '<null>') from e2e_scs.dst order by id"),
              (QStringList{"1|" + hostile + "|plain", "2|c:\\temp\\|<null>"}));
    w.Sql("drop schema e2e_scs cascade");
}

// SkipRows and LoadRows that are no whole number from 0, or a skip past the last row, once
// converted the wrong rows and ended 0.
TEST(BadInput, LimitedReadsConvertTheAskedRowsOrStopNamingTheProblem) {
    E2E_WORKSPACE(w);
    w.Sql("drop schema if exists e2e_part cascade; create schema e2e_part;"
          "create table e2e_part.src (id int); insert into e2e_part.src select generate_series(1, 10);"
          "create table e2e_part.dst (id int);");
    struct Case {
        const char* Skip;
        const char* Load;
        const char* Message;  // in the log when the item stops; empty when it converts
        const char* Rows;     // min-max of the converted ids, or "none"
    } cases[] = {
        {"10", "5", "Error: Skip rows (10) >= Total rows (10)", "none"},
        {"2", "-1", "The session key LoadRows must be a whole number from 0", "none"},
        {"99999999999999999999", "3", "The session key SkipRows must be a whole number from 0", "none"},
        {"0", "abc", "The session key LoadRows must be a whole number from 0", "none"},
        {"5", "0", "", "none"},
        {"3", "4", "", "4-7"},
        {"8", "5", "", "9-10"},
    };
    for (const Case& c : cases) {
        w.Sql("delete from e2e_part.dst");
        w.Write("part.uld", Session(w, {"ConvertType=TableToTable", "SourceType=Table", "DestType=Table",
                                        "SourceSchema=e2e_part", "SourceTable=src", "DestSchema=e2e_part",
                                        "DestTable=dst", "LoadType=0", "LoadRowsType=Part",
                                        QStringLiteral("SkipRows=") + c.Skip, QStringLiteral("LoadRows=") + c.Load}));
        const auto run = w.Run({"session=" + w.Path("part.uld")});
        const std::string trace = std::string(c.Skip) + "/" + c.Load + "\n" + run.Log.toStdString();
        if (*c.Message) {
            EXPECT_NE(run.ExitCode, 0) << trace;
            EXPECT_TRUE(run.Log.contains(QString::fromLatin1(c.Message))) << trace;
        } else {
            EXPECT_EQ(run.ExitCode, 0) << trace;
        }
        EXPECT_EQ(w.Column("select coalesce(min(id) || '-' || max(id), 'none') from e2e_part.dst"),
                  QStringList{QString::fromLatin1(c.Rows)})
            << trace;
    }
    w.Sql("drop schema e2e_part cascade");
}

// A port that is no number once quietly meant 5432; an out-of-range ReadBuffer went unsaid.
TEST(BadInput, NumbersInSettingsAreCheckedAndSaid) {
    E2E_WORKSPACE(w);
    const auto& pg = *w_pg;
    w.Write("script.sql", "select 1;\n");
    auto run = w.Run(LogonParams(pg, "abc") + QStringList{"source_sql=" + w.Path("script.sql")});
    EXPECT_NE(run.ExitCode, 0);
    EXPECT_TRUE(run.Log.contains("[error]\tThe port \"abc\" is not a number from 1 to 65535.")) << run.Log.toStdString();
    EXPECT_FALSE(run.Log.contains("start execute sql.")) << run.Log.toStdString();

    w.Write("data/Tarnlight/config.ini", "[Destination]\nDBType=Postgres\n[DBRead]\nReadBuffer=0\n");
    run = w.Run(LogonParams(pg) + QStringList{"source_sql=" + w.Path("script.sql")});
    EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains("[warn]\tconfig.ini: [DBRead] ReadBuffer=0 is not a number from 1 to 65535; 50 is used."))
        << run.Log.toStdString();
}

// Broken session files once gave messages about something else ("zero-length delimited
// identifier", a class not found, "not exists." for a folder), hung on a FIFO, took a minute
// on a huge file, or ended 0 with nothing logged for an empty session=.
TEST(BadInput, BrokenSessionFilesAreRefusedSayingWhatIsWrong) {
    E2E_WORKSPACE(w);
    const auto& pg = *w_pg;
    QDir().mkpath(w.Path("folder.uld"));
    ASSERT_EQ(mkfifo(w.Path("fifo.uld").toLocal8Bit().constData(), 0600), 0);
    {
        QFile huge(w.Path("huge.uld"));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        huge.write(Session(w, {"ConvertType=TableToTable"}).toUtf8());
        ASSERT_TRUE(huge.resize(50 * 1024 * 1024));
    }
    w.Write("empty.uld", "");
    w.Write("nodest.uld", Session(w, {"ConvertType=TableToTable", "SourceType=Table", "DestType=Table",
                                      "SourceSchema=public", "SourceTable=t"}));
    struct Case {
        QStringList Args;
        QString Message;
    } cases[] = {
        {LogonParams(pg) + QStringList{"session="}, "[error]\tThe parameter session names no file."},
        {{"session="}, "[error]\tThe parameter session names no file."},
        {{"session=" + w.Path("folder.uld")}, "[error]\tsession file: " + w.Path("folder.uld") + " is a folder, not a file."},
        {{"session=" + w.Path("fifo.uld")}, "[error]\tsession file: " + w.Path("fifo.uld") + " is not a regular file."},
        {{"session=" + w.Path("huge.uld")}, "[error]\tsession file: " + w.Path("huge.uld") + " is 52428800 bytes"},
        {LogonParams(pg) + QStringList{"session=" + w.Path("empty.uld")}, "has no [Load] section"},
        {{"session=" + w.Path("nodest.uld")}, "names no destination table: the key DestTable is missing or empty."},
    };
    for (const Case& c : cases) {
        const auto run = w.Run(c.Args);
        EXPECT_NE(run.ExitCode, 0) << c.Message.toStdString();
        EXPECT_TRUE(run.Log.contains(c.Message)) << c.Message.toStdString() << "\n" << run.Log.toStdString();
    }
}
