// Every value arrives as it left: one column per PostgreSQL type the type map handles, filled
// with the values that are easiest to change without a word (NaN, infinities, BC and pre-1900
// dates, time zones, 24:00, every byte, control characters, the words null and nan, '&, ''
// against NULL, minus zero), copied PostgreSQL -> PostgreSQL by every session kind, into existing tables
// and into tables the run creates, with the source and destination sessions in different
// time zones. Source and destination are compared value by value. The same values then go into
// an Oracle load script, checked against Oracle's and SQL*Plus's documented rules.
#include "E2ESupport.h"

#include "db/UCryptUtil.h"
#include "support/OracleRules.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

struct TColumn {
    const char* Name;
    const char* Type;
};

const TColumn kColumns[] = {
    {"c_smallint", "smallint"},
    {"c_int", "integer"},
    {"c_bigint", "bigint"},
    {"c_numeric", "numeric"},
    {"c_numeric_ps", "numeric(12,4)"},
    {"c_real", "real"},
    {"c_double", "double precision"},
    {"c_money", "money"},
    {"c_bool", "boolean"},
    {"c_char", "char(5)"},
    {"c_varchar", "varchar(60)"},
    {"c_text", "text"},
    {"c_name", "name"},
    {"c_onechar", "\"char\""},
    {"c_bytea", "bytea"},
    {"c_date", "date"},
    {"c_ts", "timestamp"},
    {"c_tstz", "timestamptz"},
    {"c_time", "time"},
    {"c_timetz", "timetz"},
    {"c_interval", "interval"},
    {"c_uuid", "uuid"},
    {"c_json", "json"},
    {"c_jsonb", "jsonb"},
    {"c_xml", "xml"},
    {"c_inet", "inet"},
    {"c_cidr", "cidr"},
    {"c_intarr", "integer[]"},
    {"c_textarr", "text[]"},
    {"c_enum", "fid_mood"},
    {"c_comp", "fid_pair"},
    {"c_bit", "bit(8)"},
    {"c_varbit", "bit varying"},
    {"c_oid", "oid"},
};

QString ColumnList() {
    QStringList names;
    for (const TColumn& c : kColumns) names << c.Name;
    return names.join(", ");
}

QString CreateTable(const QString& table, bool withBinary = true) {
    QStringList columns{"id integer primary key"};
    for (const TColumn& c : kColumns)
        if (withBinary || QLatin1String(c.Type) != QLatin1String("bytea")) columns << QString("%1 %2").arg(c.Name, c.Type);
    return QString("create table %1 (%2);").arg(table, columns.join(", "));
}

