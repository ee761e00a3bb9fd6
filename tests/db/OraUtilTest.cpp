/*
 * Checks the helpers that read Oracle client configuration: pulling alias names out of
 * tnsnames.ora text, and finding that file through the ORACLE_HOME and TNS_ADMIN environment
 * variables.
 */
#include "db/UOraUtil.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(OraUtil, AliasesOfTnsNames) {
    const QString text =
        "# comment = not an alias\n"
        "ORCL.WORLD =\n  (DESCRIPTION = (ADDRESS = (PROTOCOL = TCP)(HOST = db1)(PORT = 1521))\n"
        "    (CONNECT_DATA = (SERVICE_NAME = orcl)))\n"
        "SALES.EXAMPLE.COM=(DESCRIPTION=(ADDRESS=(HOST=db2)(PORT=1521))(CONNECT_DATA=(SID=S1)))\n"
        "MY-DB = (DESCRIPTION = (ADDRESS = (HOST = db3)))\n"
        "   # indented comment\n";
    // Comment lines, indented ones included, and continuation lines give no alias. ORCL.WORLD
    // comes back as ORCL, while SALES.EXAMPLE.COM keeps its dots.
    EXPECT_EQ(TOraUtil::ParseTnsNames(text), (QStringList{"ORCL", "SALES.EXAMPLE.COM", "MY-DB"}));
}

TEST(OraUtil, FindsTnsNamesThroughTheEnvironment) {
    testsupport::TempHome home;
    QDir(home.Path()).mkpath("oracle/network/admin");
    testsupport::WriteAll(home.FilePath("oracle/network/admin/tnsnames.ora"), "HOMEDB = (DESCRIPTION=)\n");
    qputenv("ORACLE_HOME", home.FilePath("oracle").toUtf8());
    qunsetenv("TNS_ADMIN");
    EXPECT_EQ(TOraUtil::GetOCIAliases(), QStringList{"HOMEDB"});
    QDir(home.Path()).mkpath("tns");
    testsupport::WriteAll(home.FilePath("tns/tnsnames.ora"), "ADMINDB = (DESCRIPTION=)\n");
    // With both variables set, the file under TNS_ADMIN is read instead of the one under
    // ORACLE_HOME.
    qputenv("TNS_ADMIN", home.FilePath("tns").toUtf8());
    EXPECT_EQ(TOraUtil::GetOCIAliases(), QStringList{"ADMINDB"});
    EXPECT_FALSE(TOraUtil::IsSqlLoaderInstalled());
    qunsetenv("TNS_ADMIN");
    qunsetenv("ORACLE_HOME");
    // With neither variable set there is no file to read, and the list is empty.
    EXPECT_TRUE(TOraUtil::GetOCIAliases().isEmpty());
}
