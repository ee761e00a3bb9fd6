/*
 * Builds sessions through the SessionTest helpers and checks saving with a backup, change and
 * blank tracking, item configuration, recent-file lists and section detection. The codec tests
 * check round trips of comma text, boolean text and query line-break encoding, including refusal
 * of control characters.
 */
#include "SessionTestSupport.h"

#include "platform/UException.h"
#include "platform/URegistry.h"
#include "session/UConvertItem.h"
#include "session/UConvertMiscOptions.h"
#include "session/URecentFileList.h"
#include "session/USessionValueCodec.h"

using testsupport::ReadAll;
using testsupport::WriteAll;

namespace {
class ConvertSession : public SessionTest {
protected:
    // A TableToTable session from public.orders to ORDERS, enough for it not to count as blank.
    std::unique_ptr<TConvertSession> TableSession() {
        auto session = NewSession("TableToTable");
        TableSource(*session).SetSchema("public");
        TableSource(*session).SetTable("orders");
        TableDest(*session).SetTable("ORDERS");
        return session;
    }
};
}  // namespace

TEST_F(ConvertSession, ModelsComeInTheirFixedOrder) {
    auto session = NewSession("TableSetToTableSet");
    QStringList classes;
    for (const auto& model : session->Models()) classes << model->ClassName();
    // The models come in this fixed order for a set-to-set session.
    EXPECT_EQ(classes, (QStringList{"TConvertTypeOptions", "TNItemSourceSetOptions", "TNItemDestSetOptions",
                                    "TNToNItemMapOptions", "TConvertRowsSelectOptions", "TConvertMiscOptions"}));
    EXPECT_EQ(session->DefaultExt(), "ula");
    EXPECT_EQ(session->FileFilter(), "Batch Table Import Session(*.ula)|*.ula");
    EXPECT_EQ(session->SectionName(), "Load");
}

TEST_F(ConvertSession, SavingTwiceKeepsTheFirstSaveInTheBackup) {
    const QString uld = Path("s.uld");
    auto session = TableSession();
    session->SaveToFile(uld);
    const QByteArray first = ReadAll(uld);
    TableDest(*session).SetTable("OTHER");
    session->SaveToFile(uld);
    // The backup holds the file as it was before the second save, which is the first save's
    // content.
    EXPECT_EQ(ReadAll(uld + ".bak"), first);
    EXPECT_NE(ReadAll(uld), first);
    EXPECT_EQ(session->FileName(), uld);
}

TEST_F(ConvertSession, ChangedBlankAndDisplayName) {
    auto session = TableSession();
    // A session that has never been saved counts as changed.
    EXPECT_TRUE(session->IsChanged());  // never saved
    EXPECT_FALSE(session->IsBlank());
    // With no file, the display name describes the source and the destination; the database names
    // are still empty here.
    EXPECT_EQ(session->GetDisplayName(), "From : DB: , Table: public.orders\r\nTo : DB: , Table: ORDERS");

    const QString uld = Path("s.uld");
    session->SaveToFile(uld);
    EXPECT_FALSE(session->IsChanged());
    // Once saved, the display name is the file path.
    EXPECT_EQ(session->GetDisplayName(), uld);
    auto loaded = Load(uld);
    EXPECT_FALSE(loaded->IsChanged());
    // Changing any option after a save marks the session changed again.
    session->MiscOptions().LogFile = "x.log";
    EXPECT_TRUE(session->IsChanged());

    // A blank session needs a destination; for sets it also needs a schema and at least one item
    // in the map.
    EXPECT_TRUE(NewSession("TableToTable")->IsBlank());  // no destination yet
    auto set = NewSession("TableSetToTableSet");
    EXPECT_TRUE(set->IsBlank());  // no schema (no destination database here)
    Container(*set).SchemaOptions().DestSchema = "HR";
    EXPECT_TRUE(set->IsBlank());  // a schema but no tables
    ItemMap(*set).Items() = {{true, "a", "A"}};
    EXPECT_FALSE(set->IsBlank());
}

TEST_F(ConvertSession, ConfigItemPointsTheItemAtTheSessionsOptions) {
    auto set = NewSession("TableSetToTableSet");
    Choice(*set).SetSelectedItems({"a", "b", "c"});
    ItemMap(*set).Items() = {{true, "a", "A"}, {true, "b", "B"}, {true, "c", "C"}};
    // ConfigItem(1) points the item at the second mapped entry and at the session's own option
    // objects.
    set->ConfigItem(1);
    const TConvertItem& item = set->ConvertItem();
    EXPECT_EQ(set->GetItemCount(), 3);
    EXPECT_TRUE(item.MultiItem);
    EXPECT_EQ(item.SourceOptions, set->SourceSetOptions().GetSourceOptions());
    EXPECT_EQ(item.DestOptions, set->DestSetOptions().GetDestOptions());
    EXPECT_EQ(item.ConvertTypeOptions, &set->ConvertTypeOptions());
    EXPECT_EQ(item.MiscOptions, &set->MiscOptions());
    // "b" is the source name of the configured entry, the second one.
    EXPECT_EQ(set->GetItemSourceName(), "b");

    auto one = TableSession();
    one->ConfigItem(0);
    EXPECT_EQ(one->GetItemCount(), 1);
    EXPECT_FALSE(one->ConvertItem().MultiItem);
    EXPECT_TRUE(one->IsItemToConvert());
    // "Struct Only" leaves no item to convert.
    TableDest(*one).SetLoadType("Struct Only");
    EXPECT_FALSE(one->IsItemToConvert());
    EXPECT_EQ(one->GetItemDestName(), "ORDERS");
}

