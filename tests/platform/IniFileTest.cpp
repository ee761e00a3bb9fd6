/*
 * Exercises TIniFile on real files in a temporary home. Reads match sections and keys without
 * regard to case, trim values and strip one enclosing quote pair. Writes rewrite only the touched
 * line and keep comments, line endings and text encoding, and in Buffered mode they reach disk
 * only on UpdateFile. Each test writes its input with WriteAll, opens a TIniFile on the path, then
 * compares the exact bytes from ReadAll with the expected bytes.
 */
#include "platform/UException.h"
#include "platform/UIniFile.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

using testsupport::ReadAll;
using testsupport::TempHome;
using testsupport::WriteAll;

namespace {
// CRLF endings, a leading comment, spaces around a value, both quote styles and quotes that do not
// enclose the whole value, so each test can check which bytes a write leaves alone.
const QByteArray kSample =
    "; settings written by hand\r\n"
    "[DBRead]\r\n"
    "ReadBuffer = 200 \r\n"
    "Quoted=\"  spaced value  \"\r\n"
    "Single='x'\r\n"
    "Inner=a\"b\"\r\n"
    "\r\n"
    "[Other]\r\n"
    "; a comment inside a section\r\n"
    "Key=1\r\n";
}  // namespace

TEST(IniFile, ReadsWithProfileSemantics) {
    TempHome home;
    const QString path = home.FilePath("a.ini");
    WriteAll(path, kSample);
    TIniFile ini(path);
    struct Case { const char* section; const char* key; QString expected; } cases[] = {
        {"DBRead", "ReadBuffer", "200"},           // trimmed
        {"dbread", "READBUFFER", "200"},           // case-insensitive section and key
        {"DBRead", "Quoted", "  spaced value  "},  // one pair of quotes removed, inside kept
        {"DBRead", "Single", "x"},
        {"DBRead", "Inner", "a\"b\""},             // quotes not around the whole value stay
        {"Other", "Key", "1"},
        {"Other", "Missing", "default"},
        {"Nowhere", "Key", "default"},
    };
    // Every row uses the same default, so the last two rows show that a missing key and a missing
    // section both fall back to it.
    for (const auto& c : cases)
        EXPECT_EQ(ini.ReadString(c.section, c.key, "default"), c.expected) << c.section << "/" << c.key;
    EXPECT_EQ(ini.ReadInteger("DBRead", "ReadBuffer", 50), 200);
    // "x" is not a number, so ReadInteger returns the default 50 instead of failing.
    EXPECT_EQ(ini.ReadInteger("DBRead", "Single", 50), 50);
    // Keys come back in file order and written case; comment and blank lines are not keys.
    EXPECT_EQ(ini.ReadSection("DBRead"), (QStringList{"ReadBuffer", "Quoted", "Single", "Inner"}));
    EXPECT_EQ(ini.ReadSections(), (QStringList{"DBRead", "Other"}));
}

TEST(IniFile, WriteUpdatesInPlaceAndKeepsEverythingElse) {
    TempHome home;
    const QString path = home.FilePath("a.ini");
    WriteAll(path, kSample);
    TIniFile ini(path);
    ini.WriteString("dbread", "readbuffer", "300");  // existing key, other case
    ini.WriteString("DBRead", "NewKey", "v");        // new key in existing section
    ini.WriteString("Fresh", "K", "1");              // new section
    QByteArray expected = kSample;
    // Only the value changes: the key and the spaces before "=" stay as written, the trailing
    // space after 200 goes, and the CRLF ending is kept.
    expected.replace("ReadBuffer = 200 \r\n", "ReadBuffer =300\r\n");
    // A new key in an existing section goes after that section's last key, before its blank line.
    expected.replace("Inner=a\"b\"\r\n", "Inner=a\"b\"\r\nNewKey=v\r\n");
    // A new section is appended at the end of the file.
    expected += "[Fresh]\r\nK=1\r\n";
    EXPECT_EQ(ReadAll(path), expected);

    TIniFile again(path);
    EXPECT_EQ(again.ReadString("DBRead", "ReadBuffer"), "300");
    again.DeleteKey("DBRead", "NewKey");
    again.EraseSection("Fresh");
    // Removing the added key and section gives back the original bytes apart from the earlier
    // update, so neither removal leaves a stray line.
    EXPECT_EQ(ReadAll(path), QByteArray(kSample).replace("ReadBuffer = 200 ", "ReadBuffer =300"));
}

