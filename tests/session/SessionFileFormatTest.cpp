/*
 * Checks the session file format for each kind, which the extension picks (.uld, .ulq, .uls,
 * .ula). Hand-written files are loaded and compared field by field, and save, load and save again
 * must give the same bytes. The tests also cover reading older keys, accepting or refusing
 * LoadType values, refusing separators the format cannot hold, and keeping owner-only permissions.
 * The SessionTest fixture supplies Path, Load, NewSession and accessors such as TableSource,
 * DestTableOf and BatchOf. Each test writes text with WriteAll, loads it, may edit and save, then
 * compares the bytes read back with ReadAll or the settings loaded.
 */
#include "SessionTestSupport.h"

#include "platform/UException.h"
#include "session/UConvertMiscOptions.h"
#include "session/UConvertRowsSelectOptions.h"

#include <QFile>
#include <QFileInfo>

using testsupport::ReadAll;
using testsupport::WriteAll;

namespace {
// One file per kind, written by hand from the format description, keys in the order a
// save writes them, so that saving the loaded session over it must give the same bytes.
struct HandFile {
    // The extension of the name picks the kind of session when the file is loaded, and the
    // round-trip test reuses it for its new files.
    const char* Name;
    // CrLfLines joins the lines with CRLF ends. The round trip depends on this, because a file
    // saved over itself must keep those line ends.
    QByteArray Text;
};

// The tests index this array by position: 0 is the table file, 1 the query, 2 the similar-tables
// file and 3 the many-to-many file. Only the first has [SourceDB] and [TargetDB] logon sections
// around [Load], and those sections must survive a save.
const HandFile kHandFiles[] = {
    {"table.uld", CrLfLines({"[SourceDB]", "DBType=PostgreSQL", "Password=secret", "[Load]",
                             "ConvertType=TableToTable", "SourceType=Table", "DestType=Table", "SourceStoreType=",
                             "Columns=2|3|1", "SelectedColumnNames=b|c|a", "MapColumns=1", "SourceSchema=sales",
                             "ShowViews=1", "SourceTable=order lines", "DestSchema=HR", "DestTable=ORDER_LINES",
                             "LoadType=2", "UpdateKey=ID,LINE", "SaveToSqlFile=", "SqlToSqlEncoding=",
                             "DestFields=B;NUMBER;;|C;DATE;yyyy-mm-dd hh24:mi:ss;NULL|A;VARCHAR2(10);;-",
                             "LoadRowsType=Part", "LoadRows=100", "SkipRows=5", "ErrorsToAllow=7",
                             "LogFile=/var/log/t.log", "[TargetDB]", "DBType=Oracle", "Password=other"})},
    {"query.ulq", CrLfLines({"[Load]", "ConvertType=QueryToTable", "SourceType=Query", "DestType=Table",
                             "SourceStoreType=", "Columns=", "SelectedColumnNames=", "MapColumns=0",
                             "Sql=select a,{<br>}  b{<br>}from t where c = 'x'", "DestSchema=HR", "DestTable=T2",
                             "LoadType=1", "SaveToSqlFile=/tmp/out.sql", "SqlToSqlEncoding=UTF-8", "DestFields=",
                             "LoadRowsType=All", "LoadRows=0", "SkipRows=0", "ErrorsToAllow=50", "LogFile="})},
    {"similar.uls", CrLfLines({"[Load]", "ConvertType=TableSetToTable", "SourceType=TableSet", "DestType=Table",
                               "SourceStoreType=", "SourceSchema=sales", "ShowViews=0",
                               "SelectedItems=jan,feb,\"mar 2024\"", "Columns=1|2", "SelectedColumnNames=id|amount",
                               "MapColumns=1", "SourceTable=jan", "DestSchema=HR", "DestTable=ALL_MONTHS",
                               "LoadType=0", "SaveToSqlFile=", "SqlToSqlEncoding=",
                               "DestFields=ID;NUMBER;;|AMOUNT;NUMBER(10,2);;0", "LoadRowsType=All", "LoadRows=0",
                               "SkipRows=0", "ErrorsToAllow=3", "LogFile="})},
    {"all.ula", CrLfLines({"[Load]", "ConvertType=TableSetToTableSet", "SourceType=TableSet",
                           "DestType=TableSet", "SourceStoreType=", "SourceSchema=sales", "ShowViews=0",
                           "SelectedItems=orders,items", "Columns=", "SelectedColumnNames=", "MapColumns=0",
                           "SourceTable=orders", "DestSchema=HR", "LoadType=Struct Only",
                           "TableMaps=-1;orders;ORDERS|0;items;To Be Created",
                           "FieldsMaps=orders=-1;id;ID;;0|0;note;;;0", "LoadRowsType=", "LoadRows=0",
                           "SkipRows=0", "ErrorsToAllow=50", "LogFile="})},
};

// An empty subclass gives these tests a suite name of their own while sharing the SessionTest
// fixture.
class SessionFileFormat : public SessionTest {};
}  // namespace

