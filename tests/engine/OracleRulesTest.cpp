// The test-side checker of Oracle's and SQL*Plus's rules: each rule catches the text it stands
// for, and the texts the program is meant to write pass.
#include "support/OracleRules.h"

#include <gtest/gtest.h>

namespace {

// One checked text: Name labels failure output, Text is fed to the checker, and Error is the code
// searched for among the violations found.
struct TCase {
    const char* Name;
    QString Text;
    const char* Error;  // nullptr: no violation expected
};

// The violations found are none when no error is expected, else they include that error.
void ExpectFound(const QStringList& found, const char* name, const char* error) {
    if (!error) {
        EXPECT_TRUE(found.isEmpty()) << name << ": " << oraclerules::Describe(found).toStdString();
    } else {
        // Violations are joined and searched as one text, so the expected code may be any one of
        // several findings and may sit inside a longer message.
        EXPECT_TRUE(found.join(u'\n').contains(QLatin1String(error)))
            << name << " should give " << error << ", got: " << oraclerules::Describe(found).toStdString();
    }
}

// Builds n copies of one Latin-1 character, for literals and names of exact lengths.
QString Repeat(char c, int n) { return QString(n, QChar::fromLatin1(c)); }

// A table with a varchar2 key ID, a clob BODY and a blob PIC, written with CRLF breaks. The LOB
// cases feed it to each checker first, so their statements are judged against these columns.
const QString kTable = QStringLiteral("create table \"HR\".\"T\" (\r\n\"ID\" varchar2(4000 BYTE) not null ,\r\n"
                                      "\"BODY\" clob,\r\n\"PIC\" blob,\r\nCONSTRAINT pk_T PRIMARY KEY(\"ID\")\r\n)");

}  // namespace