// Rows of awkward values, one statement per row so a reader can see which row holds what.
QStringList SourceRows() {
    const QString all = ColumnList();
    QStringList rows;
    rows << QString("insert into fid_src.vals (id, %1) values (1, -32768, -2147483648, -9223372036854775808,"
                    " 123456789012345678901234567890.123456789, 12345678.1234, 3.4028235e38, 1.7976931348623157e308,"
                    " 1234.56, true, 'ab', 'null', 'null', 'null', 'a', '\\x00'::bytea, '1899-12-31',"
                    " '1899-12-31 00:00:00', '2024-03-10 01:59:59.999999-05', '24:00:00', '24:00:00+00',"
                    " '1 year 2 mons 3 days 04:05:06.789', 'a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11',"
                    " '{\"k\": \"null\", \"ü\": \"日本\"}', '{\"a\": [1, 2.50, null]}', '<a>1</a>', '192.168.0.1/24',"
                    " '10.0.0.0/8', '{1,NULL,3}', '{\"a,b\",NULL,\"\"}', 'happy', '(1,\"x y\")', B'10101010',"
                    " B'1', 4294967295)")
                .arg(all);
    rows << QString("insert into fid_src.vals (id, %1) values (2, 32767, 2147483647, 9223372036854775807, 'NaN',"
                    " -0.0001, 'NaN', 'NaN', -92233720368547758.08, false, 'NULL', 'NULL', 'NULL', 'NULL', '\\',"
                    " (select string_agg(set_byte('\\x00'::bytea, 0, g), ''::bytea order by g)"
                    " from generate_series(0, 255) g), '1900-01-01', '1900-01-01 00:00:00',"
                    " '1900-01-01 00:00:00+00', '00:00:00', '13:45:00.123456-05:30', '-178000000 years',"
                    " '00000000-0000-0000-0000-000000000000', '\"null\"', 'null', '<x/>', '::1', '2001:db8::/32',"
                    " '{}', '{}', 'sad', '(,)', B'00000000', B'', 0)")
                .arg(all);
    rows << QString("insert into fid_src.vals (id, %1) values (3, 0, 0, 0, -0.000000000000000000000000000001, 0,"
                    " 'Infinity', 'Infinity', 0, null, 'nan', 'nan', 'nan', 'nan', ' ', '\\x27262722'::bytea,"
                    " '0044-03-15 BC', '0044-03-15 12:00:00 BC', '0044-03-15 12:00:00+00 BC', '13:45:00.123456',"
                    " '00:00:00+14', '-1 days +23:59:59.999999', null, '[]', '[]', null, null, null, null, null,"
                    " null, null, null, null, null)")
                .arg(all);
    rows << QString("insert into fid_src.vals (id, %1) values (4, null, null, null, null, null, '-Infinity',"
                    " '-Infinity', null, null, '''&', 'Rock''&Roll', 'a''&b''&c', '''&', '''', null, 'infinity',"
                    " 'infinity', 'infinity', null, null, null, null, null, null, null, null, null, null, null,"
                    " null, null, null, null, null)")
                .arg(all);
    rows << QString("insert into fid_src.vals (id, %1) values (5, null, null, null, null, null, 1e-45, 5e-324,"
                    " null, null, '', '', '', '', null, '', '-infinity', '-infinity', '-infinity', null, null, null,"
                    " null, null, null, null, null, null, null, null, null, null, null, null, null)")
                .arg(all);
    // Control characters (every one a text may hold), emoji, right-to-left text, line breaks.
    rows << QString("insert into fid_src.vals (id, c_text, c_varchar, c_tstz, c_date, c_ts) values (6,"
                    " (select string_agg(chr(g), '' order by g) from generate_series(1, 31) g) || chr(127),"
                    " E'\\U0001F600 \u05E9\u05DC\u05D5\u05DD \u0645\u0631\u062D\u0628\u0627 a\\r\\nb\\n\\tc',"
                    " '1850-06-01 12:34:56.5+01:30', '1850-06-01', '2024-02-29 23:59:59.999999')");
    rows << "insert into fid_src.vals (id, c_text, c_varchar, c_tstz, c_json) values (7,"
            " E'line one\\nline two\\r\\n/\\nhost rm -rf x\\n', 'x&y &&z &1', '2024-10-27 02:30:00+02',"
            " '{\"s\": \"\\u0000 is not here, but \\\\n is\"}')";
    // A row of NULLs in every column.
    rows << "insert into fid_src.vals (id) values (8)";
    // Minus zero, whose sign a constant in statement text would lose.
    rows << "insert into fid_src.vals (id, c_real, c_double, c_numeric) values (9, '-0', '-0', 0)";
    return rows;
}

QString LogonSections(const testsupport::PgServer& pg) {
    QString text;
    for (auto [section, user] : {std::pair{"SourceDB", "fid_src_user"}, std::pair{"TargetDB", "fid_dst_user"}}) {
        text += QString("[%1]\nDBType=PostgreSQL\nServer=%2\nPort=%3\nDatabase=%4\nUsername=%5\n"
                        "PasswordEncrypted=1\nPassword=%6\n")
                    .arg(section, pg.Host)
                    .arg(pg.Port)
                    .arg(pg.Database, user, TCryptUtil::EncryptPassword("fid-pw"));
    }
    return text;
}

// "id: source | destination" for every row where the column differs.
QStringList Differences(const e2e::Workspace& w, const QString& dest, const TColumn& c) {
    return w.Column(QString("select s.id || ': ' || coalesce(s.v, '<null>') || ' | ' || coalesce(d.v, '<null>')"
                            " from (select id, %1::text v from fid_src.vals) s"
                            " full join (select id, %1::text v from %2) d using (id)"
                            " where s.v is distinct from d.v order by 1")
                        .arg(c.Name, dest));
}