TEST_F(SessionFileFormat, HandWrittenFilesLoadAsDescribed) {
    const QString uld = Path("table.uld");
    WriteAll(uld, kHandFiles[0].Text);
    auto table = Load(uld);
    EXPECT_EQ(table->ConvertTypeOptions().ToText(),
              "ConvertType: TableToTable, SourceType: Table, DestType: Table, SourceStoreType: ");
    // Columns in the file count from 1, while SelectedIndexes counts from 0: 2|3|1 becomes {1, 2,
    // 0}, paired in order with the names b|c|a.
    EXPECT_EQ(TableSource(*table).SelectedIndexes(), (QList<int>{1, 2, 0}));
    EXPECT_EQ(TableSource(*table).SelectedNames(), (QStringList{"b", "c", "a"}));
    EXPECT_TRUE(TableSource(*table).MapColumns());
    EXPECT_EQ(SourceTableOf(*table), (TSourceTableSettings{"sales", true, "order lines"}));
    const TDestTableSettings dest = DestTableOf(*table);
    EXPECT_EQ(dest.DestSchema, "HR");
    // In a one-table file the number 2 reads as "Update"; the later table maps 0 to 4 to Append,
    // Replace, Update, Upsert and Struct Only.
    EXPECT_EQ(dest.LoadType, "Update");
    EXPECT_EQ(dest.UpdateKey, "ID,LINE");
    // DestFields holds entries split by "|", each with four parts split by ";": name, type, format
    // and NULLIF text. An empty part stays an empty string.
    EXPECT_EQ(dest.Fields, (QList<TDestFieldEntry>{{"B", "NUMBER", "", ""},
                                                   {"C", "DATE", "yyyy-mm-dd hh24:mi:ss", "NULL"},
                                                   {"A", "VARCHAR2(10)", "", "-"}}));
    EXPECT_TRUE(table->RowsSelectOptions().IsPart());
    EXPECT_EQ(table->RowsSelectOptions().LoadRows, 100);
    EXPECT_EQ(table->RowsSelectOptions().SkipRows, 5);
    EXPECT_EQ(table->MiscOptions().ErrorsToAllow, 7);
    EXPECT_EQ(table->MiscOptions().LogFile, "/var/log/t.log");

    const QString ulq = Path("query.ulq");
    WriteAll(ulq, kHandFiles[1].Text);
    auto query = Load(ulq);
    // Each {<br>} in the Sql value stands for a line break and reads back as CRLF.
    EXPECT_EQ(QuerySource(*query).GetSql(), "select a,\r\n  b\r\nfrom t where c = 'x'");
    EXPECT_EQ(DestTableOf(*query).LoadType, "Replace");
    EXPECT_EQ(DestTableOf(*query).SaveToSqlFile, "/tmp/out.sql");

    const QString uls = Path("similar.uls");
    WriteAll(uls, kHandFiles[2].Text);
    auto similar = Load(uls);
    // SelectedItems is split by commas. A name holding a blank comes in double quotes, which are
    // removed when read.
    EXPECT_EQ(Choice(*similar).GetItems(), (QStringList{"jan", "feb", "mar 2024"}));
    EXPECT_EQ(similar->GetItemCount(), 3);
    EXPECT_EQ(DestTableOf(*similar).LoadType, "Append");

    const QString ula = Path("all.ula");
    WriteAll(ula, kHandFiles[3].Text);
    auto all = Load(ula);
    EXPECT_EQ(BatchOf(*all), (TDestBatchSettings{"HR", "Struct Only"}));
    // In TableMaps each entry is flag;source;destination, where -1 reads as true and 0 as false.
    EXPECT_EQ(TableMapsOf(*all),
              (QList<TItemMapEntry>{{true, "orders", "ORDERS"}, {false, "items", "To Be Created"}}));
    ASSERT_EQ(FieldsMapsOf(*all).size(), 1);
    // The FieldsMaps value after "orders=" is parsed into entries, each starting with the same
    // -1/0 flag.
    EXPECT_EQ(TItemMapSettings::ParseFieldsMap(FieldsMapsOf(*all)[0].second),
              (QList<TFieldsMapEntry>{{true, "id", "ID", "", false}, {false, "note", "", "", false}}));
    EXPECT_EQ(all->GetItemCount(), 1);
}