TEST_F(ConvertSession, RecentListKeepsTheMostRecentFirst) {
    auto session = TableSession();
    session->SaveToFile(Path("a.uld"));
    session->SaveToFile(Path("b.uld"));
    // Loading a file moves it to the front of the recent list, ahead of the later-saved b.uld.
    Load(Path("a.uld"));
    EXPECT_EQ(session->RecentFiles().Items(), (QStringList{Path("a.uld"), Path("b.uld")}));
    TRegistry key("Software\\Velmora\\Tarnlight\\TableSessions");
    // The registry entries are numbered from "1", most recent first.
    EXPECT_EQ(key.ReadString("1"), Path("a.uld"));
    // QueryToTable sessions keep a separate recent list, which is empty here.
    EXPECT_TRUE(NewSession("QueryToTable")->RecentFiles().Items().isEmpty());

    TRecentFileList list;
    list.SetKey("AllSessions");
    // Adding MaxCount + 2 entries keeps only MaxCount, with the newest at the front.
    for (int i = 0; i < TRecentFileList::MaxCount + 2; ++i) list.Add(QString::number(i));
    EXPECT_EQ(list.Items().size(), TRecentFileList::MaxCount);
    EXPECT_EQ(list.Items().front(), QString::number(TRecentFileList::MaxCount + 1));
}

TEST_F(ConvertSession, SectionIsFoundByFixedOrder) {
    // The expected section follows a fixed preference, not the file's order: [LOAD] wins over an
    // earlier [Convert]. Matching ignores case and returns the canonical spelling. A key named
    // Load is no section, and a missing file gives "".
    struct Case {
        const char* Text;
        const char* Section;
    } cases[] = {
        {"[Convert]\nA=1\n[LOAD]\nB=2\n", "Load"},
        {"[export]\n[Import]\n", "Import"},
        {"[Convert]\n", "Convert"},
        {"[Other]\nLoad=1\n", ""},
    };
    for (const Case& c : cases) {
        WriteAll(Path("f.uld"), c.Text);
        EXPECT_EQ(TDataConvertModel::FindSectionName(Path("f.uld")), c.Section) << c.Text;
    }
    EXPECT_EQ(TDataConvertModel::FindSectionName(Path("missing.uld")), "");
}

TEST_F(ConvertSession, SessionWithoutFileSettingUsesSectionConvert) {
    // A session without a file setting writes its content under [Convert].
    TConvertSession session(Factory, TConvertTypeOptions::FromConvertType("TableToTable"));
    session.SaveContent(Path("c.uld"));
    EXPECT_TRUE(ReadAll(Path("c.uld")).startsWith("[Convert]\nConvertType=TableToTable\n"));
    EXPECT_EQ(session.FileName(), "");  // SaveContent is no save of the session
}

// TableToTableSet fits none of the three shapes, while an unknown type gives empty source and
// destination types yet counts as one-to-one.
TEST(ConvertTypeOptions, KindsAndShapes) {
    struct Case {
        const char* ConvertType;
        const char* Source;
        const char* Dest;
        bool OneToOne, NToOne, NToN;
    } cases[] = {
        {"TableToTable", "Table", "Table", true, false, false},
        {"QueryToTable", "Query", "Table", true, false, false},
        {"TableSetToTable", "TableSet", "Table", false, true, false},
        {"TableSetToTableSet", "TableSet", "TableSet", false, false, true},
        {"TableToTableSet", "Table", "TableSet", false, false, false},
        {"Nothing", "", "", true, false, false},
    };
    for (const Case& c : cases) {
        auto options = TConvertTypeOptions::FromConvertType(c.ConvertType);
        EXPECT_EQ(options->SourceType, c.Source) << c.ConvertType;
        EXPECT_EQ(options->DestType, c.Dest) << c.ConvertType;
        EXPECT_EQ(options->IsOneToOne(), c.OneToOne) << c.ConvertType;
        EXPECT_EQ(options->IsNToOne(), c.NToOne) << c.ConvertType;
        EXPECT_EQ(options->IsNToN(), c.NToN) << c.ConvertType;
    }
    TConvertTypeOptions partial;
    partial.ConvertType = "TableSetToTable";
    partial.DestType = "Other";
    // Clone fills the missing SourceType from ConvertType but keeps the DestType already set.
    auto clone = TConvertTypeOptions::Clone(partial);
    EXPECT_EQ(clone->SourceType, "TableSet");
    EXPECT_EQ(clone->DestType, "Other");
    EXPECT_EQ(TConvertTypeOptions::GetItemTypeOfSet("TableSet"), "Table");
    EXPECT_EQ(partial.Describe(), "DataConvertModel class TConvertTypeOptions");
}