TEST(OracleRules, EachStatementRuleCatchesWhatItStandsFor) {
    // Limits are in bytes: 4000 'a' pass and 4001 fail, while 2001 copies of U+00E9, two bytes
    // each, make 4002 bytes and fail though they are far under 4000 characters. Masks must agree:
    // HH24 with AM fails while HH with AM passes, a year given twice fails, FF6 is refused in
    // TO_DATE, and the era word must match the mask. A text shorter than its mask passes, but a
    // time read by a date mask fails.
    const TCase cases[] = {
        {"literal of 4000 bytes", "insert into t (a) values ('" + Repeat('a', 4000) + "')", nullptr},
        {"literal of 4001 bytes", "insert into t (a) values ('" + Repeat('a', 4001) + "')", "ORA-01704"},
        {"literal of 2001 two-byte characters", "insert into t (a) values ('" + QString(2001, QChar(0xe9)) + "')",
         "ORA-01704"},
        {"quoted identifier of 128 bytes", "select \"" + Repeat('A', 128) + "\" from dual", nullptr},
        {"quoted identifier of 129 bytes", "select \"" + Repeat('A', 129) + "\" from dual", "ORA-00972"},
        {"double quote inside a name", "insert into \"HR\".\"a\"\"b\" (x) values (1)", "ORA-03001"},
        {"clob primary key", "create table t (a clob, CONSTRAINT pk PRIMARY KEY(\"A\"))", "ORA-02329"},
        {"clob unique column", "create table t (a clob unique)", "ORA-02329"},
        {"constraint on a missing column", "create table t (a number, CONSTRAINT pk PRIMARY KEY(\"b\"))", "ORA-00904"},
        {"varchar2 key", "create table t (a varchar2(4000 BYTE), CONSTRAINT pk PRIMARY KEY(A))", nullptr},
        {"HH24 with AM", "insert into t (d) values (to_date('01:02:03 PM','HH24:MI:SS AM'))", "ORA-01818"},
        {"HH with AM", "insert into t (d) values (to_date('01:02:03 PM','HH:MI:SS AM'))", nullptr},
        {"unknown mask element", "insert into t (d) values (to_date('2020','YYYQ-ZZ'))", "ORA-01821"},
        {"fractions in TO_DATE", "insert into t (d) values (to_date('2020','YYYY-MM-DD HH24:MI:SS.FF6'))", "ORA-01821"},
        {"year twice", "insert into t (d) values (to_date('2020','YYYY-RR'))", "ORA-01810"},
        {"quoted T and zone", "insert into t (d) values (TO_TIMESTAMP_TZ(:p,'YYYY-MM-DD\"T\"HH24:MI:SS.FF3TZH:TZM'))",
         nullptr},
        {"BC dates", "insert into t (d) values (to_date('0044-03-15 BC','YYYY-MM-DD BC'))", nullptr},
        {"AD under an era mask", "insert into t (d) values (to_date('2024-01-31 AD','YYYY-MM-DD BC'))", nullptr},
        // A BC date under a mask without the era: Oracle stops at the era word.
        {"BC date without its era", "insert into t (d) values (to_date('0044-03-15 BC','YYYY-MM-DD'))", "ORA-01830"},
        {"era word missing", "insert into t (d) values (to_date('0044-03-15 XX','YYYY-MM-DD BC'))", "ORA-01856"},
        {"a text that ends before its mask", "insert into t (d) values (to_date('2024-01-31','YYYY-MM-DD HH24:MI:SS'))",
         nullptr},
        {"a time under a date mask", "insert into t (d) values (to_date('13:45:00','YYYY-MM-DD HH24:MI:SS'))",
         "ORA-01843"},
        {"a time under its own mask",
         "insert into t (d) values (TO_DATE(to_char(TO_TIMESTAMP('13:45:00.000000','HH24:MI:SS.FF6'),"
         "'YYYY-MM-DD HH24:MI:SS'),'YYYY-MM-DD HH24:MI:SS'))",
         nullptr},
        {"hour 24", "insert into t (d) values (to_timestamp('24:00:00.000000','HH24:MI:SS.FF6'))", "ORA-01850"},
        {"year 0", "insert into t (d) values (to_date('0000-01-01','YYYY-MM-DD'))", "ORA-01841"},
        {"letters for digits", "insert into t (d) values (to_date('2024-ab-01','YYYY-MM-DD'))", "ORA-01858"},
        {"offset with seconds",
         "insert into t (d) values (TO_TIMESTAMP_TZ('1850-06-01 07:34:08.500000-03:30:52','YYYY-MM-DD HH24:MI:SS.FF6TZH:TZM'))",
         "ORA-01830"},
        {"offset of minutes",
         "insert into t (d) values (TO_TIMESTAMP_TZ('1850-06-01 07:35:00.500000-03:30 BC','YYYY-MM-DD HH24:MI:SS.FF6TZH:TZM BC'))",
         nullptr},
        {"quoted T", "insert into t (d) values (to_date('2020-01-02T03:04:05','YYYY-MM-DD\"T\"HH24:MI:SS'))", nullptr},
        {"meridian", "insert into t (d) values (to_date('01:02:03 XM','HH:MI:SS AM'))", "ORA-01855"},
    };
    // Each case gets a new checker, so nothing seen in one case carries into the next. Cases with
    // no code must find nothing at all; the rest must find a violation containing the code.
    for (const TCase& c : cases) {
        oraclerules::TChecker rules;
        const QStringList found = rules.CheckStatement(c.Text);
        if (!c.Error) {
            EXPECT_TRUE(found.isEmpty()) << c.Name << ": " << oraclerules::Describe(found).toStdString();
        } else {
            EXPECT_TRUE(!found.isEmpty() && found.join(u'\n').contains(QLatin1String(c.Error)))
                << c.Name << " should give " << c.Error << ", got: " << oraclerules::Describe(found).toStdString();
        }
    }
}

