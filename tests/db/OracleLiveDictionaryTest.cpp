/*
 * Runs the Oracle dictionary against a real server. It logs on from parameters, recreates a table
 * with a quoted mixed-case name, a primary key, a default and a unique index, then checks the
 * columns, types, keys and indexes the dictionary reports for the current schema, and drops the
 * table.
 */
#include "db/UDBDictionary.h"
#include "db/UDBLogon.h"
#include "db/UDBObjectFactory.h"
#include "db/UTableInfo.h"
#include "db/UUniSqlExecutor.h"
#include "dbaccess/UDBConnection.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

// Against a real Oracle when TARNLIGHT_TEST_ORACLE holds user/password@host:port/service.
TEST(OracleLive, DictionaryAndDialectOnARealServer) {
    REQUIRE_ORACLE_SERVER(oracle);
    TDBObjectFactory factory("Oracle");
    ASSERT_TRUE(factory.GetLogon()->LogonFromParams(TNameValueList(
        {"oracle_username=" + oracle.User, "oracle_password=" + oracle.Password,
         "oracle_database=" + oracle.Server})));
    TUniSqlExecutor executor(&factory.GetConnection());
    // The anonymous block, ended by a slash line, drops the table and ignores the error when the
    // table is absent, so the script also runs on a fresh schema.
    executor.Execute("begin execute immediate 'drop table \"Live Dict\"'; exception when others then null; end;\n/\n"
                     "create table \"Live Dict\" (id number(10) primary key, \"Name\" varchar2(40 char) not null, "
                     "amount number, created timestamp(6) default systimestamp);\n"
                     "create unique index live_dict_name on \"Live Dict\" (\"Name\");\n");
    TDBDictionary& dictionary = *factory.GetDictionary();
    // An empty schema reads from the session's current schema.
    const auto info = dictionary.GetTableInfo("", "Live Dict");
    // Unquoted column names come back upper-cased while the quoted "Name" keeps its case.
    EXPECT_EQ(info->FieldNames, (QStringList{"ID", "Name", "AMOUNT", "CREATED"}));
    EXPECT_EQ(info->FieldTypes.Value("ID"), "number(10,0)");
    EXPECT_EQ(info->FieldTypes.Value("Name"), "varchar2(40)");
    // A NUMBER declared without precision or scale is reported with both empty, as in the TypeText
    // cases.
    EXPECT_EQ(info->FieldTypes.Value("AMOUNT"), "number(,)");
    EXPECT_TRUE(info->PrimaryKeys.BoolValue("ID"));
    EXPECT_TRUE(info->NotNulls.BoolValue("Name"));
    EXPECT_EQ(info->IndexColumns.Value("LIVE_DICT_NAME"), "Name");
    EXPECT_TRUE(dictionary.GetUniqueKeyColumns("", "Live Dict").contains("Name"));
    EXPECT_FALSE(dictionary.GetCurrentSchema().isEmpty());
    EXPECT_TRUE(dictionary.GetTableNames("").contains("Live Dict"));
    executor.Execute("drop table \"Live Dict\"");
}
