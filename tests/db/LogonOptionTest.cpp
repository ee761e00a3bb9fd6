/*
 * Tests how logon settings are stored, loaded and turned into connections, and the password cipher
 * they use for stored passwords. The cipher tests pin encrypted hex against fixed answers,
 * round-trip texts in many scripts, and check its error messages and how the pass phrase is
 * chosen. The logon-option tests save and load Postgres and Oracle options through the registry,
 * session ini files and name=value parameters, then apply them to a new connection and read them
 * back. Tests that write the registry or files first create a TempHome.
 */
#include "db/UCryptUtil.h"
#include "db/UDBObjectFactory.h"
#include "db/UOracleDBLogonOption.h"
#include "db/UPostgresDBLogonOption.h"
#include "dbaccess/UDBConnection.h"
#include "platform/UException.h"
#include "platform/UNameValueList.h"
#include "platform/URegistry.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

using testsupport::TempHome;

TEST(PasswordCipher, KnownAnswers) {
    // Expected values computed independently with the openssl command line (DES-ECB, key
    // from the MD5 of the pass phrase as the cipher prescribes).
    struct Case { QString plain, hex; } cases[] = {
        {"secret8c", "3f201b2266d22bf2"},                    // 8 characters: one block
        {"abcdefghi", "4c42f9f1bffc1f46ceded589996d93d6"},   // 9 characters: two blocks
        {"tiger", "59c41690a96e2ab5"},
        {QStringLiteral("café"), "438596926793b468"},        // Latin-1 characters keep one byte
        {"", ""},
    };
    // Each case must encrypt to its hex, decrypt back, and decrypt the same from upper-case hex
    // digits.
    for (const auto& c : cases) {
        EXPECT_EQ(TCryptUtil::EncryptPassword(c.plain), c.hex) << c.plain.toStdString();
        EXPECT_EQ(TCryptUtil::DecryptPassword(c.hex), c.plain);
        EXPECT_EQ(TCryptUtil::DecryptPassword(c.hex.toUpper()), c.plain);
    }
    // The 17 digits leave one over after the first 8-byte block, and that digit is dropped.
    EXPECT_EQ(TCryptUtil::DecryptPassword("596ab305642ccfd5c"), "tiger");  // odd digit ignored
}

// The pass phrase is process-wide state, so this test restores it at its end. A non-empty
// environment value takes precedence over the setting.
TEST(PasswordCipher, PassPhraseIsASettingWithEnvironmentOverride) {
    TCryptUtil::SetPassPhrase("12345");
    EXPECT_EQ(TCryptUtil::EncryptPassword("tiger"), "1b65d317b93b83eb");
    qputenv("TARNLIGHT_CRYPT_PASSPHRASE", "40917");
    // With this environment value, "tiger" encrypts to the same hex as in KnownAnswers.
    EXPECT_EQ(TCryptUtil::EncryptPassword("tiger"), "59c41690a96e2ab5");
    qunsetenv("TARNLIGHT_CRYPT_PASSPHRASE");
    TCryptUtil::SetPassPhrase("");
    // Once the setting is emptied and the variable removed, PassPhrase() reports "40917", the
    // value the environment gave above.
    EXPECT_EQ(TCryptUtil::PassPhrase(), "40917");
}

TEST(PasswordCipher, CharactersBeyondLatin1SurviveAndErrorsAreNamed) {
    for (const QString& text : {QStringLiteral("пароль"), QStringLiteral("日本語パス"), QStringLiteral("a€b")})
        EXPECT_EQ(TCryptUtil::DecryptPassword(TCryptUtil::EncryptPassword(text)), text);
    try {
        // A text whose last character is NUL is refused rather than encrypted.
        TCryptUtil::EncryptPassword(QString("ab") + QChar(u'\0'));
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Error: the last char is NULL char.");
    }
    try {
        TCryptUtil::DecryptPassword("zz");
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Error: not a Hex String");
    }
}

