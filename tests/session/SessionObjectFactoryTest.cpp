/*
 * Checks the database session object factory held by the SessionTest fixture. It covers how file
 * extensions map to convert types and file settings, and how option, controller, UI package and
 * dialog class names are looked up by item kind or by the set shape of a convert type. It also
 * pins the exact error texts that failed lookups throw. ErrorOf turns a throwing action into its
 * Exception message, so each case table compares plain text. The last test writes session files
 * into the temporary home and loads them back.
 */
#include "SessionTestSupport.h"

#include "platform/UException.h"
#include "session/UItemMapOptions.h"

#include <functional>

namespace {
class SessionObjectFactory : public SessionTest {
protected:
    // Only Exception is caught here; any other throw escapes and fails the test on its own.
    static QString ErrorOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const Exception& e) {
            return e.Message();
        }
        // This text never equals an expected message, so an action that wrongly succeeds fails its
        // EXPECT_EQ instead of passing silently.
        return QStringLiteral("(no error)");
    }
};
}  // namespace

// The match is exact and case sensitive. ".ULD" is refused, "a.uld.txt" ends in ".txt", "/x.uld/a"
// has the extension on a folder, and "/x/uld" has no dot at all.
TEST_F(SessionObjectFactory, KnowsTheFourKindsByExactExtension) {
    struct Case {
        const char* File;
        bool IsSession;
        const char* ConvertType;
    } cases[] = {
        {"/x/a.uld", true, "TableToTable"},       {"/x/a.ulq", true, "QueryToTable"},
        {"/x/a.uls", true, "TableSetToTable"},    {"/x/a.ula", true, "TableSetToTableSet"},
        {"/x/a.ULD", false, ""},                  {"/x/a.uld.txt", false, ""},
        {"/x.uld/a", false, ""},                  {"/x/uld", false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Factory.IsSessionFile(c.File), c.IsSession) << c.File;
        const QString name = QString::fromLatin1(c.File);
        // The extension is cut at the last dot and keeps it: "/x/a.uls" gives ".uls", the form
        // ConvertTypeOfExtension is handed.
        const qsizetype dot = name.lastIndexOf(u'.');
        // Only session files have a convert type to expect, so the refused names skip this check.
        if (c.IsSession) {
            EXPECT_EQ(Factory.ConvertTypeOfExtension(name.mid(dot)), c.ConvertType);
        }
    }
    // TableSetToTable is the ".uls" kind. Its settings give the registry key, the dialog filter,
    // the default extension without a dot, and the ini section its keys live in.
    const TSessionFileSetting similar = Factory.GetFileSetting("TableSetToTable");
    EXPECT_EQ(similar.RegistryKey, "SimilarTablesSessions");
    EXPECT_EQ(similar.FileFilter, "Similar Tables To 1 Table Import Session(*.uls)|*.uls");
    EXPECT_EQ(similar.DefaultExt, "uls");
    EXPECT_EQ(similar.SectionName, "Load");
    EXPECT_EQ(Factory.GetFileSetting("QueryToTable").RegistryKey, "QuerySessions");
    // An unknown convert type gives settings with an empty registry key rather than throwing.
    EXPECT_EQ(Factory.GetFileSetting("Unknown").RegistryKey, "");
    EXPECT_EQ(TConvertSessionObjectFactory::PluralNoun("TableSet"), "tables");
}