TEST_F(SessionFileFormat, EveryKindSavesLoadsAndSavesTheSameBytes) {
    for (const HandFile& hand : kHandFiles) {
        SCOPED_TRACE(hand.Name);
        const QString name = QString::fromLatin1(hand.Name);
        // The suffix keeps its dot, so the new first and second files load as the same kind as the
        // original.
        const QString suffix = name.mid(name.lastIndexOf(u'.'));
        const QString original = Path(name);
        WriteAll(original, hand.Text);

        // Saved over itself, a file in the order of the description does not change at all,
        // so the logon sections around [Load] survive and line ends stay CRLF.
        auto loaded = Load(original);
        // Saving over itself must rewrite identical bytes, and the .bak copy must hold the file as
        // it was before the save.
        loaded->SaveToFile(original);
        EXPECT_EQ(ReadAll(original), hand.Text);
        EXPECT_EQ(ReadAll(original + ".bak"), hand.Text);

        // Into a new file: save → load → save is stable and the loaded session is equal.
        const QString first = Path("first" + suffix), second = Path("second" + suffix);
        loaded->SaveToFile(first);
        auto reloaded = Load(first);
        // Equals compares the loaded settings, so a reload of a saved copy must match the session
        // it was saved from.
        EXPECT_TRUE(reloaded->Equals(*loaded));
        reloaded->SaveToFile(second);
        EXPECT_EQ(ReadAll(second), ReadAll(first));
        // After a save the session no longer reports unsaved changes.
        EXPECT_FALSE(reloaded->IsChanged());

        // The same file with LF line ends reads the same.
        const QString lf = Path("lf" + suffix);
        // The same content with LF-only line ends must load to an equal session, so the reader
        // accepts either ending.
        WriteAll(lf, QByteArray(hand.Text).replace("\r\n", "\n"));
        EXPECT_TRUE(Load(lf)->Equals(*loaded));
    }
}

