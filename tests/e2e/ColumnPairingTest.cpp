/*
 * End-to-end tests of how the program pairs source columns with destination columns when a session
 * stores no column map, and which destination columns it fills. Each test builds its own schema
 * through Sql, writes a session file from the logon sections plus [Load] lines, runs the program,
 * and reads the destination back through Column as pipe-joined text. The results are compared with
 * expected rows and with log text. Where several cases share one destination table, that table is
 * reset before each case so no rows carry over; each schema is dropped at the end.
 */
#include "E2ESupport.h"

#include <gtest/gtest.h>

// Which source column feeds which destination column when a session stores no column map,
// and which destination columns a statement names.

namespace {
// Builds a session file's text: the [SourceDB] and [TargetDB] sections from LogonSections, then a
// [Load] section with one key=value per line, ending in a newline.
QString Session(const e2e::Workspace& w, const QStringList& loadLines) {
    return w.LogonSections() + "[Load]\n" + loadLines.join('\n') + "\n";
}

// Builds each row as "id|first|last|city" by column name, so the check does not depend on the
// destination's physical column order; %1 takes the table name through QString::arg, and a NULL in
// any column turns the whole line into "<null>".
const QString kPeopleSql = "select id || '|' || first_name || '|' || last_name || '|' || city from %1 order by id";
}  // namespace

// Source and destination name the same columns in another order: every session kind puts
// each value into the column of its name, and Upsert finds its key in the key column.
TEST(ColumnPairing, ColumnsWithoutAStoredMapPairByName) {
    // Skips the test when no test PostgreSQL is available; otherwise w_pg holds the server and w
    // the workspace.
    E2E_WORKSPACE(w);
    // dst declares the same names as src in another order, and src2 uses a third order, so pairing
    // by position would put cities into last names; id is dst's primary key, which the Upsert case
    // uses as its key.
    w.Sql("drop schema if exists e2e_cp cascade; create schema e2e_cp;"
          "create table e2e_cp.src (id int primary key, first_name text, last_name text, city text);"
          "insert into e2e_cp.src values (1, 'Ada', 'Lovelace', 'London'), (2, 'Alan', 'Turing', 'Wilmslow');"
          "create table e2e_cp.src2 (city text, id int, last_name text, first_name text);"
          "insert into e2e_cp.src2 values ('Paris', 3, 'Curie', 'Marie');"
          "create table e2e_cp.dst (id int primary key, city text, last_name text, first_name text);");
    // The four lines that name the one source table and the destination, shared by the table and
    // upsert cases.
    const QStringList oneTable = {"SourceSchema=e2e_cp", "SourceTable=src", "DestSchema=e2e_cp", "DestTable=dst"};
    // Name labels failure output; File's extension goes with the session kind; Expected lists the
    // kPeopleSql lines ordered by id.
    struct TCase {
        const char* Name;
        const char* File;
        QStringList Lines;
        QStringList Expected;
    } cases[] = {
        {"table", "t.uld", QStringList{"ConvertType=TableToTable", "SourceType=Table", "DestType=Table", "LoadType=1"} + oneTable,
         {"1|Ada|Lovelace|London", "2|Alan|Turing|Wilmslow"}},
        {"upsert", "u.uld",
         QStringList{"ConvertType=TableToTable", "SourceType=Table", "DestType=Table", "LoadType=3", "UpdateKey=id"} + oneTable,
         {"1|Ada|Lovelace|London", "2|Alan|Turing|Wilmslow", "9|Old|Row|Nowhere"}},
        {"query", "q.ulq",
         {"ConvertType=QueryToTable", "SourceType=Query", "DestType=Table", "LoadType=1", "DestSchema=e2e_cp",
          "DestTable=dst", "Sql=select id, first_name, last_name, city from e2e_cp.src"},
         {"1|Ada|Lovelace|London", "2|Alan|Turing|Wilmslow"}},
        {"tables into one", "s.uls",
         {"ConvertType=TableSetToTable", "SourceType=TableSet", "DestType=Table", "SourceSchema=e2e_cp",
          "SelectedItems=src,src2", "DestSchema=e2e_cp", "DestTable=dst", "LoadType=1"},
         {"1|Ada|Lovelace|London", "2|Alan|Turing|Wilmslow", "3|Marie|Curie|Paris"}},
        {"tables into their own", "a.ula",
         {"ConvertType=TableSetToTableSet", "SourceType=TableSet", "DestType=TableSet", "SourceSchema=e2e_cp",
          "SelectedItems=src", "DestSchema=e2e_cp", "LoadType=Replace", "TableMaps=-1;src;dst"},
         {"1|Ada|Lovelace|London", "2|Alan|Turing|Wilmslow"}},
    };
    for (const TCase& c : cases) {
        // Every case starts from rows 1 and 9 with placeholder values. Only the upsert case keeps
        // row 9, as "9|Old|Row|Nowhere", because it overwrites row 1 by key and leaves unmatched
        // rows alone; the other cases expect only the source rows.
        w.Sql("truncate e2e_cp.dst; insert into e2e_cp.dst values (1, 'Rome', 'Old', 'Old'), (9, 'Nowhere', 'Row', 'Old')");
        w.Write(c.File, Session(w, c.Lines));
        // Run adds logfile= itself and returns the exit code, stderr and log text.
        const auto run = w.Run({"session=" + w.Path(c.File)});
        EXPECT_EQ(run.ExitCode, 0) << c.Name << "\n" << run.Log.toStdString();
        EXPECT_EQ(w.Column(kPeopleSql.arg("e2e_cp.dst")), c.Expected) << c.Name << "\n" << run.Log.toStdString();
        // A case that fell back to pairing by position would log a message containing "by
        // position", even if its values happened to land correctly.
        EXPECT_FALSE(run.Log.contains("by position")) << c.Name;
    }
    w.Sql("drop schema e2e_cp cascade");
}