TEST_F(SessionObjectFactory, ClassTableLookups) {
    EXPECT_EQ(Factory.GetSourceTypeClass("Table", "SourceOptions"), "TableSourceOptions");
    EXPECT_EQ(Factory.GetSourceTypeClass("Query_Origin", "SourceController"), "QuerySourceController");
    EXPECT_EQ(Factory.GetDestTypeClass("Table", "DestSetContainOptions"), "SchemaContainOptions");
    // A TClassChoice pairs a class name with its constructor arguments. "Table" maps to a shared
    // show-data controller told its origin, while "Table_Origin" itself maps to a dedicated class
    // with no arguments.
    EXPECT_EQ(Factory.SourceControllerClass("Table"), (TClassChoice{"TShowDataSourceController", {"Table_Origin"}}));
    EXPECT_EQ(Factory.SourceUIPackageClass("Query"), (TClassChoice{"TShowDataSourceUIPackage", {"Query_Origin"}}));
    EXPECT_EQ(Factory.SourceUIPackageClass("Table_Origin"), (TClassChoice{"TTableSourceUIPackage", {}}));
    // Source options are built from the class name the lookup gives, so the object's ClassName
    // shows which lookup entry was used.
    EXPECT_EQ(Factory.NewSourceOptions("Table")->ClassName(), "TTableSourceOptions");
    EXPECT_EQ(Factory.NewSourceOptions("Query")->ClassName(), "TQuerySourceOptions");

    // Two failures are told apart. "TryGetValue False" means the role name is not in the table at
    // all. "Result Empty" means the role exists but the kind has no class for it, as with Query
    // for SourceSetChoiceOptions or an unknown kind such as Csv. NewDestOptions fails inside
    // GetDestTypeClass with the role "DestOptions".
    struct Case {
        std::function<void()> Action;
        const char* Expected;
    } cases[] = {
        {[&] { Factory.GetSourceTypeClass("Table", "NoRole"); },
         "TConvertSessionObjectFactory.GetSourceTypeClass TryGetValue False Error SourceType/ClassType: Table/NoRole"},
        {[&] { Factory.GetSourceTypeClass("Query", "SourceSetChoiceOptions"); },
         "TConvertSessionObjectFactory.GetSourceTypeClass Result Empty Error SourceType/ClassType: "
         "Query/SourceSetChoiceOptions"},
        {[&] { Factory.GetSourceTypeClass("Csv", "SourceOptions"); },
         "TConvertSessionObjectFactory.GetSourceTypeClass Result Empty Error SourceType/ClassType: Csv/SourceOptions"},
        {[&] { Factory.GetDestTypeClass("Table", "NoRole"); },
         "TConvertSessionObjectFactory.GetDestTypeClass TryGetValue False Error DestType/ClassType: Table/NoRole"},
        {[&] { Factory.NewDestOptions("TableSet"); },
         "TConvertSessionObjectFactory.GetDestTypeClass Result Empty Error DestType/ClassType: TableSet/DestOptions"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.Action), c.Expected);
}

// The same factory picks classes by the shape of the convert type: TableSetToTable is many tables
// into one, and TableSetToTableSet is many into many.
TEST_F(SessionObjectFactory, DispatchesByShape) {
    auto nTo1 = TConvertTypeOptions::FromConvertType("TableSetToTable");
    auto nToN = TConvertTypeOptions::FromConvertType("TableSetToTableSet");
    // The destination set class follows the destination side: one item for a single table, N items
    // for a table set.
    EXPECT_EQ(Factory.NewDestSetOptions(*nTo1)->ClassName(), "T1ItemDestSetOptions");
    EXPECT_EQ(Factory.NewDestSetOptions(*nToN)->ClassName(), "TNItemDestSetOptions");
    // Both shapes read a set of tables, so the source set is the N-item class either way; it
    // records the item kind and the shape ("SetTypeNTo1" or "SetTypeNToN").
    auto sourceSet = Factory.NewSourceSetOptions(*nTo1);
    EXPECT_EQ(sourceSet->ClassName(), "TNItemSourceSetOptions");
    EXPECT_EQ(sourceSet->SourceKind(), "Table");
    EXPECT_EQ(sourceSet->SetType(), "SetTypeNTo1");
    EXPECT_EQ(Factory.NewSourceSetOptions(*nToN)->SetType(), "SetTypeNToN");
    EXPECT_EQ(Factory.NewItemMapOptions(*nTo1)->ClassName(), "TNTo1ItemMapOptions");
    // The set controller is handed the item kind and the shape as constructor arguments.
    EXPECT_EQ(Factory.SourceSetControllerClass(*nToN),
              (TClassChoice{"TNItemSourceSetController", {"Table", "SetTypeNToN"}}));
    EXPECT_EQ(Factory.DestAreaUIPackageClass(*nTo1), (TClassChoice{"TTableDestUIPackage", {}}));
    EXPECT_EQ(Factory.ItemMapUIPackageClass(*nToN).ClassName, "TItemMapUIPackage");
    EXPECT_EQ(Factory.ConvertUIPackageClass(*nToN).ClassName, "TBatchConvertUIPackage");
    EXPECT_EQ(Factory.FieldMapUIPackageClass(*nToN).ClassName, "TPartUIPackage");
    // Only the many-to-one shape gets a real field map controller; the many-to-many shape gets the
    // null controllers for both field maps and preview.
    EXPECT_EQ(Factory.FieldMapControllerClass(*nTo1).ClassName, "TTableFieldMapController");
    EXPECT_EQ(Factory.FieldMapControllerClass(*nToN).ClassName, "TNullFieldMapController");
    EXPECT_EQ(Factory.PreviewControllerClass(*nToN).ClassName, "TNullPreviewController");
    EXPECT_FALSE(Factory.UsesNullIf());
}