TEST_F(SessionFileFormat, OlderKeysAreRead) {
    const QString uld = Path("old.uld");
    WriteAll(uld, CrLfLines({"[Load]", "SourceType=Table", "DestType=Table", "Schema=hr", "Table=emp",
                             "Fields=ENAME,VARCHAR2,-|HIREDATE,DATE,yyyy-mm-dd,NULL"}));
    auto table = Load(uld);
    // The file has no ConvertType key, so the .uld extension alone gives TableToTable.
    EXPECT_EQ(table->ConvertTypeOptions().ConvertType, "TableToTable");  // from the extension
    // The older Schema and Table keys fill both the source and the destination table.
    EXPECT_EQ(SourceTableOf(*table), (TSourceTableSettings{"hr", false, "emp"}));
    EXPECT_EQ(DestTableOf(*table).DestSchema, "hr");
    EXPECT_EQ(DestTableOf(*table).DestTable, "emp");
    EXPECT_EQ(DestTableOf(*table).LoadType, "Append");  // no LoadType key
    // The older Fields key uses commas inside an entry. A three-part entry is read as name, type
    // and NULLIF text, with an empty format.
    EXPECT_EQ(DestTableOf(*table).Fields,
              (QList<TDestFieldEntry>{{"ENAME", "VARCHAR2", "", "-"}, {"HIREDATE", "DATE", "yyyy-mm-dd", "NULL"}}));
    // With no ErrorsToAllow key, 50 errors are allowed.
    EXPECT_EQ(table->MiscOptions().ErrorsToAllow, 50);

    const QString unload = Path("old_unload.uld");
    WriteAll(unload, CrLfLines({"[Unload]", "SourceType=Table", "DestType=Table", "Table=emp",
                                "UnloadFields=\"first name\",b"}));
    auto fromUnload = Load(unload);
    EXPECT_EQ(TableSource(*fromUnload).SelectedNames(), (QStringList{"first name", "b"}));
    // A file with an [Unload] section takes the column names from UnloadFields and records that it
    // did so.
    EXPECT_TRUE(TableSource(*fromUnload).NamesFromUnloadFields());

    // No section the reader knows: the kind comes from the extension alone.
    const QString ula = Path("old.ula");
    // This older many-table form lists tables under Tables and uses "#" inside TableMaps and
    // FieldsMaps entries.
    WriteAll(ula, "[Load]\nTables=a,\"b c\"\nTableMaps=-1#a#A|0#b c#To Be Created\nLoadType=0\n"
                  "FieldsMaps=a=-1#x#X|0#y#\n");
    auto all = Load(ula);
    EXPECT_EQ(all->ConvertTypeOptions().ConvertType, "TableSetToTableSet");
    EXPECT_EQ(Choice(*all).GetItems(), (QStringList{"a", "b c"}));
    EXPECT_EQ(TableMapsOf(*all),
              (QList<TItemMapEntry>{{true, "a", "A"}, {false, "b c", "To Be Created"}}));
    // The "#" separators are turned into the ";" that the current format uses.
    EXPECT_EQ(FieldsMapsOf(*all)[0].second, "-1;x;X|0;y;");
    EXPECT_EQ(BatchOf(*all).LoadType, "Replace");

    // Selected tables from TableMaps when no list key is there; "1" is the older "Append".
    WriteAll(ula, "[Load]\nTableMaps=-1;a;A|0;b;B|True;c;C\nLoadType=1\n");
    all = Load(ula);
    EXPECT_EQ(Choice(*all).GetItems(), (QStringList{"a", "c"}));
    EXPECT_EQ(BatchOf(*all).LoadType, "Append");
}

TEST_F(SessionFileFormat, BadFieldEntryStopsTheLoad) {
    const QString uld = Path("bad.uld");
    // DestFields entries that cannot be parsed stop the load with this fixed message; no partial
    // field list is loaded.
    WriteAll(uld, "[Load]\nConvertType=TableToTable\nSourceType=Table\nDestType=Table\nDestFields=A;NUMBER|B\n");
    try {
        Load(uld);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "TTableDestOptions.LoadFromFile, Parse Fields Error.");
    }
}

TEST_F(SessionFileFormat, LoadTypeSurvivesEveryValue) {
    // A file whose earlier save said "Replace": a later "Struct Only" or empty load type
    // must not read back as "Replace" (which would empty the table on the next run).
    for (const QString loadType : {"Append", "Replace", "Update", "Upsert", "Struct Only", ""}) {
        SCOPED_TRACE(loadType.toStdString());
        const QString uld = Path("lt.uld");
        // Each pass starts from a file saying LoadType=1 (Replace). A value that failed to save
        // would therefore read back as Replace and fail the check.
        WriteAll(uld, "[Load]\nConvertType=TableToTable\nSourceType=Table\nDestType=Table\nLoadType=1\n");
        auto session = Load(uld);
        TableDest(*session).SetLoadType(loadType);
        session->SaveToFile(uld);
        EXPECT_EQ(DestTableOf(*Load(uld)).LoadType, loadType);
        // The save also clears the changed flag, whatever load type was set.
        EXPECT_FALSE(session->IsChanged());
    }
}

