/*
 * Checks how TSqlStatementSplitter cuts a script into statements for two dialects. A semicolon
 * ends a statement only outside quoted literals, quoted identifiers, comments and dollar-quoted
 * bodies, and Oracle PL/SQL blocks end at a line holding only a slash. Each test feeds a literal
 * script and compares the returned texts, which lose their terminator and surrounding blanks but
 * keep leading comments.
 */
#include "db/USqlStatementSplitter.h"

#include <gtest/gtest.h>

using S = TSqlStatementSplitter;

TEST(SqlStatementSplitter, PostgresScripts) {
    const QString script =
        "-- setup; not a statement\n"
        "create table t (a text default 'x;y', \"b;c\" int);\n"
        "/* block; comment */ insert into t values ('it''s; fine', 1);\n"
        "create function f() returns int as $body$ begin return 1; end; $body$ language plpgsql;\n"
        "do $$ begin perform 1; end $$;\n"
        "select 1::int; ;  \n"
        "-- only a comment at the end";
    const auto statements = S::Split(script, S::Postgres);
    ASSERT_EQ(statements.size(), 5);
    EXPECT_EQ(statements[0].Text, "-- setup; not a statement\ncreate table t (a text default 'x;y', \"b;c\" int)");
    EXPECT_EQ(statements[0].Line, 2);
    EXPECT_EQ(statements[1].Text, "/* block; comment */ insert into t values ('it''s; fine', 1)");
    EXPECT_EQ(statements[1].Line, 3);
    EXPECT_EQ(statements[2].Text,
              "create function f() returns int as $body$ begin return 1; end; $body$ language plpgsql");
    EXPECT_EQ(statements[3].Text, "do $$ begin perform 1; end $$");
    // The lone semicolon after select 1::int adds no empty statement, so five statements come out
    // of six terminators.
    EXPECT_EQ(statements[4].Text, "select 1::int");
    EXPECT_EQ(statements[4].Line, 6);
    // An empty script, or one with only comments and blanks between semicolons, yields no
    // statements at all.
    EXPECT_TRUE(S::Split("", S::Postgres).isEmpty());
    EXPECT_TRUE(S::Split("  -- nothing\n /* at all */ ; ", S::Postgres).isEmpty());
}

TEST(SqlStatementSplitter, OracleScriptsWithPlsqlBlocks) {
    const QString script =
        "insert into t values ('a;b');\n"
        "create or replace procedure p is\n"
        "begin\n"
        "  insert into t values ('x'); -- a comment; with semicolon\n"
        "end;\n"
        "/\n"
        "select 1 from dual\n"
        "/\n"
        "begin null; end;\n"
        "/\n"
        "update t set a = 'q' where a = '/';\n";
    // Inside a block opened by create procedure or begin, semicolons do not end the statement;
    // only the slash line does. Such a block keeps its final semicolon (statements 1 and 3), while
    // plain statements lose theirs.
    const QStringList statements = S::SplitTexts(script, S::Oracle);
    ASSERT_EQ(statements.size(), 5);
    EXPECT_EQ(statements[0], "insert into t values ('a;b')");
    EXPECT_EQ(statements[1],
              "create or replace procedure p is\nbegin\n  insert into t values ('x'); -- a comment; with semicolon\nend;");
    EXPECT_EQ(statements[2], "select 1 from dual");
    EXPECT_EQ(statements[3], "begin null; end;");
    // A slash inside a quoted literal is not taken as a terminator line.
    EXPECT_EQ(statements[4], "update t set a = 'q' where a = '/'");
}

TEST(SqlStatementSplitter, UnterminatedTextsDoNotLoseTheRest) {
    // A literal, comment or dollar quote that never closes keeps the rest of the script as one
    // statement instead of dropping it.
    EXPECT_EQ(S::SplitTexts("select 'open", S::Postgres), QStringList{"select 'open"});
    EXPECT_EQ(S::SplitTexts("select 1 /* open", S::Postgres), QStringList{"select 1 /* open"});
    EXPECT_EQ(S::SplitTexts("select $a$ x; y", S::Postgres), QStringList{"select $a$ x; y"});
    // $1 and $2 are parameters, not dollar-quote tags, so the semicolon after them still splits.
    EXPECT_EQ(S::SplitTexts("select $1, $2; select 2", S::Postgres), (QStringList{"select $1, $2", "select 2"}));
}