TEST(IniFile, MissingFileIsCreatedByFirstWrite) {
    TempHome home;
    const QString path = home.FilePath("new.ini");
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("A", "B", "d"), "d");
    // Reading a file that does not exist does not create it.
    EXPECT_FALSE(QFile::exists(path));
    ini.WriteBool("A", "B", true);
    ini.WriteInteger("A", "C", -5);
    // A newly created file gets LF endings, and WriteBool stores true as 1.
    EXPECT_EQ(ReadAll(path), QByteArray("[A]\nB=1\nC=-5\n"));
}

TEST(IniFile, KeepsUtf16EncodingAndLfLineEnds) {
    TempHome home;
    const QString path = home.FilePath("u16.ini");
    WriteAll(path, TTextEncoder::Encode("[S]\nName=Grüße\n", TTextEncoding::Utf16LE));
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadString("S", "Name"), QStringLiteral("Grüße"));
    ini.WriteString("S", "Other", "€");
    // The rewrite keeps the UTF-16LE encoding found on read.
    EXPECT_EQ(ReadAll(path), TTextEncoder::Encode("[S]\nName=Grüße\nOther=€\n", TTextEncoding::Utf16LE));
}

TEST(IniFile, BooleanReadingRule) {
    TempHome home;
    const QString path = home.FilePath("b.ini");
    WriteAll(path, "[B]\na=1\nb=-1\nc=True\nd=0\ne=False\nf=yes\ng=\n");
    TIniFile ini(path);
    // Only 1, -1 and True read as true, and only 0 and False read as false; any other text, an
    // empty value or a missing key gives the default.
    for (const char* key : {"a", "b", "c"}) EXPECT_TRUE(ini.ReadBool("B", key, false)) << key;
    for (const char* key : {"d", "e"}) EXPECT_FALSE(ini.ReadBool("B", key, true)) << key;
    for (const char* key : {"f", "g", "absent"}) {
        EXPECT_TRUE(ini.ReadBool("B", key, true)) << key;
        EXPECT_FALSE(ini.ReadBool("B", key, false)) << key;
    }
}

TEST(IniFile, RefusesLineBreaksAndLeavesFileUntouched) {
    TempHome home;
    const QString path = home.FilePath("c.ini");
    WriteAll(path, "[S]\nK=1\n");
    TIniFile ini(path);
    // A value with a line break is rejected with an Exception before anything is written.
    EXPECT_THROW(ini.WriteString("S", "K", "two\nlines"), Exception);
    EXPECT_EQ(ReadAll(path), QByteArray("[S]\nK=1\n"));
}

TEST(IniFile, BufferedWritesWaitForUpdateFileAndKeepPermissions) {
    TempHome home;
    const QString path = home.FilePath("secret.ini");
    TIniFile ini(path, TIniFile::Buffered);
    ini.SetOwnerOnly(true);
    ini.WriteString("TargetDB", "Password", "x");
    // In Buffered mode writes stay in memory, so the file does not exist until UpdateFile.
    EXPECT_FALSE(QFile::exists(path));
    ini.UpdateFile();
    // True when any group or other read or write bit is set.
    const auto othersMayRead = [&] {
        return bool(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther));
    };
    EXPECT_FALSE(othersMayRead());
    TIniFile other(path);  // a later writer that does not ask keeps the restriction
    other.WriteString("Load", "K", "1");
    EXPECT_FALSE(othersMayRead());
    // The owner can still read the file after the second writer.
    EXPECT_TRUE(QFile::permissions(path) & QFile::ReadOwner);
}