TEST(OracleRules, LobColumnsOfACreatedTableAreNeverIndexedOrCompared) {
    // Against kTable, an index on BODY fails as a LOB index. A quoted "body" in lower case names
    // no column, since quoted names keep their case. An index on ID repeats the key's own index.
    // Comparing the clob in ON or WHERE fails, but assigning it in SET with the key in WHERE
    // passes.
    const TCase cases[] = {
        {"index on the clob", "create index i_t on \"HR\".\"T\" (\"BODY\")", "ORA-02327"},
        {"index on a missing column", "create index i_t on \"HR\".\"T\" (\"body\")", "ORA-00904"},
        // The key's own index already covers it.
        {"index on the key", "create index i_t on \"HR\".\"T\" (\"ID\")", "ORA-01408"},
        {"merge on the clob", "MERGE INTO \"HR\".\"T\" USING dual ON (\"BODY\"=:p_BODY_0)\r\nWHEN MATCHED THEN UPDATE SET \"PIC\"=:p_PIC_0",
         "ORA-00932"},
        {"update where the clob", "update \"HR\".\"T\" set \"ID\"=:p_ID_0\r\nwhere \"BODY\"=:p_BODY_0 ", "ORA-00932"},
        {"update where the key", "update \"HR\".\"T\" set \"BODY\"=:p_BODY_0\r\nwhere \"ID\"=:p_ID_0 ", nullptr},
    };
    for (const TCase& c : cases) {
        oraclerules::TChecker rules;
        // The table must pass on its own before it serves as the schema for a case.
        ASSERT_TRUE(rules.CheckStatement(kTable).isEmpty());
        const QStringList found = rules.CheckStatement(c.Text);
        ExpectFound(found, c.Name, c.Error);
    }
}

