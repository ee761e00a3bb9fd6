/*
 * Checks how TDBFieldTypeMap turns a column type text from a source database into the text a
 * created destination column gets. ExpectConversions makes a new map for each group of cases, sets
 * the source and destination databases, and compares ConvertType with the expected text, so no
 * case can lean on state left by another test. The groups cover PostgreSQL to Oracle, Oracle to
 * PostgreSQL, and the same database on both sides. They also check that ConvertTypes keeps the
 * column order, that nothing is converted before both databases are set, and how GetBaseType
 * normalises a type text.
 */
#include "platform/UNameValueList.h"
#include "schema/UDBFieldTypeMap.h"
#include "schema/SchemaTestSupport.h"

#include <gtest/gtest.h>

namespace {

// One row of a conversion table: the type text as the source dictionary gives it and the exact
// text ConvertType must return.
struct TypeCase {
    const char* Source;
    const char* Expected;
};

// The failure message carries the source database and the source type, so a failing row can be
// found in a long list.
void ExpectConversions(const char* from, const char* to, std::initializer_list<TypeCase> cases) {
    TDBFieldTypeMap map;
    map.SetSourceDBType(from);
    map.SetDestDBType(to);
    for (const TypeCase& c : cases) EXPECT_EQ(map.ConvertType(c.Source), c.Expected) << from << " " << c.Source;
}

}  // namespace

// Column type texts as the PostgreSQL dictionary gives them, and the Oracle types a created
// destination table gets.
TEST(FieldTypeMap, PostgresToOracleWorkedTable) {
    // National lengths are doubled: character varying(12) gives nvarchar2(24), and 1000 gives
    // nvarchar2(2000), the largest NVARCHAR2. From 1001 on, the doubled length would pass that
    // limit, so the column becomes nclob; empty parentheses give clob.
    ExpectConversions("PostgreSQL", "Oracle",
                      {
                          {"integer", "number"},
                          {"smallint", "number"},
                          {"bigint", "number"},
                          {"serial", "number"},
                          {"bigserial", "number"},
                          {"real", "binary_float"},
                          {"numeric(12,2)", "number(12,2)"},
                          {"numeric(10,0)", "number(10,0)"},
                          {"numeric(,)", "number"},
                          // National lengths count UTF-16 units: an emoji takes two.
                          {"character varying(12)", "nvarchar2(24)"},
                          {"character varying(50)", "nvarchar2(100)"},
                          {"character varying()", "clob"},
                          {"character varying(1000)", "nvarchar2(2000)"},
                          {"character varying(1001)", "nclob"},
                          {"character varying(2001)", "nclob"},
                          {"text", "clob"},
                          {"bytea", "blob"},
                          {"boolean", "number(1)"},
                          {"date", "date"},
                          {"timestamp without time zone", "timestamp"},
                          {"xml", "nclob"},
                          {"interval", "varchar2(255)"},
                          {"inet", "varchar2(255)"},
                          {"cidr", "varchar2(255)"},
                          {"macaddr", "varchar2(255)"},
                      });
}

// Dictionary texts that used to fall to varchar2(255) or give DDL Oracle refuses.
TEST(FieldTypeMap, PostgresToOracleMendedRows) {
    // The limits are checked at both edges: character(500) doubles to NCHAR's 1000 units, while
    // 501 goes to nclob. numeric(38,10) keeps its precision, but numeric(50,10) loses it and
    // becomes plain number.
    ExpectConversions("PostgreSQL", "Oracle",
                      {
                          {"double precision", "binary_double"},
                          {"money", "number"},
                          {"character", "nchar(255)"},
                          {"character(10)", "nchar(20)"},  // UTF-16 units, two for an emoji
                          {"character(500)", "nchar(1000)"},
                          {"character(501)", "nclob"},  // beyond NCHAR's 1000 units
                          {"time without time zone", "interval day(0) to second(6)"},
                          {"time with time zone", "varchar2(32)"},
                          {"timestamp with time zone", "timestamp with time zone"},
                          {"uuid", "varchar2(36)"},
                          {"json", "clob"},
                          {"jsonb", "clob"},
                          {"bit", "varchar2(255)"},  // never a bare "raw"
                          {"bit varying", "varchar2(255)"},
                          {"bit varying(20)", "varchar2(20)"},
                          {"numeric(50,10)", "number"},  // NUMBER's precision ends at 38
                          {"numeric(38,10)", "number(38,10)"},
                          {"array", "clob"},
                          {"integer[]", "clob"},
                          {"character varying[]", "clob"},
                          {"user-defined", "nclob"},
                          {"\"char\"", "char(1)"},
                          {"name", "nvarchar2(126)"},
                          {"no such type", "varchar2(255)"},
                      });
}