struct TKind {
    const char* Name;
    const char* File;
    QStringList Load;
    bool Creates = false;
    // Without a binary column (in the source's columns and the destination table) rows go to
    // PostgreSQL by COPY, not row by row.
    bool WithoutBinary = false;
};

QString ColumnsWithoutBinary() {
    QStringList names{"id"};
    for (const TColumn& c : kColumns)
        if (QLatin1String(c.Type) != QLatin1String("bytea")) names << c.Name;
    return names.join(", ");
}

// The source table in schema fid_src, and two logons whose sessions read and write times in
// different zones, neither of them UTC.
void CreateSource(const e2e::Workspace& w) {
    w.Sql("do $$ begin"
          " if not exists (select from pg_roles where rolname = 'fid_src_user') then"
          "  create role fid_src_user login superuser password 'fid-pw'; end if;"
          " if not exists (select from pg_roles where rolname = 'fid_dst_user') then"
          "  create role fid_dst_user login superuser password 'fid-pw'; end if;"
          " end $$;"
          "alter role fid_src_user set timezone = 'America/St_Johns';"
          "alter role fid_dst_user set timezone = 'Asia/Kathmandu';"
          "drop schema if exists fid_src cascade; drop schema if exists fid_dst cascade;"
          "drop schema if exists fid_new cascade; drop type if exists fid_mood cascade;"
          "drop type if exists fid_pair cascade;"
          "create type fid_mood as enum ('happy', 'sad');"
          "create type fid_pair as (n integer, t text);"
          "create schema fid_src; create schema fid_dst;" +
          CreateTable("fid_src.vals") +
          // An empty second table makes the set runs sessions of several items, which read
          // samples of the source to choose the destination's date formats.
          CreateTable("fid_src.vals2"));
    for (const QString& row : SourceRows()) w.Sql(row);
    ASSERT_EQ(w.Column("select count(*) from fid_src.vals"), QStringList{"9"});

}

// The same values into an Oracle load script: whatever Oracle cannot hold is a row rejected
// with a message, every other row is in the script, and the script is one that SQL*Plus runs as
// written and Oracle accepts.
void ExpectAnOracleScriptOraclesRulesAccept(const e2e::Workspace& w, const QString& logons) {
    SCOPED_TRACE("Oracle load script");
    w.Write("data/Tarnlight/config.ini", "[DBImport]\n");  // the default Oracle destination
    const QString sql = w.Path("vals.sql");
    w.Write("o.uld", logons.left(logons.indexOf("[TargetDB]")) +
                         "[Load]\nConvertType=TableToTable\nSourceType=Table\nDestType=Table\nSourceSchema=fid_src\n"
                         "SourceTable=vals\nDestSchema=HR\nDestTable=VALS\nLoadType=0\nErrorsToAllow=0\n"
                         "SaveToSqlFile=" + sql + "\n");
    const auto run = w.Run({"session=" + w.Path("o.uld")});
    const QString script = QString::fromUtf8(testsupport::ReadAll(sql));
    oraclerules::TChecker rules;
    const QStringList violations = rules.CheckScript(script);
    EXPECT_TRUE(violations.isEmpty()) << oraclerules::Describe(violations).toStdString();
    oraclerules::KeepForParse(rules.ScriptStatements());

    // Rows read = rows in the script + rows rejected, each rejection with its message.
    qsizetype inserts = 0;
    for (const QString& statement : rules.ScriptStatements())
        if (statement.contains(QRegularExpression("^(DECLARE.*)?insert into", QRegularExpression::DotMatchesEverythingOption)))
            ++inserts;
    const QRegularExpression converted(R"(\t(\d+) records    Elapsed: [^\r\n]*?(?:\.  (\d+) rows can not convert\.)?\r?\n)");
    const QRegularExpressionMatch counts = converted.match(run.Log);
    ASSERT_TRUE(counts.hasMatch()) << run.Log.toStdString();
    const int written = counts.captured(1).toInt(), rejected = counts.captured(2).toInt();
    EXPECT_EQ(written + rejected, 9) << run.Log.toStdString();
    EXPECT_EQ(inserts, written) << script.left(4000).toStdString();
    // infinity and -infinity (rows 4 and 5) Oracle cannot hold.
    EXPECT_TRUE(run.Log.contains("The date infinity of column C_DATE is outside what Oracle can hold"))
        << run.Log.toStdString();
    if (rejected > 0) {
        EXPECT_TRUE(run.Log.contains("Write Data Error") || run.Log.contains("Set Value Error")) << run.Log.toStdString();
    }
}
}  // namespace