// A LoadType that is not known is refused, naming it, instead of being read as an insert;
// in the many-table kind "0" is Replace and "1" Append, and the one-table numbers 2 to 4 mean
// nothing there.
TEST_F(SessionFileFormat, LoadTypeValuesAreReadOrRefusedByName) {
    struct TCase {
        const char* Extension;
        const char* Value;
        const char* LoadType;  // nullptr: refused
        const char* Message;   // a part of the refusal
    } cases[] = {
        {"uld", "0", "Append", nullptr},
        {"uld", "1", "Replace", nullptr},
        {"uld", "2", "Update", nullptr},
        {"uld", "3", "Upsert", nullptr},
        {"uld", "4", "Struct Only", nullptr},
        {"uld", "replace", "Replace", nullptr},
        {"uld", "", "", nullptr},
        {"uld", "5", nullptr, "LoadType \"5\" is not a load type"},
        {"uld", "Repalce", nullptr, "LoadType \"Repalce\" is not a load type"},
        {"ulq", "-1", nullptr, "LoadType \"-1\""},
        {"ula", "0", "Replace", nullptr},
        {"ula", "1", "Append", nullptr},
        {"ula", "Struct Only", "Struct Only", nullptr},
        {"ula", "append", "Append", nullptr},
        {"ula", "", "", nullptr},
        {"ula", "2", nullptr, "LoadType 2 is not available when several tables go each into a table of their own"},
        {"ula", "3", nullptr, "LoadType 3 is not available"},
        {"ula", "4", nullptr, "LoadType 4 is not available"},
        {"ula", "Update", nullptr, "LoadType Update is not available"},
        {"ula", "Truncate", nullptr, "LoadType \"Truncate\" is not a load type"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Extension) + " " + c.Value);
        const QString file = Path(QStringLiteral("lt.") + c.Extension);
        // The file holds only the LoadType key, so the extension alone decides how the value is
        // read.
        WriteAll(file, QByteArray("[Load]\nLoadType=") + c.Value + "\n");
        if (c.LoadType) {
            auto session = Load(file);
            // A .ula file keeps its load type in the batch settings; the other kinds keep it with
            // the destination table.
            EXPECT_EQ(QString(c.Extension) == "ula" ? BatchOf(*session).LoadType : DestTableOf(*session).LoadType,
                      c.LoadType);
            continue;
        }
        try {
            Load(file);
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(c.Message)) << e.Message().toStdString();
        }
    }
}

TEST_F(SessionFileFormat, LeavingUpdateKeepsTheOldUpdateKey) {
    const QString uld = Path("u.uld");
    auto session = NewSession("TableToTable");
    TableDest(*session).SetLoadType("Update");
    TableDest(*session).SetUpdateKey("ID");
    session->SaveToFile(uld);
    TableDest(*session).SetLoadType("Append");
    TableDest(*session).SetUpdateKey({});
    session->SaveToFile(uld);
    const QByteArray text = ReadAll(uld);
    // A session saved to a new file is written with LF line ends, as the searched text shows.
    // Append is written as 0.
    EXPECT_TRUE(text.contains("LoadType=0\n"));
    // Switching from Update to Append with an empty key still leaves UpdateKey=ID in the file, so
    // the old key is kept.
    EXPECT_TRUE(text.contains("UpdateKey=ID\n"));
}

