/*
 * Checks how database type names are shortened, displayed and expanded from prefixes, and how role
 * class names are built. It then checks the class registry: an object is created by its qualified
 * name, an unknown name reports the name it looked for, and a registered class of the wrong base
 * gives a cast error.
 */
#include "base/URttiUtil.h"
#include "db/UDBDictionary.h"
#include "db/UDBHelper.h"
#include "db/UDBObjectFactory.h"
#include "db/UDBUtil.h"
#include "engine/UDBConvertObjectFactory.h"
#include "schema/UTableCreator.h"

#include <gtest/gtest.h>

namespace {
// Registered under a role's name for a made-up database type, with the wrong base class.
class TTestkindTableCreator : public TObject {};
// For the made-up type "Testkind" the factory derives these two names. The table creator derives
// only from TObject, so the checked cast fails.
class TTestkindDBHelper : public TDBHelper {};
const TClassRegistration<TTestkindTableCreator> kWrongKind("TTestkindTableCreator");
const TClassRegistration<TTestkindDBHelper> kHelper("TTestkindDBHelper");

// Returns the message of an Exception thrown by f, or "no error". Exceptions of other types
// propagate.
QString ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "no error";
}
}  // namespace

TEST(DBTypeNames, ConversionRules) {
    // Columns: input, short name, display name, and the expansion of a short prefix (PG gives
    // Postgres).
    struct Case { QString in, shortName, display, expanded; } cases[] = {
        {"PostgreSQL", "Postgres", "PostgreSQL", "PostgreSQL"},
        {"postgresql 12", "Postgres", "postgresql 12", "postgresql 12"},
        {"Postgres", "Postgres", "PostgreSQL", "Postgres"},
        {"Oracle", "Oracle", "Oracle", "Oracle"},
        {"Microsoft SQL Server", "MsSql", "Microsoft SQL Server", "Microsoft SQL Server"},
        {"MySQL", "Mysql", "MySQL", "MySQL"},
        {"Mysql", "Mysql", "MySQL", "Mysql"},
        {"SQLite3", "Sqlite", "SQLite3", "SQLite3"},
        {"dbf files", "DBF", "dbf files", "dbf files"},
        {"Sqlite", "Sqlite", "SQLite", "Sqlite"},
        {"MsSql", "MsSql", "SQL Server", "MsSql"},
        {"PG", "PG", "PG", "Postgres"},
        {"Ora", "Ora", "Ora", "Oracle"},
        {"My", "My", "My", "Mysql"},
        {"Sql", "Sql", "Sql", "MsSql"},
        {"Mdb", "Mdb", "Mdb", "Access"},
        {"ora", "ora", "ora", "ora"},  // expansion is case-sensitive
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetShortDBType(c.in), c.shortName) << c.in.toStdString();
        EXPECT_EQ(GetDisplayDBType(c.in), c.display) << c.in.toStdString();
        EXPECT_EQ(GetDBTypeFromPrefix(c.in), c.expanded) << c.in.toStdString();
    }
    // The class name is "U" plus short type plus role, a dot, then "T" plus short type plus role.
    EXPECT_EQ(GetDBClassName("PostgreSQL", "DBHelper"), "UPostgresDBHelper.TPostgresDBHelper");
    EXPECT_EQ(GetDBClassName("Oracle", "Writer"), "UOracleWriter.TOracleWriter");
}

TEST(ClassRegistry, CreatesByQualifiedNameAndChecksTheKind) {
    EXPECT_EQ(TRttiUtil::QualifiedName("TPostgresDBHelper"), "UPostgresDBHelper.TPostgresDBHelper");
    auto helper = TDBObjectFactory::NewDBHelper("Testkind");
    ASSERT_TRUE(helper);
    EXPECT_EQ(helper->ClassName(), "TTestkindDBHelper");

    EXPECT_EQ(ErrorOf([] { TRttiUtil::CreateObject("UNoSuch.TNoSuch"); }), "Can not find class type: UNoSuch.TNoSuch");
    // DB2 has no registered helper, so the message shows the qualified name that was looked up.
    EXPECT_EQ(ErrorOf([] { TDBObjectFactory::NewDBHelper("DB2"); }),
              "Can not find class type: UDB2DBHelper.TDB2DBHelper");
    EXPECT_EQ(ErrorOf([] { TTableCreator::NewTableCreator("Testkind"); }),
              "Cast Error: TObject to TTableCreator, Real type: TTestkindTableCreator");
}

TEST(ClassRegistry, BothProductTypesHaveTheirDictionaries) {
    // The full name, the short name and a name with a version all resolve to a type whose
    // dictionary exists.
    for (const char* type : {"PostgreSQL", "Postgres", "postgresql 15", "Oracle"})
        EXPECT_NO_THROW(TDBObjectFactory{QString(type)}) << type;
}