TEST(LogonOption, RecentLogonListKeysAndLastNames) {
    TempHome home;
    TPostgresDBLogonOption option;
    // Each database type keeps its recent logons under its own registry key.
    EXPECT_EQ(option.GetRegistryKey(), "Software\\Velmora\\PostgresList");
    EXPECT_EQ(TOracleDBLogonOption().GetRegistryKey(), "Software\\Velmora\\OracleList");
    option.Username = "scott";
    option.Port = "5432";
    option.SaveToRegistry("DOMAIN\\scott@db:5432:sales");
    // A hand-made subkey stands in for an older encoding of the backslash, and LastTime holds no
    // logon. The listing below returns the first decoded and leaves the second out.
    TRegistry("Software\\Velmora\\PostgresList\\old_$slash$_style").WriteString("Server", "x");
    TRegistry("Software\\Velmora\\PostgresList\\LastTime").WriteString("When", "now");
    QStringList recent = option.GetRecentLogons();
    recent.sort();
    EXPECT_EQ(recent, (QStringList{"DOMAIN\\scott@db:5432:sales", "old\\style"}));
    // The current encoding of a backslash in a key name is two slashes.
    EXPECT_EQ(TPostgresDBLogonOption::EncodeKeyName("a\\b"), "a//b");
    option.SetLastLogonName("DOMAIN\\scott@db:5432:sales", "Source");
    EXPECT_EQ(option.GetLastLogonName("Source"), "DOMAIN\\scott@db:5432:sales");
    // A role with no last logon saved yields an empty name.
    EXPECT_EQ(option.GetLastLogonName("Dest"), "");
}

TEST(LogonOption, RegistryKeepsThePasswordOnlyWhenAskedButIniAlways) {
    TempHome home;
    TPostgresDBLogonOption option;
    option.Username = "u";
    option.Password = "pw";
    option.Server = "db";
    option.Port = "6543";
    option.UseUnicode = "True";
    option.SaveToRegistry("entry");
    // SavePassword is not set, so the registry entry gets no password.
    EXPECT_EQ(TRegistry("Software\\Velmora\\PostgresList\\entry").ReadString("Password"), "");

    const QString file = home.FilePath("s.uld");
    option.SaveToIni(file, "SourceDB");
    const QByteArray text = testsupport::ReadAll(file);
    // The ini file always gets the password, encrypted with the same cipher, and never as plain
    // text.
    EXPECT_TRUE(text.contains("Password=" + TCryptUtil::EncryptPassword("pw").toLatin1()));
    EXPECT_FALSE(text.contains("=pw"));
    EXPECT_TRUE(text.contains("DBType=PostgreSQL"));
    // The written file may be read by neither group nor others.
    EXPECT_FALSE(QFile::permissions(file) & (QFile::ReadGroup | QFile::ReadOther));

    TPostgresDBLogonOption loaded;
    // The section is found even when its name is written in lower case.
    loaded.LoadFromIni(file, "sourcedb");
    EXPECT_EQ(loaded.Password, "pw");
    EXPECT_EQ(loaded.Port, "6543");
    EXPECT_EQ(loaded.UseUnicode, "True");

    TPostgresDBLogonOption fromRegistry;
    fromRegistry.LoadFromRegistry("entry");
    EXPECT_EQ(fromRegistry.Password, "");
    EXPECT_EQ(fromRegistry.Port, "6543");
    // Only after SavePassword is set does a registry save keep the password.
    option.SavePassword = true;
    option.SaveToRegistry("entry");
    fromRegistry.LoadFromRegistry("entry");
    EXPECT_EQ(fromRegistry.Password, "pw");
}

TEST(LogonOption, IniDefaultsAndMissingRegistryUnicode) {
    TempHome home;
    const QString file = home.FilePath("hand.uld");
    // The file gives each section one setting, so every other value must come from defaults.
    testsupport::WriteAll(file, "[SourceDB]\nServer=pg\n[TargetDB]\nDatabase=ORCL\n");
    TPostgresDBLogonOption pg;
    pg.LoadFromIni(file, "SourceDB");
    EXPECT_EQ(pg.Port, "5432");
    // A Postgres option missing from the ini file falls back to port 5432 and to "False" for
    // Unicode.
    EXPECT_EQ(pg.UseUnicode, "False");
    TOracleDBLogonOption ora;
    ora.LoadFromIni(file, "TargetDB");
    EXPECT_EQ(ora.Port, "1521");
    TRegistry("Software\\Velmora\\OracleList\\bare").WriteString("Username", "x");
    ora.LoadFromRegistry("bare");
    // A registry entry without the Unicode value yields "0", where a missing ini value yields
    // "False".
    EXPECT_EQ(ora.UseUnicode, "0");
}