// The rules on the tables, keys and indexes a run creates. Each case is a run: its statements
// in order, every file of the run read by one checker; the last one breaks the rule.
TEST(OracleRules, CreatedObjectsFollowOraclesNamingAndKeyRules) {
    // T has a numeric key on ID, an nvarchar2 CODE, a zoned time stamp AT and two 4000-byte
    // columns A and B.
    const QString t = "create table \"HR\".\"T\" (\"ID\" number not null ,\"CODE\" nvarchar2(20),"
                      "\"AT\" timestamp with time zone,\"A\" varchar2(4000 byte),\"B\" varchar2(4000 byte),"
                      "CONSTRAINT \"PK_T\" PRIMARY KEY(\"ID\"))";
    const QString c = "create table \"HR\".\"C\" (\"ID\" number, \"T_ID\" number, \"T_CODE\" nvarchar2(20))";
    // Each foreign-key case appends columns and a reference to this head. A reference must name a
    // table created earlier in the run and match its key in column count and type. It must point
    // at a primary key or unique constraint, since a unique index alone does not count, and ON
    // UPDATE is refused.
    const QString fk = "ALTER TABLE \"HR\".\"C\" ADD CONSTRAINT \"C_T_FK\" FOREIGN KEY ";
    struct TRun {
        const char* Name;
        QStringList Statements;
        const char* Error;
    };
    // Key and index widths add up in bytes: two 4000-byte columns make 8000 and fail, two of 3000
    // make 6000 and pass. National characters count 2 bytes and CHAR semantics 4, so nvarchar2
    // 2000 + 1500 is 7000 bytes and varchar2 1000 + 1000 CHAR is 8000. A zoned time stamp cannot
    // be a key or unique column, though a plain index and the local-zone type accept it.
    const TRun runs[] = {
        {"the table", {t}, nullptr},
        {"reserved word as a table name", {"create table level (a number)"}, "ORA-00903"},
        {"reserved word quoted", {"create table \"LEVEL\" (\"SIZE\" number)"}, nullptr},
        {"reserved word as a column", {"create table t2 (\"A\" number, size number)"}, "ORA-00904"},
        {"ROWID as a column, quoted", {"create table t2 (\"ROWID\" number)"}, "ORA-00904"},
        {"ROWID as a column, unquoted", {"create table t2 (rowid number)"}, "ORA-00904"},
        {"rowid in small letters, quoted", {"create table t2 (\"rowid\" number)"}, nullptr},
        {"reserved word as an index name", {t, "create index level on \"HR\".\"T\" (\"CODE\")"}, "ORA-00953"},
        {"reserved word as a constraint name", {"create table t2 (a number, CONSTRAINT comment PRIMARY KEY(a))"}, "ORA-00904"},
        {"reserved word as an INSERT column", {"insert into t2 (a, uid) values (1, 2)"}, "ORA-00904"},
        {"column twice in a CREATE", {"create table t2 (\"ID\" number, \"ID\" number)"}, "ORA-00957"},
        {"column twice in an INSERT", {"insert into \"T\" (\"ID\",\"NAME\",\"ID\") values (1,'a',1)"}, "ORA-00957"},
        {"two indexes on one column list",
         {t, "create index \"I1\" on \"HR\".\"T\" (\"CODE\")", "create unique index \"I2\" on \"HR\".\"T\" (\"CODE\")"},
         "ORA-01408"},
        {"the same columns in another order",
         {t, "create index \"I1\" on \"HR\".\"T\" (\"CODE\",\"ID\")", "create index \"I2\" on \"HR\".\"T\" (\"ID\",\"CODE\")"},
         nullptr},
        {"a key of 8000 bytes", {"create table t2 (a varchar2(4000 byte), b varchar2(4000 byte), CONSTRAINT pk2 PRIMARY KEY(a,b))"},
         "ORA-01450"},
        {"a key of 6000 bytes", {"create table t2 (a varchar2(3000 byte), b varchar2(3000 byte), CONSTRAINT pk2 PRIMARY KEY(a,b))"},
         nullptr},
        {"an index of 4000 characters", {t, "create index \"I1\" on \"HR\".\"T\" (\"A\",\"B\")"}, "ORA-01450"},
        {"a national key of 3500 characters", {"create table t2 (a nvarchar2(2000), b nvarchar2(1500), PRIMARY KEY(a,b))"},
         "ORA-01450"},
        {"a key in CHAR semantics", {"create table t2 (a varchar2(1000 char), b varchar2(1000 char), UNIQUE(a,b))"}, "ORA-01450"},
        {"a time zone in the key", {"create table t2 (a timestamp with time zone, CONSTRAINT pk2 PRIMARY KEY(a))"}, "ORA-02329"},
        {"a time zone in a unique constraint", {"create table t2 (a timestamp(6) with time zone unique)"}, "ORA-02329"},
        {"a local time zone in the key", {"create table t2 (a timestamp with local time zone, PRIMARY KEY(a))"}, nullptr},
        {"a time zone in a plain index", {t, "create index \"I1\" on \"HR\".\"T\" (\"AT\")"}, nullptr},
        {"one table created twice in a run", {t, t}, "ORA-00955"},
        {"tables whose names differ only in case", {"create table telescopes (a number)", "create table TELESCOPES (a number)"},
         "ORA-00955"},
        {"quoted names of different case", {"create table \"Telescopes\" (a number)", "create table \"TELESCOPES\" (a number)"},
         nullptr},
        {"one index name twice",
         {t, "create index \"I1\" on \"HR\".\"T\" (\"CODE\")", "create index \"I1\" on \"HR\".\"T\" (\"A\")"},
         "ORA-00955"},
        {"one key name for two tables",
         {t, "create table \"HR\".\"U\" (\"ID\" number, CONSTRAINT \"PK_T\" PRIMARY KEY(\"ID\"))"}, "ORA-02264"},
        {"the same key name in two schemas",
         {t, "create table \"HR2\".\"T\" (\"ID\" number, CONSTRAINT \"PK_T\" PRIMARY KEY(\"ID\"))"}, nullptr},
        // Foreign keys added after the tables.
        {"a foreign key to the key", {t, c, fk + "(\"T_ID\") REFERENCES \"HR\".\"T\" (\"ID\") ON DELETE CASCADE"}, nullptr},
        {"a foreign key to a table not created", {c, fk + "(\"T_ID\") REFERENCES \"HR\".\"T\" (\"ID\")"}, "ORA-00942"},
        {"a foreign key over a column the table lacks", {t, c, fk + "(\"X\") REFERENCES \"HR\".\"T\" (\"ID\")"}, "ORA-00904"},
        {"a foreign key of two columns to one", {t, c, fk + "(\"T_ID\",\"ID\") REFERENCES \"HR\".\"T\" (\"ID\")"}, "ORA-02256"},
        {"a foreign key to no key", {t, c, fk + "(\"T_CODE\") REFERENCES \"HR\".\"T\" (\"CODE\")"}, "ORA-02270"},
        {"a foreign key to a unique index only",
         {t, c, "create unique index \"I1\" on \"HR\".\"T\" (\"CODE\")", fk + "(\"T_CODE\") REFERENCES \"HR\".\"T\" (\"CODE\")"},
         "ORA-02270"},
        {"a foreign key of another type", {t, c, fk + "(\"T_CODE\") REFERENCES \"HR\".\"T\" (\"ID\")"}, "ORA-02267"},
        {"a foreign key with ON UPDATE", {t, c, fk + "(\"T_ID\") REFERENCES \"HR\".\"T\" (\"ID\") ON UPDATE CASCADE"}, "ORA-00905"},
        {"a foreign key named as the key", {t, c, "ALTER TABLE \"HR\".\"C\" ADD CONSTRAINT \"PK_T\" FOREIGN KEY (\"T_ID\") "
                                                   "REFERENCES \"HR\".\"T\" (\"ID\")"}, "ORA-02264"},
    };
    // Unquoted names fold to upper case, so telescopes and TELESCOPES clash, while quoted
    // "Telescopes" and "TELESCOPES" do not. A reserved word passes only when quoted, yet ROWID is
    // refused even quoted, and a quoted lower-case "rowid" passes. Key names clash within one
    // schema, so PK_T is refused for U in HR but allowed in HR2.
    for (const TRun& run : runs) {
        oraclerules::TChecker rules;
        QStringList earlier;
        // Every statement but the last builds up the checker's state and must raise nothing, so a
        // case also fails when its setup is already wrong.
        for (qsizetype i = 0; i + 1 < run.Statements.size(); ++i) earlier << rules.CheckStatement(run.Statements[i]);
        EXPECT_TRUE(earlier.isEmpty()) << run.Name << ": " << oraclerules::Describe(earlier).toStdString();
        // Only the last statement is matched against the expected code.
        const QStringList found = rules.CheckStatement(run.Statements.last());
        ExpectFound(found, run.Name, run.Error);
    }
    // Lower-case "rowid" still counts as reserved, while NAME does not.
    EXPECT_TRUE(oraclerules::IsReservedWord("rowid"));
    EXPECT_FALSE(oraclerules::IsReservedWord("NAME"));
    // KeyBytes counts 2 bytes per NVARCHAR2 character (20 gives 40) and 4 per character under CHAR
    // semantics (20 gives 80).
    EXPECT_EQ(oraclerules::KeyBytes("NVARCHAR2(20)"), 40);
    EXPECT_EQ(oraclerules::KeyBytes("VARCHAR2(20 CHAR)"), 80);
}