TEST_F(SessionFileFormat, TextValuesReadBackExactly) {
    // The query mixes a lone LF, a CRLF and a lone CR inside a quoted string, and each must read
    // back unchanged.
    const QString query = QStringLiteral("select 1\nfrom a\r\nwhere b = '\r'\n");
    struct Case {
        const char* Label;
        QString Sql;
        QStringList Tables;
    } cases[] = {
        {"lone LF and CR", query, {"t"}},
        {"longer than 307,200 characters", "select '" + QString(400000, u'x') + "'", {"t"}},
        {"a single table name with a blank", "q", {"my table"}},
        {"quoted names", "'quoted'", {"\"x\"", "a,b", " lead"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        auto q = NewSession("QueryToTable");
        QuerySource(*q).SetSql(c.Sql);
        // A destination table is set so that the query session has a DestTable to save.
        TableDest(*q).SetTable("T");
        q->SaveToFile(Path("q.ulq"));
        EXPECT_EQ(QuerySource(*Load(Path("q.ulq"))).GetSql(), c.Sql);

        auto s = NewSession("TableSetToTable");
        // The table names include double quotes, a comma and a leading blank. Each must survive
        // quoting in SelectedItems.
        Choice(*s).SetSelectedItems(c.Tables);
        s->SaveToFile(Path("s.uls"));
        EXPECT_EQ(Choice(*Load(Path("s.uls"))).GetItems(), c.Tables);
    }
}

TEST_F(SessionFileFormat, SeparatorsTheFormatCannotCarryAreRefused) {
    struct Case {
        const char* Label;
        std::function<void(TConvertSession&)> Edit;
        const char* Expected;
    } cases[] = {
        {"field name with |", [](TConvertSession& s) { SetDestFields(s, {{"A|B", "", "", false}}); },
         "The destination field name \"A|B\" holds \"|\""},
        {"NULLIF with ;", [](TConvertSession& s) { SetDestFields(s, {{"A", "", "x;y", false}}); },
         "The NULLIF text of field \"A\" \"x;y\" holds \";\""},
        {"NULLIF with |", [](TConvertSession& s) { SetDestFields(s, {{"A", "", "|", false}}); },
         "The NULLIF text of field \"A\" \"|\" holds \"|\""},
        {"source column with |", [](TConvertSession& s) { TableSource(s).AddSelectedColumn(0, "a|b"); },
         "The source column name \"a|b\" holds \"|\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        const QString uld = Path("sep.uld");
        auto session = NewSession("TableToTable");
        TableDest(*session).SetTable("T");
        // A valid file is saved first, so its bytes can show that a refused save leaves it alone.
        session->SaveToFile(uld);
        const QByteArray before = ReadAll(uld);
        // Each edit brings in a "|" or ";" that would split a field entry or a column list when
        // read back.
        c.Edit(*session);
        try {
            session->SaveToFile(uld);
            ADD_FAILURE() << "saved";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8(c.Expected))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().endsWith("which a session file cannot store. Please rename it or leave that "
                                             "character out."));
        }
        // The refused save leaves the earlier file byte for byte as it was.
        EXPECT_EQ(ReadAll(uld), before);  // nothing half-written
    }
}

TEST_F(SessionFileFormat, FilesWithLogonsStayOwnerOnly) {
    const QString uld = Path("logon.uld");
    WriteAll(uld, kHandFiles[0].Text);
    // The file is made readable and writable by its owner only, which is fitting for a file
    // holding logon passwords.
    QFile::setPermissions(uld, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    auto session = Load(uld);
    TableDest(*session).SetTable("CHANGED");
    session->SaveToFile(uld);
    // A second save makes the .bak from a file this code wrote, so the backup's permissions are
    // checked as well.
    session->SaveToFile(uld);
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    for (const QString& file : {uld, uld + ".bak"}) {
        const auto perms = QFileInfo(file).permissions();
        // ReadUser and WriteUser report the current user's access, which here is the owner's.
        // Masking them out leaves only the owner bits to compare.
        EXPECT_EQ(perms & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), ownerOnly) << file.toStdString();
    }
    // The untouched [TargetDB] logon section still follows [Load] with its CRLF line ends.
    EXPECT_TRUE(ReadAll(uld).contains("[TargetDB]\r\nDBType=Oracle\r\nPassword=other\r\n"));
}