// Position only where no name is shared and the counts agree (and the log says so); a source
// column without a destination column stops the run before any row, naming it. Names differing
// in case or in "." for "_" still pair.
TEST(ColumnPairing, PositionOnlyWithoutCommonNamesAndUnpairedColumnsStopTheRun) {
    E2E_WORKSPACE(w);
    // ab and xy share no name and have two columns each, so they can pair by position. nick has a
    // column that named lacks, which must stop the run. odd's quoted "Order.Id" and "NAME" differ
    // from plain's order_id and name only in case and in "." for "_".
    w.Sql("drop schema if exists e2e_cq cascade; create schema e2e_cq;"
          "create table e2e_cq.ab (a int, b text); insert into e2e_cq.ab values (1, 'one');"
          "create table e2e_cq.xy (x int, y text);"
          "create table e2e_cq.nick (id int, nick text); insert into e2e_cq.nick values (1, 'n');"
          "create table e2e_cq.named (id int, name text, extra text);"
          "create table e2e_cq.odd (\"Order.Id\" int, \"NAME\" text); insert into e2e_cq.odd values (7, 'seven');"
          "create table e2e_cq.plain (name text, order_id int);");
    // Check is a query whose first column is compared with Expected; an empty LogText means the
    // log is not searched.
    struct TCase {
        const char* Source;
        const char* Dest;
        int ExitCode;
        QString Check, LogText;
        QStringList Expected;
    } cases[] = {
        {"ab", "xy", 0, "select x || '|' || y from e2e_cq.xy",
         "No source column has the name of a column of e2e_cq.xy: the columns \"a\", \"b\" go into \"x\", \"y\" by position.",
         {"1|one"}},
        {"nick", "named", 1, "select count(*) from e2e_cq.named",
         "The source columns \"nick\" have no column of the same name in the destination table e2e_cq.named", {"0"}},
        {"odd", "plain", 0, "select order_id || '|' || name from e2e_cq.plain", "", {"7|seven"}},
    };
    for (const TCase& c : cases) {
        w.Write("p.uld", Session(w, {"ConvertType=TableToTable", "SourceType=Table", "DestType=Table", "SourceSchema=e2e_cq",
                                     QString("SourceTable=") + c.Source, "DestSchema=e2e_cq",
                                     QString("DestTable=") + c.Dest, "LoadType=0"}));
        const auto run = w.Run({"session=" + w.Path("p.uld")});
        // Only whether the exit code is zero is compared, so a case's 1 stands for any failure.
        EXPECT_EQ(run.ExitCode != 0, c.ExitCode != 0) << c.Source << "\n" << run.Log.toStdString();
        if (!c.LogText.isEmpty()) {
            EXPECT_TRUE(run.Log.contains(c.LogText)) << c.Source << "\n" << run.Log.toStdString();
        }
        // For nick, a count of 0 in named shows the run stopped before writing any row.
        EXPECT_EQ(w.Column(c.Check), c.Expected) << c.Source << "\n" << run.Log.toStdString();
    }
    w.Sql("drop schema e2e_cq cascade");
}