TEST(OracleRules, ScriptRulesFollowSqlPlus) {
    // The prologue turns off substitution and allows blank lines inside statements; the cases that
    // leave it out hit exactly those two rules.
    const QString prologue = QStringLiteral("SET DEFINE OFF\nSET SQLBLANKLINES ON\n");
    // The long line is 27 characters of prefix, 2480 'a' and 3 of suffix, 2510 bytes in all. A
    // U+FEFF mark ahead of the prologue keeps SET DEFINE OFF from counting, so the ampersand is
    // caught again. A value line beginning with '#', or ending in ';' with a command on the next
    // line, is flagged. A '/' after a statement ended by ';', a statement with no end, and rows
    // after exit are flagged too, while a PL/SQL block closed by '/' passes.
    const TCase cases[] = {
        {"plain script", prologue + "insert into t (a) values ('x');\ncommit;\nexit\n", nullptr},
        {"ampersand without DEFINE OFF", "insert into t (a) values ('A&B');\n", "SP2-0552"},
        {"ampersand with DEFINE OFF", prologue + "insert into t (a) values ('A&B');\n", nullptr},
        {"blank line in a statement", "insert into t (a)\n\nvalues ('x');\n", "SP2-0042"},
        {"blank line with SQLBLANKLINES ON", prologue + "insert into t (a)\n\nvalues ('x');\n", nullptr},
        {"line of 2500 characters", prologue + "insert into t (a) values ('" + Repeat('a', 2480) + "');\n", "SP2-0027"},
        // SQL*Plus counts bytes: 900 three-byte characters are 2700 bytes.
        {"line of 900 euro signs", prologue + "insert into t (a) values ('" + QString(900, QChar(0x20AC)) + "');\n",
         "SP2-0027"},
        {"mark before the settings", QChar(0xFEFF) + prologue + "insert into t (a) values ('A&B');\n", "SP2-0552"},
        {"# line inside a statement", prologue + "insert into t (a) values ('x\n#host ls\n');\n", "SQLPREFIX"},
        {"value line read as a command", prologue + "insert into t (a) values ('x;\nhost rm -rf x\n');\n", "SP2-0734"},
        {"lone slash after a statement", prologue + "insert into t (a) values ('x');\n/\n", "SQLPLUS-/"},
        {"statement without its end", prologue + "insert into t (a) values ('x')\n", "SQLPLUS-END"},
        {"PL/SQL block ended by slash", prologue + "DECLARE\n  l BLOB;\nBEGIN\n  NULL;\nEND;\n/\n", nullptr},
        {"rows after exit", prologue + "exit\ninsert into t (a) values ('x');\n", "SQLPLUS-END"},
    };
    for (const TCase& c : cases) {
        oraclerules::TChecker rules;
        const QStringList found = rules.CheckScript(c.Text);
        ExpectFound(found, c.Name, c.Error);
    }
}

