/*
 * Table tests for TParamParser::Parse. Each case gives SQL text, the distinct parameter names
 * expected in first-seen order, how many places they occur, and the text after Rewrite numbers
 * them as $n. The cases cover quoted strings and identifiers, line and block comments, dollar
 * quotes, :: casts, :=, E'' and q'[]' literals, non-ASCII names and an unclosed comment. Names
 * match case-insensitively, so :v, :V, :v give the one name "v" and three occurrences.
 */
#include "dbaccess/UParamParser.h"

#include <gtest/gtest.h>

namespace {

struct TCase {
    const char* Sql;
    QStringList Names;
    int Occurrences;
    const char* PgForm;  // parameters replaced as the PostgreSQL provider does
};

// Keeps the generated test names short; the SQL shows in failure messages anyway.
void PrintTo(const TCase&, std::ostream* os) { *os << "sql"; }

// Rewrite calls the lambda once per occurrence with its occurrence index and name index. Numbering
// by name index lets repeats share a placeholder, so :a, :b, :a become $1, $2, $1.
QString PgForm(const TParsedSql& parsed) {
    return parsed.Rewrite([](int, int nameIndex) { return QStringLiteral("$") + QString::number(nameIndex + 1); });
}

class ParamParserTable : public ::testing::TestWithParam<TCase> {};

TEST_P(ParamParserTable, FindsOnlyRealParameters) {
    const TCase& c = GetParam();
    SCOPED_TRACE(c.Sql);
    const TParsedSql parsed = TParamParser::Parse(QString::fromUtf8(c.Sql));
    EXPECT_EQ(parsed.Names, c.Names);
    EXPECT_EQ(int(parsed.Occurrences.size()), c.Occurrences);
    EXPECT_EQ(PgForm(parsed), QString::fromUtf8(c.PgForm));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParamParserTable,
    ::testing::Values(
        TCase{"select * from t where a = :a and b = :b", {"a", "b"}, 2, "select * from t where a = $1 and b = $2"},
        TCase{"update t set x = :v where y = :V or z = :v", {"v"}, 3, "update t set x = $1 where y = $1 or z = $1"},
        TCase{"select to_char(d, 'HH24:MI:SS') from t where d > :since", {"since"}, 1,
              "select to_char(d, 'HH24:MI:SS') from t where d > $1"},
        TCase{"select 'it''s :not' || :yes", {"yes"}, 1, "select 'it''s :not' || $1"},
        TCase{"select a::text, b ::int from t where c = :c::int", {"c"}, 1,
              "select a::text, b ::int from t where c = $1::int"},
        TCase{"select \"col:x\" from t -- where :gone\nwhere y = :y /* :also :gone */", {"y"}, 1,
              "select \"col:x\" from t -- where :gone\nwhere y = $1 /* :also :gone */"},
        TCase{"select $$ :inside $$, $tag$ :x $tag$, :out", {"out"}, 1, "select $$ :inside $$, $tag$ :x $tag$, $1"},
        TCase{"select E'\\' :x' , :y from V$SESSION", {"y"}, 1, "select E'\\' :x' , $1 from V$SESSION"},
        TCase{"begin x := :val; end;", {"val"}, 1, "begin x := $1; end;"},
        TCase{"select q'[ :a ']' from dual where b = :b", {"b"}, 1, "select q'[ :a ']' from dual where b = $1"},
        TCase{"select 'x' from t where :näme = 1", {"näme"}, 1, "select 'x' from t where $1 = 1"},
        TCase{"select ':a' /* unclosed", {}, 0, "select ':a' /* unclosed"}));

// Numbering by occurrence index gives every place its own number instead, :1, :2, :3 here, while
// the third place still refers to name index 0.
TEST(ParamParser, RewriteByOccurrenceNumbersEveryPlace) {
    const TParsedSql parsed = TParamParser::Parse(QStringLiteral("insert into t values (:a, :b, :a)"));
    const QString oracle = parsed.Rewrite([](int occurrence, int) { return QStringLiteral(":") + QString::number(occurrence + 1); });
    EXPECT_EQ(oracle, QStringLiteral("insert into t values (:1, :2, :3)"));
    ASSERT_EQ(parsed.Occurrences.size(), 3u);
    EXPECT_EQ(parsed.Occurrences[2].NameIndex, 0);
}

}  // namespace