// Destination columns the database computes get no value; identity columns GENERATED ALWAYS
// keep the source's values; columns no source column feeds keep their defaults, and a NOT NULL
// one without a default stops the run before any row, naming it.
TEST(ColumnPairing, ComputedIdentityAndUnfedDestinationColumns) {
    E2E_WORKSPACE(w);
    // Each src row carries a computed doubled (5,10,20 and 6,20,40). gen has a GENERATED ALWAYS
    // identity id, a computed doubled, an unfed note and made with default 'auto'. strict has a
    // NOT NULL column, must, that src cannot feed.
    w.Sql("drop schema if exists e2e_cg cascade; create schema e2e_cg;"
          "create table e2e_cg.src (id int, amount int, doubled int generated always as (amount * 2) stored);"
          "insert into e2e_cg.src (id, amount) values (5, 10), (6, 20);"
          "create table e2e_cg.gen (id int generated always as identity, amount int,"
          " doubled int generated always as (amount * 2) stored, note text, made text default 'auto');"
          "create table e2e_cg.strict (id int, amount int, must text not null);");
    // Extra lines are appended to the session, here a stored column map (Columns,
    // SelectedColumnNames, DestFields).
    struct TCase {
        const char* Dest;
        QStringList Extra;
        int ExitCode;
        QString Check, LogText;
        QStringList Expected;
    } cases[] = {
        {"gen", {}, 0, "select id || '|' || amount || '|' || doubled || '|' || coalesce(note, '<null>') || '|' || made "
                        "from e2e_cg.gen order by id", "", {"5|10|20|<null>|auto", "6|20|40|<null>|auto"}},
        // A stored map that names fewer fields than the source's chosen columns leaves the rest unfed.
        {"gen", {"Columns=1|2", "SelectedColumnNames=id|amount", "DestFields=id;integer;;|amount;integer;;|note;text;;"},
         0, "select id || '|' || amount || '|' || coalesce(note, '<null>') from e2e_cg.gen order by id", "",
         {"5|10|<null>", "6|20|<null>"}},
        {"strict", {"Columns=1|2", "SelectedColumnNames=id|amount"}, 1, "select count(*) from e2e_cg.strict",
         "The columns \"must\" of e2e_cg.strict are NOT NULL without a default, and no source column feeds them", {"0"}},
    };
    for (const TCase& c : cases) {
        // Only gen is emptied; strict never receives a row, so its expected count of 0 holds
        // across cases.
        w.Sql("truncate e2e_cg.gen");
        w.Write("g.uld", Session(w, QStringList{"ConvertType=TableToTable", "SourceType=Table", "DestType=Table",
                                                "SourceSchema=e2e_cg", "SourceTable=src", "DestSchema=e2e_cg",
                                                QString("DestTable=") + c.Dest, "LoadType=0"} + c.Extra));
        const auto run = w.Run({"session=" + w.Path("g.uld")});
        EXPECT_EQ(run.ExitCode != 0, c.ExitCode != 0) << c.Dest << "\n" << run.Log.toStdString();
        if (!c.LogText.isEmpty()) {
            EXPECT_TRUE(run.Log.contains(c.LogText)) << c.Dest << "\n" << run.Log.toStdString();
        }
        // Traced for the first case: source id 5 is kept, doubled is recomputed as 10 * 2 = 20,
        // note stays NULL and made takes 'auto', giving "5|10|20|<null>|auto".
        EXPECT_EQ(w.Column(c.Check), c.Expected) << c.Dest << "\n" << run.Log.toStdString();
    }
    // Row by row (Upsert) as with COPY: the identity keeps the source's value.
    w.Sql("truncate e2e_cg.gen");
    w.Write("g.uld", Session(w, {"ConvertType=TableToTable", "SourceType=Table", "DestType=Table", "SourceSchema=e2e_cg",
                                 "SourceTable=src", "DestSchema=e2e_cg", "DestTable=gen", "LoadType=3", "UpdateKey=id"}));
    const auto upsert = w.Run({"session=" + w.Path("g.uld")});
    EXPECT_EQ(upsert.ExitCode, 0) << upsert.Log.toStdString();
    // "5|20" shows that id 5 came from the source rather than the identity sequence, and that
    // doubled was computed by the database.
    EXPECT_EQ(w.Column("select id || '|' || doubled from e2e_cg.gen order by id"), (QStringList{"5|20", "6|40"}));
    w.Sql("drop schema e2e_cg cascade");
}