// TableToTableSet, one table into a table set, is refused by every shape dispatch. The message
// names the operation and the full convert type options, and SourceStoreType is expected empty.
// The operation names in the messages are the New... names, not the method names called.
TEST_F(SessionObjectFactory, RefusesAOnlyDestinationSetShape) {
    auto bad = TConvertTypeOptions::FromConvertType("TableToTableSet");
    const QString tail =
        " Error ConvertTypeOptions: ConvertType: TableToTableSet, SourceType: Table, DestType: TableSet, "
        "SourceStoreType: ";
    const QString prefix = "TConvertSessionObjectFactory.";
    struct Case {
        const char* Operation;
        std::function<void()> Action;
    } cases[] = {
        {"NewSourceSetOptions", [&] { Factory.NewSourceSetOptions(*bad); }},
        {"NewDestSetOptions", [&] { Factory.NewDestSetOptions(*bad); }},
        {"NewItemMapOptions", [&] { Factory.NewItemMapOptions(*bad); }},
        {"NewSourceSetController", [&] { Factory.SourceSetControllerClass(*bad); }},
        {"NewDestSetController", [&] { Factory.DestSetControllerClass(*bad); }},
        {"NewSourceAreaUIPackage", [&] { Factory.SourceAreaUIPackageClass(*bad); }},
        {"NewDestAreaUIPackage", [&] { Factory.DestAreaUIPackageClass(*bad); }},
        {"NewExecuteUIPackage", [&] { Factory.ExecuteUIPackageClass(*bad); }},
        {"NewExcuteController", [&] { Factory.ExecuteControllerClass(*bad); }},
        {"NewItemMapUIPackage", [&] { Factory.ItemMapUIPackageClass(*bad); }},
        {"NewSession", [&] { Factory.NewSession(TConvertTypeOptions::Clone(*bad)); }},
    };
    for (const Case& c : cases) {
        // NewSession fails at its first shape dispatch, so its message names NewSourceSetOptions.
        const QString operation = c.Operation == std::string("NewSession") ? "NewSourceSetOptions" : c.Operation;
        EXPECT_EQ(ErrorOf(c.Action), prefix + operation + tail) << c.Operation;
    }
    // Unlike the other dispatches, the item map controller lookup returns an empty choice for this
    // shape instead of throwing.
    EXPECT_EQ(Factory.ItemMapControllerClass(*bad), TClassChoice{});
}