// Items with a blank, comma, quote or tab are quoted, with inner quotes doubled. An empty list
// gives "", while a list of one empty item gives "\"\"", so the two stay apart.
TEST(SessionValueCodec, CommaText) {
    struct Case {
        QStringList Items;
        QString Text;
    } cases[] = {
        {{}, ""},
        {{"a", "b"}, "a,b"},
        {{"my table", "x"}, "\"my table\",x"},
        {{"a,b", "say \"hi\""}, "\"a,b\",\"say \"\"hi\"\"\""},
        {{"a", "", "b"}, "a,,b"},
        {{"tab\there"}, "\"tab\there\""},
        {{""}, "\"\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TSessionValueCodec::ToCommaText(c.Items), c.Text);
        EXPECT_EQ(TSessionValueCodec::FromCommaText(c.Text), c.Items) << c.Text.toStdString();
    }
    // Unquoted blanks separate items as well; a trailing comma adds an empty item.
    EXPECT_EQ(TSessionValueCodec::FromCommaText(" a b , c,"), (QStringList{"a", "b", "c", ""}));
}

// A NUL once made the reader add empty items without end; a control character in a list is
// refused, naming the key, on reading and on writing.
TEST(SessionValueCodec, ControlCharactersInAListAreRefusedNamingTheKey) {
    // Each text holds a control character, a NUL, a newline or an escape, in a different position,
    // including inside quotes.
    const QString texts[] = {QStringLiteral("small") + QChar(0), QChar(0) + QStringLiteral(",a"),
                             QStringLiteral("\"a") + QChar(0) + QStringLiteral("b\""), QStringLiteral("a\nb"),
                             QStringLiteral("a,") + QChar(0x1b)};
    for (const QString& text : texts) {
        try {
            TSessionValueCodec::FromCommaText(text, QStringLiteral("SelectedItems"));
            // Reached only when no exception is thrown.
            ADD_FAILURE() << "accepted " << text.toStdString();
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("\"SelectedItems\""))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QStringLiteral("control character"))) << e.Message().toStdString();
        }
    }
    // Writing refuses a carriage return as well.
    EXPECT_THROW(TSessionValueCodec::ToCommaText({QStringLiteral("a\rb")}, QStringLiteral("SelectedItems")), Exception);
}

TEST(SessionValueCodec, BooleanTexts) {
    struct Case {
        const char* Text;
        bool Value, Ok;
    } cases[] = {{"-1", true, true},  {"1", true, true},   {"0", false, true},     {"True", true, true},
                 {"true", true, true}, {"False", false, true}, {"FALSE", false, true}, {"yes", false, false},
                 {"", false, false}};
    for (const Case& c : cases) {
        // ok starts at the opposite of the expected result, so the test proves that ReadBoolText
        // sets it.
        bool ok = !c.Ok;
        EXPECT_EQ(TSessionValueCodec::ReadBoolText(c.Text, &ok), c.Value) << c.Text;
        EXPECT_EQ(ok, c.Ok) << c.Text;
    }
    // True is written as "-1", the same text the table-info flags use.
    EXPECT_EQ(TSessionValueCodec::BoolText(true), "-1");
    EXPECT_EQ(TSessionValueCodec::BoolText(false), "0");
}

TEST(SessionValueCodec, QueryLineBreaks) {
    // "\r\n" is read as one break and gets its own token, apart from a lone "\n" or "\r".
    EXPECT_EQ(TSessionValueCodec::EncodeQuery("a\r\nb\nc\rd"), "a{<br>}b{<lf>}c{<cr>}d");
    EXPECT_EQ(TSessionValueCodec::DecodeQuery("a{<br>}b{<lf>}c{<cr>}d"), "a\r\nb\nc\rd");
}

// A query holding the text of a token once read back with a line break in its place.
TEST(SessionValueCodec, QueriesHoldingTheTokensTextReadBackExactly) {
    struct Case {
        QString Sql, Stored;
    } cases[] = {
        {"select '{<br>}'", "select '{<{>}<br>}'"},
        {"select '{<{>}' || '{<lf>}{<cr>}'", "select '{<{>}<{>}' || '{<{>}<lf>}{<{>}<cr>}'"},
        {"{\r\n{x}", "{{<br>}{x}"},
        {"{<br", "{<br"},
        {"json '{\"a\":1}'", "json '{\"a\":1}'"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TSessionValueCodec::EncodeQuery(c.Sql), c.Stored);
        EXPECT_EQ(TSessionValueCodec::DecodeQuery(c.Stored), c.Sql);
    }
}