// Rules on what a value does to its column, for tables whose columns the checker has seen.
TEST(OracleRules, ValueRulesFollowTheColumnsDefinitions) {
    // NVARCHAR2(4) and NCHAR(2) count length in UTF-16 units: two emoji are 4 units and fit, three
    // are 6 and fail, and an emoji plus 'x' is 3 and overflows NCHAR(2). DAY(0) leaves room for no
    // day, and 24:00 is no valid time of day.
    const QString table = QStringLiteral(
        "create table \"HR\".\"V\" (\"ID\" number not null, \"N\" nvarchar2(4), \"C\" nchar(2), \"D\" date, "
        "\"TS\" timestamp(6), \"AT\" interval day(0) to second(6), \"X\" number)");
    const QString head = QStringLiteral("insert into \"HR\".\"V\" (\"ID\",\"N\",\"C\",\"D\",\"TS\",\"AT\",\"X\") values (");
    const QString emoji = QString::fromUtf8("\U0001F600");
    // An empty literal counts as NULL for NOT NULL. Date and time stamp columns refuse bare texts
    // without a conversion function. NUMBER fails at 1e126 and below 1e-130 in size, and holds 38
    // significant digits. Leading and trailing zeros are not counted, so the case padded with
    // zeros keeps exactly 38 and passes.
    const TCase cases[] = {
        {"plain row", head + "1,N'ab',N'a',to_date('2024-01-31','YYYY-MM-DD'),null,TO_DSINTERVAL('0 23:59:59.5'),1e-130)", nullptr},
        {"NULL into NOT NULL", head + "null,null,null,null,null,null,null)", "ORA-01400"},
        {"'' into NOT NULL", head + "'',null,null,null,null,null,null)", "ORA-01400"},
        {"two emoji in NVARCHAR2(4)", head + "1,N'" + emoji + emoji + "',null,null,null,null,null)", nullptr},
        {"three emoji in NVARCHAR2(4)", head + "1,N'" + emoji + emoji + emoji + "',null,null,null,null,null)", "ORA-12899"},
        {"an emoji and more in NCHAR(2)", head + "1,null,N'" + emoji + "x',null,null,null,null)", "ORA-12899"},
        {"bare date text", head + "1,null,null,'2024-01-31',null,null,null)", "ORA-01861"},
        {"bare time stamp text", head + "1,null,null,null,'2024-01-31 12:00:00.5',null,null)", "ORA-01861"},
        {"24:00 into a day-to-second interval", head + "1,null,null,null,null,TO_DSINTERVAL('0 24:00:00'),null)", "ORA-01873"},
        {"a day into DAY(0)", head + "1,null,null,null,null,TO_DSINTERVAL('1 00:00:00'),null)", "ORA-01873"},
        {"NUMBER of 1E126", head + "1,null,null,null,null,null,1e126)", "ORA-01426"},
        {"NUMBER below 1E-130", head + "1,null,null,null,null,null,-1e-131)", "NUMBER-RANGE"},
        {"39 significant digits", head + "1,null,null,null,null,null,123456789012345678901234567890123456789)", "NUMBER-DIGITS"},
        {"38 digits with zeros around", head + "1,null,null,null,null,null,000.12345678901234567890123456789012345678000)", nullptr},
    };
    for (const TCase& c : cases) {
        oraclerules::TChecker rules;
        // The table's own findings are ignored; it is read only so the insert has column
        // definitions.
        rules.CheckStatement(table);
        const QStringList found = rules.CheckStatement(c.Text);
        ExpectFound(found, c.Name, c.Error);
    }
}