TEST(LogonOption, CommandLineParametersWithFallbacks) {
    TPostgresDBLogonOption pg;
    // The postgres_ prefixed name wins over the plain one and is trimmed. Unprefixed values fill
    // what no prefixed one gives, and the Unicode value is lower-cased.
    pg.LoadFromParams(TNameValueList({"username=plain", "postgres_username= pg ", "password=pw", "server=host",
                                      "postgres_unicode=TRUE"}));
    EXPECT_EQ(pg.Username, "pg");
    EXPECT_EQ(pg.Password, "pw");
    EXPECT_EQ(pg.Server, "host");
    EXPECT_EQ(pg.Port, "");
    EXPECT_EQ(pg.UseUnicode, "true");
    auto connection = CreateDBConnection("PostgreSQL");
    pg.ApplyToConnection(*connection);
    // The option's Port stays empty while the connection gets 5432.
    EXPECT_EQ(connection->Port(), 5432);  // no port given

    TOracleDBLogonOption ora;
    ora.LoadFromParams(TNameValueList({"oracle_username=scott", "oracle_password=tiger",
                                       "oracle_database=dbhost:1521:ORCL", "mode=SysDBA"}));
    EXPECT_EQ(ora.Database, "dbhost:1521:ORCL");
    EXPECT_EQ(ora.Mode, "SysDBA");
    EXPECT_EQ(ora.UseUnicode, "False");
    // The parameter text starts each pair with a space, quotes every value, writes each name with
    // the oracle_ prefix and hides the password behind asterisks.
    EXPECT_EQ(ora.GetParamsText(true),
              " oracle_username=\"scott\" oracle_password=\"********\" oracle_database=\"dbhost:1521:ORCL\" "
              "oracle_mode=\"SysDBA\" oracle_unicode=\"False\"");
}

// Every form the help names reaches the connection as given, from parameters and from a
// [TargetDB] section that gives Database alone, and is written back the same way.
TEST(LogonOption, OracleDatabaseFormsFromParametersAndSessionSections) {
    TempHome home;
    // Only the host:port:SID form turns on Direct. A TNS alias, a host:port/service name and a
    // full descriptor go to the server unchanged with Direct left empty.
    struct Case { QString database, expectServer, expectDirect; } cases[] = {
        {"dbhost:1521:ORCL", "dbhost:1521:ORCL", "True"},
        {"SALES_TNS", "SALES_TNS", ""},
        {"dbhost:1521/ORCLPDB", "dbhost:1521/ORCLPDB", ""},
        {"(DESCRIPTION=(ADDRESS=(PROTOCOL=TCP)(HOST=h)(PORT=1))(CONNECT_DATA=(SERVICE_NAME=s)))",
         "(DESCRIPTION=(ADDRESS=(PROTOCOL=TCP)(HOST=h)(PORT=1))(CONNECT_DATA=(SERVICE_NAME=s)))", ""},
    };
    for (const auto& c : cases) {
        TOracleDBLogonOption fromParams;
        fromParams.LoadFromParams(TNameValueList({"oracle_username=scott", "oracle_password=tiger", "oracle_database=" + c.database}));
        const QString file = home.FilePath("s.uld");
        testsupport::WriteAll(file, ("[TargetDB]\nUsername=scott\nDatabase=" + c.database + "\n").toUtf8());
        TOracleDBLogonOption fromIni;
        fromIni.LoadFromIni(file, "TargetDB");
        // Both the parameters and the ini file must reach the connection the same way, and reading
        // the connection back must yield the same server text.
        for (TOracleDBLogonOption* option : {&fromParams, &fromIni}) {
            auto connection = CreateDBConnection("Oracle");
            option->ApplyToConnection(*connection);
            EXPECT_EQ(connection->Server(), c.expectServer) << c.database.toStdString();
            EXPECT_EQ(connection->SpecificOptions().Value("Direct"), c.expectDirect) << c.database.toStdString();
            TOracleDBLogonOption back;
            back.LoadFromConnection(*connection);
            EXPECT_EQ(back.GetServerString(), c.expectServer) << c.database.toStdString();
        }
        EXPECT_TRUE(fromParams.GetParamsText(true).contains("oracle_database=\"" + c.database + "\""))
            << fromParams.GetParamsText(true).toStdString();
    }
}