// Messages from the database factory carry its own class name; the WizardDlgClass message has no
// class prefix at all.
TEST_F(SessionObjectFactory, ErrorTextsOfTheDatabaseFactory) {
    struct Case {
        std::function<void()> Action;
        const char* Expected;
    } cases[] = {
        {[&] { Factory.WizardDlgClass("Query", "Dest"); }, "Error ItemType/DlgType: Query/Dest"},
        {[&] { Factory.NewItemMapSourceColumnOptions("Table"); },
         "TDBToDBSessionObjectFactory.NewItemMapSourceColumnOptions Error SourceType: Table"},
        {[&] { Factory.NewItemMapDestColumnOptions("Table"); },
         "TDBToDBSessionObjectFactory.NewItemMapDestColumnOptions Error DestType: Table"},
        {[&] { Factory.ItemMapSourceColumnControllerClass("Query"); },
         "TDBToDBSessionObjectFactory.NewItemMapSourceColumnController Error SourceType: Query"},
        {[&] { Factory.ItemMapDestColumnControllerClass("Table"); },
         "TDBToDBSessionObjectFactory.NewItemMapDestColumnController Error DestType: Table"},
        {[&] { Factory.ItemMapFieldsConfigColumnControllerClass("Table"); },
         "TDBToDBSessionObjectFactory.NewItemMapFiledsConfigColumnController Error DestType: Table"},
        {[&] { Factory.FieldMapControllerClass(*TConvertTypeOptions::FromConvertType("TableToFile")); },
         "TConvertSessionObjectFactory.NewFieldMapController Error ConvertTypeOptions: TableToFile"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.Action), c.Expected);
    // The column options refuse "Table" but accept "TableSet", building the table column classes.
    EXPECT_EQ(Factory.NewItemMapSourceColumnOptions("TableSet")->ClassName(), "TTableItemMapSourceColumnOptions");
    EXPECT_EQ(Factory.NewItemMapDestColumnOptions("TableSet")->ClassName(), "TTableItemMapDestColumnOptions");

    EXPECT_EQ(Factory.WizardDlgClass("Table", "Source").ClassName, "TOpenTableDlg");
    EXPECT_EQ(Factory.WizardDlgClass("TableSet", "DestSet").ClassName, "TSelectDestDBSchemaDlg");
    // The summary dialog depends on the item kind: a table gets a preview summary, a query a
    // simple one.
    EXPECT_EQ(Factory.WizardDlgClass("Table", "Summary").ClassName, "TPreviewSummaryDlg");
    EXPECT_EQ(Factory.WizardDlgClass("Query", "Summary").ClassName, "TSimpleSummaryDlg");
    // A table set converts through the all-items output dialog, a single table through the plain
    // one.
    EXPECT_EQ(Factory.WizardDlgClass("TableSet", "Convert").ClassName, "TOutputAllDlg");
    EXPECT_EQ(Factory.WizardDlgClass("Table", "Convert").ClassName, "TOutputDlg");
}

TEST_F(SessionObjectFactory, LoadSessionTakesTheKindFromTheFileThenTheExtension) {
    // The file's own keys win over its extension.
    testsupport::WriteAll(Path("q.uld"), "[Load]\nConvertType=QueryToTable\nSourceType=Query\nDestType=Table\n");
    auto session = Load(Path("q.uld"));
    EXPECT_EQ(session->ConvertTypeOptions().ConvertType, "QueryToTable");
    // The default extension follows the convert type read from the file, so this ".uld" file
    // reports "ulq".
    EXPECT_EQ(session->DefaultExt(), "ulq");

    // An empty file has no keys, so the convert type falls back to the one the ".uls" extension
    // names, and the file name is still recorded.
    testsupport::WriteAll(Path("empty.uls"), "");
    session = Load(Path("empty.uls"));
    EXPECT_EQ(session->ConvertTypeOptions().ConvertType, "TableSetToTable");
    EXPECT_EQ(session->FileName(), Path("empty.uls"));
}