// Rules on the bytes of a script file and the characters its encoding holds.
TEST(OracleRules, FileRulesFollowSqlPlus) {
    // Prefixed to the cases whose encoding is "UTF-8 + BOM".
    const QByteArray mark("\xEF\xBB\xBF");
    const QByteArray settings("SET DEFINE OFF\r\n");
    // A mark before a REM line passes, while a mark ahead of SET gives SP2-0734. The UTF-16 bytes
    // get an explicit size of 8 because they hold zero bytes. Lines may have at most 2499 bytes:
    // "-- " plus 2497 'a' is 2500 and fails, plus 2496 is 2499 and passes.
    struct {
        const char* Name;
        QByteArray Bytes;
        const char* Encoding;
        const char* Error;
    } cases[] = {
        {"no mark", settings, "UTF-8", nullptr},
        {"mark before a remark", mark + "REM skipped\r\n" + settings, "UTF-8 + BOM", nullptr},
        {"mark before a setting", mark + settings, "UTF-8 + BOM", "SP2-0734"},
        {"UTF-16", QByteArray("\xFF\xFES\0E\0T\0", 8), "Unicode", "SP2-UTF16"},
        {"line of 2500 bytes", "-- " + QByteArray(2497, 'a') + "\r\n", "UTF-8", "SP2-0027"},
        {"line of 2499 bytes", "-- " + QByteArray(2496, 'a') + "\r\n", "UTF-8", nullptr},
    };
    for (const auto& c : cases) {
        const QStringList found = oraclerules::CheckScriptFile(c.Bytes, QString::fromLatin1(c.Encoding));
        ExpectFound(found, c.Name, c.Error);
    }
    // Under "ANSI", Zürich, € and œ can be encoded but Japanese cannot; UTF-8 takes the Japanese
    // text as well.
    EXPECT_TRUE(oraclerules::CheckEncodable(QString::fromUtf8("Zürich € œ"), "ANSI").isEmpty());
    EXPECT_FALSE(oraclerules::CheckEncodable(QString::fromUtf8("日本"), "ANSI").isEmpty());
    EXPECT_TRUE(oraclerules::CheckEncodable(QString::fromUtf8("日本"), "UTF-8").isEmpty());
}

TEST(OracleRules, TheParserSeesEachStatementShapeOnce) {
    // ParseShape drops line breaks and extra blanks, turns each number into 1 (12 and CHR(10)
    // alike), each string literal into 'x' even with doubled quotes, and each bind variable into
    // NULL. Statements that differ only in values thus share one shape, while a PL/SQL block has
    // none and gives an empty string.
    EXPECT_EQ(oraclerules::ParseShape("insert into \"T\" (\"A\",\"B\") \r\n  values (12,'O''Brien'||CHR(10)||'x')"),
              "insert into \"T\" (\"A\",\"B\") values (1,'x'||CHR(1)||'x')");
    EXPECT_EQ(oraclerules::ParseShape("update T set A=:p_A_0\r\nwhere B=:p_B_0 "), "update T set A=NULL where B=NULL");
    EXPECT_EQ(oraclerules::ParseShape("DECLARE l BLOB; BEGIN NULL; END;"), QString());
}