// A port that is no number once connected quietly on 5432, which may be another server.
TEST(LogonOption, APortThatIsNoNumberIsRefused) {
    // Each value is rejected for a different reason: not digits, zero, above 65535, an inner
    // blank, a sign, or trailing text.
    for (const char* port : {"abc", "0", "70000", "54 32", "-1", "5432x"}) {
        TPostgresDBLogonOption pg;
        pg.LoadFromParams(TNameValueList({"postgres_server=host", QStringLiteral("postgres_port=") + port}));
        auto connection = CreateDBConnection("PostgreSQL");
        try {
            pg.ApplyToConnection(*connection);
            ADD_FAILURE() << "accepted port " << port;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("The port \"%1\" is not a number from 1 to 65535.").arg(port));
        }
    }
    TPostgresDBLogonOption pg;
    // Blanks around a valid port are trimmed before it is checked.
    pg.LoadFromParams(TNameValueList({"postgres_port= 6543 "}));
    auto connection = CreateDBConnection("PostgreSQL");
    pg.ApplyToConnection(*connection);
    EXPECT_EQ(connection->Port(), 6543);
}

TEST(LogonOption, OracleDirectAndAliasConnections) {
    // With TCP/IP Connect, the separate server, port and database are joined into
    // host:port:database and Direct is set. The mode is matched without regard to case, and an
    // unknown one becomes cmNormal.
    struct Case { QString protocol, server, port, database, mode, expectServer, expectDirect, expectMode; } cases[] = {
        {"OCI Connect", "", "", "dbhost:1521:ORCL", "sysdba", "dbhost:1521:ORCL", "True", "cmSysDBA"},
        {"TCP/IP Connect", "dbhost", "1522", "ORCL", "SYSOPER", "dbhost:1522:ORCL", "True", "cmSysOper"},
        {"OCI Connect", "", "", "SALES_TNS", "normal", "SALES_TNS", "", "cmNormal"},
        {"OCI Connect", "", "", "SALES_TNS", "boss", "SALES_TNS", "", "cmNormal"},
    };
    for (const auto& c : cases) {
        TOracleDBLogonOption ora;
        ora.Protocol = c.protocol;
        ora.Server = c.server;
        ora.Port = c.port;
        ora.Database = c.database;
        ora.Mode = c.mode;
        ora.UseUnicode = "true";
        auto connection = CreateDBConnection("Oracle");
        ora.ApplyToConnection(*connection);
        EXPECT_EQ(connection->Server(), c.expectServer);
        EXPECT_EQ(connection->SpecificOptions().Value("Direct"), c.expectDirect);
        EXPECT_EQ(connection->SpecificOptions().Value("ConnectMode"), c.expectMode);
        EXPECT_EQ(connection->SpecificOptions().Value("CharLength"), "0");
        // The connection's port stays 0 because any port travels inside the server string.
        EXPECT_EQ(connection->Port(), 0);

        TOracleDBLogonOption back;
        back.LoadFromConnection(*connection);
        EXPECT_EQ(back.GetServerString(), c.expectServer);
    }
}

TEST(LogonOption, ValidationAndLogonNames) {
    TPostgresDBLogonOption pg;
    // Validate reports the first empty field in this order. Each pass fills one more field, so
    // every message is seen once before all are set.
    const std::pair<QString TPostgresDBLogonOption::*, const char*> steps[] = {
        {&TPostgresDBLogonOption::Username, "Please enter Username."},
        {&TPostgresDBLogonOption::Password, "Please enter Password."},
        {&TPostgresDBLogonOption::Server, "Please enter Server (hostname or ip)."},
        {&TPostgresDBLogonOption::Port, "Please enter Port."},
    };
    for (const auto& [field, message] : steps) {
        EXPECT_FALSE(pg.Validate());
        EXPECT_EQ(pg.ErrorMessage, message);
        pg.*field = "x";
    }
    EXPECT_TRUE(pg.Validate());
    TOracleDBLogonOption ora;
    ora.Username = "u";
    ora.Password = "p";
    EXPECT_FALSE(ora.Validate());
    // An Oracle option with user and password set still needs a database.
    EXPECT_EQ(ora.ErrorMessage, "Please select or input Database");

    auto connection = CreateDBConnection("PostgreSQL");
    connection->SetUserName("scott");
    connection->SetServer("db");
    EXPECT_EQ(TDBLogonOption::GetLogonName(*connection), "scott@db");
    connection->SetPort(5432);
    connection->SetDatabase("sales");
    // Port and database are appended only once they are set; with neither, the name is just
    // user@server.
    EXPECT_EQ(TDBLogonOption::GetLogonName(*connection), "scott@db:5432:sales");
    // UseUnicode was never set on this option, so its value is empty in the description.
    EXPECT_EQ(pg.GetDescription(), "DBType: PostgreSQL, UseSSH: 0, UseUnicode: ");
    EXPECT_EQ(TDBObjectFactory::NewDBLogonOption("Oracle")->ClassName(), "TOracleDBLogonOption");
}
