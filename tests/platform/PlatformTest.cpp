/*
 * Tests the platform layer against a temporary home. TRegistry keys and values are kept in a
 * config file, and the user folders follow XDG variables and report a folder they cannot create.
 * TTextEncoder encodes each encoding, detects it on decode and handles the ANSI code page.
 * TempHome gives each test its own folders.
 */
#include "platform/UException.h"
#include "platform/URegistry.h"
#include "platform/UUserFolders.h"
#include "platform/UTextEncoding.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using testsupport::TempHome;

TEST(Registry, ValuesAndKeysRoundTripWithSeparatorsInNames) {
    TempHome home;
    {
        // Backslashes separate levels in this path, but a name given to OpenKey or WriteString
        // keeps slashes, backslashes, @ and % as one name.
        TRegistry list("Software\\Velmora\\PostgresList");
        TRegistry item = list.OpenKey("scott@db.example/5432\\prod 100%");
        item.WriteString("Server", "db.example");
        item.WriteInteger("Port", 5432);
        list.WriteString("Name/With\\Slashes", "v");
    }
    TRegistry list("software\\velmora\\postgreslist");  // other case, same key
    EXPECT_EQ(list.GetKeyNames(), QStringList{"scott@db.example/5432\\prod 100%"});
    EXPECT_EQ(list.GetValueNames(), QStringList{"Name/With\\Slashes"});
    EXPECT_EQ(list.ReadString("name/with\\slashes"), "v");
    TRegistry item = list.OpenKey("SCOTT@db.example/5432\\prod 100%");
    EXPECT_EQ(item.ReadString("server"), "db.example");
    EXPECT_EQ(item.ReadInteger("Port", 0), 5432);
    EXPECT_FALSE(item.ValueExists("Missing"));
    EXPECT_EQ(item.ReadString("Missing", "d"), "d");
    // DeleteKey removes the subkey with its values, leaving no keys in the list.
    list.DeleteKey("scott@db.example/5432\\prod 100%");
    EXPECT_TRUE(list.GetKeyNames().isEmpty());
    // The registry is stored as a conf file under the temporary home's config folder.
    EXPECT_TRUE(QFile::exists(home.FilePath("config/Velmora/Tarnlight.conf")));
}

TEST(UserFolders, FoldersFollowXdgAndAreCreated) {
    TempHome home;
    const QString data = TUserFolders::DataFolder();
    // DataFolder ends with a slash and is created if it does not exist.
    EXPECT_EQ(data, home.FilePath("data/Tarnlight/"));
    EXPECT_TRUE(QDir(data).exists());
    EXPECT_EQ(TUserFolders::DocumentsDataFolder(), home.FilePath("home/Documents/Tarnlight/"));
}

TEST(UserFolders, UncreatableDataFolderNamesTheFolder) {
    TempHome home;
    testsupport::WriteAll(home.FilePath("blocker"), "file, not folder");
    // XDG_DATA_HOME points at a regular file, so the subfolder cannot be created.
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.FilePath("blocker")));
    try {
        TUserFolders::DataFolder();
        FAIL() << "expected an error";
    } catch (const Exception& e) {
        // The message quotes the full path of the folder that could not be made.
        EXPECT_EQ(e.Message(), "Cannot create \"" + home.FilePath("blocker") + "/Tarnlight\"");
    }
}

TEST(TextEncoding, EncodesAndDetectsEveryEncoding) {
    const QString text = QStringLiteral("Grüße € \"x\"");
    // The expected leading bytes for each encoding; plain UTF-8 and ANSI have none, so detection
    // must tell them apart by content.
    struct Case { TTextEncoding encoding; QByteArray prefix; } cases[] = {
        {TTextEncoding::Utf8, ""},
        {TTextEncoding::Utf8Bom, "\xEF\xBB\xBF"},
        {TTextEncoding::Utf16LE, "\xFF\xFE"},
        {TTextEncoding::Utf16BE, "\xFE\xFF"},
        {TTextEncoding::Ansi, ""},
    };
    for (const auto& c : cases) {
        const QByteArray bytes = TTextEncoder::Encode(text, c.encoding);
        EXPECT_TRUE(bytes.startsWith(c.prefix)) << int(c.encoding);
        TTextEncoding detected{};
        // Decode reports the encoding it detected through the pointer.
        EXPECT_EQ(TTextEncoder::Decode(bytes, &detected), text) << int(c.encoding);
        EXPECT_EQ(detected, c.encoding);
    }
}

TEST(TextEncoding, AnsiIsWindows1252ByDefault) {
    EXPECT_EQ(TTextEncoder::Encode(QStringLiteral("€Ÿé"), TTextEncoding::Ansi), QByteArray("\x80\x9F\xE9"));
    // A character the code page lacks becomes a question mark.
    EXPECT_EQ(TTextEncoder::Encode(QStringLiteral("Ω"), TTextEncoding::Ansi), QByteArray("?"));
    EXPECT_EQ(TTextEncoder::DecodeAs("\x93q\x94", TTextEncoding::Ansi), QStringLiteral("“q”"));
    // An unknown code page name throws an Exception.
    EXPECT_THROW(TAnsiCodePage::SetName("no-such-codepage"), Exception);
}