// In this direction a number with scale 0, or with empty precision and scale, becomes bigint, and
// any other scale becomes decimal. Upper-case input keeps its base type but falls back to
// varchar(255).
TEST(FieldTypeMap, OracleToPostgres) {
    ExpectConversions("Oracle", "PostgreSQL",
                      {
                          {"number(10,0)", "bigint"},
                          {"number(,)", "bigint"},
                          {"number(10,2)", "decimal(10,2)"},
                          {"timestamp(6)", "timestamp"},
                          {"date", "timestamp"},
                          {"varchar2(100)", "varchar(100)"},
                          {"blob", "bytea"},
                          // Upper case finds the base name but not the length.
                          {"VARCHAR2(100)", "varchar(255)"},
                      });
}

// With the same database on both sides, the types stay as given. The only changes are dictionary
// texts the database would refuse: empty "(,)" or "()" parentheses are dropped, bare character
// gets (255), and the bare word array becomes text. Array types spelled with [] are kept.
TEST(FieldTypeMap, SameDatabaseKeepsTypesApartFromDictionaryFixes) {
    TNameValueList types;
    for (const char* line : {"a=numeric(,)", "b=character varying()", "c=character", "d=character(10)", "e=bit",
                             "f=timestamp with time zone", "g=integer", "h=array", "i=bit varying()", "j=integer[]",
                             "k=character varying[]"})
        types.Add(line);
    TDBFieldTypeMap map;
    map.SetSourceDBType("PostgreSQL");  // the provider name and the short name are one database
    map.SetDestDBType("Postgres");
    EXPECT_EQ(map.ConvertTypes(types).Lines(),
              QStringList({"a=numeric", "b=character varying", "c=character(255)", "d=character(10)", "e=bit",
                           "f=timestamp with time zone", "g=integer", "h=text", "i=bit varying", "j=integer[]",
                           "k=character varying[]"}));

    // Oracle to Oracle changes only the empty number(,) and keeps a sized number.
    TDBFieldTypeMap oracle;
    oracle.SetSourceDBType("Oracle");
    oracle.SetDestDBType("Oracle");
    EXPECT_EQ(oracle.ConvertTypes(TNameValueList(QStringList{"x=number(,)", "y=number(10,2)"})).Lines(),
              QStringList({"x=number", "y=number(10,2)"}));
}

// The input order z, a, m comes back as z, a, m, not sorted by name.
TEST(FieldTypeMap, ConvertTypesKeepsColumnOrder) {
    TDBFieldTypeMap map;
    map.SetSourceDBType("PostgreSQL");
    map.SetDestDBType("Oracle");
    EXPECT_EQ(map.ConvertTypes(TNameValueList(QStringList{"z=text", "a=integer", "m=uuid"})).Lines(),
              QStringList({"z=clob", "a=number", "m=varchar2(36)"}));
}

// ConvertType gives an empty string while either database is still unset.
TEST(FieldTypeMap, NothingIsConvertedUntilBothDatabasesAreKnown) {
    TDBFieldTypeMap map;
    EXPECT_EQ(map.ConvertType("integer"), "");
    map.SetSourceDBType("PostgreSQL");
    EXPECT_EQ(map.ConvertType("integer"), "");
    map.SetDestDBType("Oracle");
    map.SetDestDBType("DB2");  // no table: the Oracle table stays in use
    EXPECT_EQ(map.ConvertType("integer"), "number");
}

// Surrounding spaces are trimmed and the text is lowered. Numeric arguments such as (12,2) are
// removed, but (MAX) stays, lowered, and a multi-word name stays whole.
TEST(FieldTypeMap, BaseType) {
    EXPECT_EQ(TDBFieldTypeMap::GetBaseType(" Numeric(12,2) "), "numeric");
    EXPECT_EQ(TDBFieldTypeMap::GetBaseType("varchar(MAX)"), "varchar(max)");
    EXPECT_EQ(TDBFieldTypeMap::GetBaseType("timestamp with time zone"), "timestamp with time zone");
}