// Two source columns whose names differ only in case each keep their own column and type, in
// an existing table (in another order), in one the run creates and row by row (Upsert).
TEST(ColumnPairing, NamesDifferingOnlyInCaseStayApart) {
    E2E_WORKSPACE(w);
    // abc, ABC and Abc differ only in case and have different types (timetz, bytea, text), so
    // swapping any two would either fail on the type or change the checked values; dst lists them
    // in another order.
    w.Sql("drop schema if exists e2e_cc cascade; create schema e2e_cc; create schema e2e_cc_new;"
          "create table e2e_cc.src (id int primary key, \"abc\" timetz, \"ABC\" bytea, \"Abc\" text);"
          "insert into e2e_cc.src select i, '12:00:00-15:59', '\\x2726'::bytea, 't' || i from generate_series(1, 300) i;"
          "create table e2e_cc.dst (\"Abc\" text, \"ABC\" bytea, id int primary key, \"abc\" timetz);");
    // count(distinct "abc") being 1 shows every row kept the same time; the bytea is compared as
    // its hex text; min("Abc") is 't1' under text ordering.
    const QString check = "select count(*) || '|' || count(distinct \"abc\") || '|' || min(\"abc\"::text) || '|' || "
                          "min(encode(\"ABC\", 'hex')) || '|' || min(\"Abc\") from %1";
    const QStringList expected = {"300|1|12:00:00-15:59|2726|t1"};
    struct TCase {
        const char* Name;
        const char* File;
        QStringList Lines;
        const char* Table;
    } cases[] = {
        {"existing", "e.ula",
         {"ConvertType=TableSetToTableSet", "SourceType=TableSet", "DestType=TableSet", "SourceSchema=e2e_cc",
          "SelectedItems=src", "DestSchema=e2e_cc", "LoadType=Replace", "TableMaps=-1;src;dst"},
         "e2e_cc.dst"},
        {"created", "c.ula",
         {"ConvertType=TableSetToTableSet", "SourceType=TableSet", "DestType=TableSet", "SourceSchema=e2e_cc",
          "SelectedItems=src", "DestSchema=e2e_cc_new", "LoadType=Append", "TableMaps=-1;src;To Be Created"},
         "e2e_cc_new.src"},
        {"upsert", "u.uld",
         {"ConvertType=TableToTable", "SourceType=Table", "DestType=Table", "SourceSchema=e2e_cc", "SourceTable=src",
          "DestSchema=e2e_cc", "DestTable=dst", "LoadType=3", "UpdateKey=id"},
         "e2e_cc.dst"},
    };
    for (const TCase& c : cases) {
        // Dropping e2e_cc_new.src makes the "created" case create the table again on every run.
        w.Sql("truncate e2e_cc.dst; drop table if exists e2e_cc_new.src");
        w.Write(c.File, Session(w, c.Lines));
        const auto run = w.Run({"session=" + w.Path(c.File)});
        EXPECT_EQ(run.ExitCode, 0) << c.Name << "\n" << run.Log.toStdString();
        EXPECT_EQ(w.Column(check.arg(c.Table)), expected) << c.Name << "\n" << run.Log.toStdString();
    }
    // Both schemas are dropped, including the one the "created" case wrote into.
    w.Sql("drop schema e2e_cc cascade; drop schema e2e_cc_new cascade");
}