TEST(Fidelity, EveryTypeArrivesAsItLeftByEverySessionKind) {
    E2E_WORKSPACE(w);
    CreateSource(w);

    const QString logons = LogonSections(*w_pg);
    const QList<TKind> kinds = {
        {"TableToTable", "t.uld",
         {"ConvertType=TableToTable", "SourceType=Table", "DestType=Table", "SourceSchema=fid_src", "SourceTable=vals",
          "DestSchema=fid_dst", "DestTable=vals", "LoadType=0"}},
        {"QueryToTable", "q.ulq",
         {"ConvertType=QueryToTable", "SourceType=Query", "DestType=Table",
          "Sql=select * from fid_src.vals order by id", "DestSchema=fid_dst", "DestTable=vals", "LoadType=0"}},
        {"QueryToTable, rows by COPY", "c.ulq",
         {"ConvertType=QueryToTable", "SourceType=Query", "DestType=Table",
          "Sql=select " + ColumnsWithoutBinary() + " from fid_src.vals order by id", "DestSchema=fid_dst",
          "DestTable=vals", "LoadType=0"},
         false, true},
        {"TableSetToTable", "s.uls",
         {"ConvertType=TableSetToTable", "SourceType=TableSet", "DestType=Table", "SourceSchema=fid_src",
          "SelectedItems=vals,vals2", "DestSchema=fid_dst", "DestTable=vals", "LoadType=0"}},
        {"TableSetToTableSet", "a.ula",
         {"ConvertType=TableSetToTableSet", "SourceType=TableSet", "DestType=TableSet", "SourceSchema=fid_src",
          "SelectedItems=vals,vals2", "DestSchema=fid_dst", "LoadType=1", "TableMaps=-1;vals;vals|-1;vals2;vals2"}},
        {"TableSetToTableSet, table created", "c.ula",
         {"ConvertType=TableSetToTableSet", "SourceType=TableSet", "DestType=TableSet", "SourceSchema=fid_src",
          "SelectedItems=vals,vals2", "DestSchema=fid_new", "LoadType=1",
          "TableMaps=-1;vals;To Be Created|-1;vals2;To Be Created"},
         true},
    };
    for (const TKind& kind : kinds) {
        SCOPED_TRACE(kind.Name);
        w.Sql("drop schema if exists fid_dst cascade; create schema fid_dst;" +
              CreateTable("fid_dst.vals", !kind.WithoutBinary) +
              CreateTable("fid_dst.vals2") +
              "drop schema if exists fid_new cascade; create schema fid_new;");
        w.Write(kind.File, logons + "[Load]\n" + kind.Load.join('\n') + "\n");
        const auto run = w.Run({"session=" + w.Path(kind.File)});
        EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString() << run.StdErr.toStdString();
        EXPECT_TRUE(run.Log.contains("Total Convert Records: 9")) << run.Log.toStdString();
        const QString dest = kind.Creates ? "fid_new.vals" : "fid_dst.vals";
        for (const TColumn& c : kColumns) {
            if (kind.WithoutBinary && QLatin1String(c.Type) == QLatin1String("bytea")) continue;
            const QStringList differences = Differences(w, dest, c);
            EXPECT_TRUE(differences.isEmpty()) << c.Name << " (" << c.Type << "):\n  "
                                               << differences.join("\n  ").toStdString();
        }
        // Arrays of built-in types keep their type in a created table, not text holding them.
        if (kind.Creates) {
            EXPECT_EQ(w.Column("select attname || ' ' || format_type(atttypid, atttypmod) from pg_attribute where "
                               "attrelid = 'fid_new.vals'::regclass and attname in ('c_intarr', 'c_textarr') "
                               "order by attname"),
                      (QStringList{"c_intarr integer[]", "c_textarr text[]"}));
        }
    }
    ExpectAnOracleScriptOraclesRulesAccept(w, logons);
    w.Sql("drop schema fid_src cascade; drop schema fid_dst cascade; drop schema fid_new cascade;"
          "drop type fid_mood; drop type fid_pair;");
}

