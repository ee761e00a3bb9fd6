/*
 * Tests of the engine's file writers: the bad-file creator that gathers rejected records and
 * failed batch rows into a CSV file, the text writer with its encodings and date placeholders in
 * file names, and the SQL writer that turns records into load scripts, mostly Oracle scripts for
 * SQL*Plus. Each test makes a TempHome and drives a writer in a fixed order, either StartCreate,
 * SetReader, WriteCurrentRecord and FinishBadFile, or BeforeWork, then StartRecord, SetValue and
 * Write per record, then AfterWork. It then reads the written bytes back. Oracle scripts go
 * through oraclerules::TChecker, which splits them into statements and values so a test can check
 * how each value reads back. Three tests lower the file size limit with TFileSizeLimit so writes
 * fail as on a full disk, then account for every row as kept, refused or lost.
 */
#include "engine/QStringPrinting.h"
#include "engine/RowsReader.h"
#include "engine/UBadFileCreator.h"
#include "engine/USqlWriter.h"
#include "engine/UTableStruct.h"
#include "platform/UUserFolders.h"
#include "platform/UException.h"
#include "platform/UTextEncoding.h"
#include "support/OracleRules.h"
#include "support/TestSupport.h"

#include <QDate>
#include <csignal>
#include <sys/resource.h>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A file size limit with its signal ignored, so a write past it fails as on a full disk; the
// old limit and signal come back when it goes.
class TFileSizeLimit {
public:
    // The signal is set to ignored in the initializer, before the limit is lowered, so no write
    // can pass the new limit while SIGXFSZ still has its default action of ending the process.
    // With the signal ignored, a write past the limit fails with an error instead.
    explicit TFileSizeLimit(rlim_t bytes) : FOldSignal(std::signal(SIGXFSZ, SIG_IGN)) {
        // FOld keeps both the soft and the hard limit. Only rlim_cur is lowered in the copy, so
        // the hard limit stays as it was and the destructor can raise the soft limit again.
        getrlimit(RLIMIT_FSIZE, &FOld);
        rlimit limited = FOld;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // The destructor undoes the steps in reverse order: it first restores the old limit and only
    // then the old signal action, so no write can exceed a still-lowered limit while the default
    // action is back.
    ~TFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldSignal);
    }
    // Copying is deleted so that only one object restores the saved limit and signal. A copy would
    // restore them a second time when it goes.
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    rlimit FOld{};
    // Holds the handler that std::signal returned in the constructor, which the destructor puts
    // back.
    void (*FOldSignal)(int);
};

// The three bytes a "UTF-8 + BOM" file starts with. The text writer test and the SQL writer tests
// compare the start of their files against it.
const QByteArray kUtf8Bom("\xEF\xBB\xBF");

// Standard CSV that reads back to the values: line breaks stay inside the quotes, NULL is an
// empty field without quotes, the empty text "" (PostgreSQL's CSV), UTF-8 without a mark.
TEST(BadFile, RejectedRecordsAreCsvThatKeepsLineBreaksAndTellsNullFromEmpty) {
    // Three rows cover a NULL (std::nullopt in EXTRA), a quote inside a value, a CRLF inside a
    // value, a non-ASCII letter, and an empty string ("" in EXTRA of row 3).
    testsupport::TempHome home;
    testsupport::TRowsReader reader("Orders", {"ID", "NOTE", "EXTRA"},
                       {{"1", "Say \"hi\"", std::nullopt}, {"2", "two\r\nlines", "Zürich"}, {"3", "fine", ""}});
    TBadFileCreator bad;
    bad.StartCreate();
    reader.Open();
    bad.SetReader(reader);
    // Only rows 1 and 2 go into the first file. Row 3 is written later by a second creator, to
    // show how an empty string is written.
    bad.WriteCurrentRecord();
    reader.Next();
    bad.WriteCurrentRecord();
    bad.FinishBadFile();
    // The file name comes from the reader's table name in lower case plus "_bad.csv": "Orders"
    // becomes "orders_bad.csv" in the documents data folder.
    const QString path = TUserFolders::DocumentsDataFolder() + "orders_bad.csv";
    EXPECT_EQ(bad.FileName(), path);
    // Row 1 ends in a comma and then nothing, because a NULL is an unquoted empty field. The
    // doubled quotes in "Say ""hi""" and the CRLF kept inside the quotes of row 2 let the values
    // read back whole.
    EXPECT_EQ(testsupport::ReadAll(path), QString("\"1\",\"Say \"\"hi\"\"\",\r\n"
                                                  "\"2\",\"two\r\nlines\",\"Zürich\"\r\n").toUtf8());
    // The reader moves on to row 3. A new creator for the same table writes to the same path, and
    // the file afterwards holds row 3 alone.
    reader.Next();
    TBadFileCreator empty;
    empty.StartCreate();
    empty.SetReader(reader);
    empty.WriteCurrentRecord();
    empty.FinishBadFile();
    // The empty string is written as a quoted empty field, "" as in PostgreSQL's CSV, so it stays
    // apart from the unquoted NULL of the first file.
    EXPECT_EQ(testsupport::ReadAll(path), QByteArray("\"3\",\"fine\",\"\"\r\n"));
}

// The value lists of a failed batch go through the same writer as rejected records: one
// encoding for the whole file, and a record rejected after them does not move them to ".bak".
TEST(BadFile, BatchRowsAndRecordsShareOneFile) {
    testsupport::TempHome home;
    testsupport::TRowsReader reader("t", {"ID", "CITY"}, {{"7", "Zürich"}});
    TBadFileCreator bad;
    bad.StartCreate();
    reader.Open();
    bad.SetReader(reader);
    // The batch text is appended as given, leading CRLF included, so the file starts with an empty
    // line. The record written next follows it in the same UTF-8 as 'Genève'.
    bad.AppendRowsText("\r\n5,'Genève'");
    bad.WriteCurrentRecord();
    bad.FinishBadFile();
    EXPECT_TRUE(bad.HasBadRows());
    EXPECT_EQ(testsupport::ReadAll(bad.FileName()), QString("\r\n5,'Genève'\r\n\"7\",\"Zürich\"\r\n").toUtf8());
    // A record written after batch rows must not start a second file that would move the first one
    // aside as a backup.
    EXPECT_FALSE(QFile::exists(bad.FileName() + ".bak"));
}

// A full disk (here the file size limit, its signal ignored): the file keeps the rows that
// fit, whole, and the rows it could not hold are counted, none twice and none forgotten.
TEST(BadFile, AFullDiskKeepsTheRowsThatFitAndCountsTheOthers) {
    testsupport::TempHome home;
    QList<QList<std::optional<QString>>> rows;
    // Each of the 300 rows carries a NOTE of 1000 'x' characters. The test expects the file limit
    // below to stop some of these rows.
    for (int i = 1; i <= 300; ++i) rows.append({QString::number(i), QString(1000, QChar(u'x'))});
    testsupport::TRowsReader reader("full", {"ID", "NOTE"}, rows);
    TBadFileCreator bad;
    bad.StartCreate();
    reader.Open();
    bad.SetReader(reader);
    {
        // The limit is one and a half write buffers, so a flush of the first buffer fits and a
        // later flush fails. The inner scope restores the limit and the signal before the file is
        // read back.
        const TFileSizeLimit fileLimit(3 * TFlatFileWriter::kBufferBytes / 2);
        for (; reader.HasNext(); reader.Next()) bad.WriteCurrentRecord();
        bad.FinishBadFile();
    }
    const QByteArray file = testsupport::ReadAll(bad.FileName());
    // Each record ends in CRLF and no value has a line break, so counting CRLF counts the whole
    // records in the file.
    const qsizetype inFile = file.count("\r\n");
    EXPECT_GT(inFile, 0);
    // A record cut off mid-field would leave the file ending in 'x' instead of a closing quote and
    // CRLF.
    EXPECT_TRUE(file.endsWith("\"\r\n")) << "no record cut in half";
    EXPECT_GT(bad.LostRowCount(), 0);
    // Rows in the file plus rows reported lost must come to all 300, so a row may neither be
    // missed nor counted both as written and as lost.
    EXPECT_EQ(inFile + bad.LostRowCount(), 300);
    EXPECT_FALSE(bad.Failure().isEmpty());
}

// Three runs on one table. The first and second each write a record, and the second moves the
// first run's file to ".bak". The third writes nothing and must leave no file at the path.
TEST(BadFile, ARunWithoutRejectedRowsLeavesNoFileAndKeepsTheLastOneAsBak) {
    testsupport::TempHome home;
    testsupport::TRowsReader reader("t", {"ID"}, {{"1"}});
    reader.Open();
    const QString path = TUserFolders::DocumentsDataFolder() + "t_bad.csv";
    {
        TBadFileCreator first;
        first.StartCreate();
        first.SetReader(reader);
        first.WriteCurrentRecord();
        first.FinishBadFile();
    }
    ASSERT_TRUE(QFile::exists(path));
    {
        TBadFileCreator second;
        second.StartCreate();
        second.SetReader(reader);
        second.WriteCurrentRecord();
        second.FinishBadFile();
    }
    // Both runs wrote the same one row, so the backup holds "1" with its quotes and CRLF: the file
    // the first run left.
    EXPECT_EQ(testsupport::ReadAll(path + ".bak"), QByteArray("\"1\"\r\n"));
    TBadFileCreator clean;
    clean.StartCreate();
    clean.SetReader(reader);
    // FinishBadFile with no record written removes the file at the path instead of leaving an
    // empty one.
    clean.FinishBadFile();
    EXPECT_FALSE(QFile::exists(path));
}

// Each case pairs an encoding name with the exact bytes expected for one quoted é and a CRLF.
// "UTF-8 + BOM" starts with kUtf8Bom. The empty name gives the same two-byte units as "Unicode"
// but without its two leading mark bytes.
TEST(TxtWriter, EncodingsAndDatePlaceholders) {
    testsupport::TempHome home;
    struct TCase {
        const char* Encoding;
        QByteArray Bytes;
    } cases[] = {
        {"UTF-8 + BOM", kUtf8Bom + "\"é\"\r\n"},
        {"UTF-8", "\"\xC3\xA9\"\r\n"},
        {"ANSI", "\"\xE9\"\r\n"},
        {"Unicode", QByteArray("\xFF\xFE\"\0\xE9\0\"\0\r\0\n\0", 12)},
        {"Unicode Big Endian", QByteArray("\xFE\xFF\0\"\0\xE9\0\"\0\r\0\n", 12)},
        {"", QByteArray("\"\0\xE9\0\"\0\r\0\n\0", 10)},
    };
    for (const TCase& c : cases) {
        TTxtWriter writer;
        writer.SetEncoding(c.Encoding);
        writer.SetOutputFieldNames({"A"});
        // "#YYYY#" in the name is replaced by the current year when the file is made, and missing
        // folders such as "out" must be created. ReplacedFileName returns the name after the
        // replacement.
        writer.SetFileName(home.FilePath("out/#YYYY#-x.txt"));
        writer.BeforeWork();
        writer.StartRecord();
        writer.SetValue(0, QString::fromUtf8("é"));
        writer.Write();
        writer.AfterWork();
        // ReplacedFileName is read after AfterWork, so the name the writer used is the one
        // checked.
        EXPECT_EQ(testsupport::ReadAll(writer.ReplacedFileName()), c.Bytes) << c.Encoding;
        EXPECT_TRUE(writer.ReplacedFileName().endsWith(QString("/out/%1-x.txt").arg(QDate::currentDate().year())));
    }
}

// With LoadType "Replace" the script deletes all rows of the table before the inserts. ID is
// listed in NumberColumns, so its value is written bare (1). NAME is quoted and its apostrophe
// doubled ('O''Brien').
TEST(SqlWriter, ReplaceStartsWithDeleteThenOneStatementPerRecord) {
    testsupport::TempHome home;
    TTableStruct dest;
    dest.SetDBType("Oracle");
    dest.TableName = "T";
    dest.LoadType = "Replace";
    dest.FieldNames = QStringList{"ID", "NAME"};
    dest.NumberColumns = QStringList{"ID"};
    TSqlWriter writer;
    writer.SetTableStruct(dest);
    writer.SetEncoding("UTF-8");
    writer.SetFileName(home.FilePath("t.sql"));
    writer.BeforeWork();
    const std::pair<const char*, const char*> rows[] = {{"1", "a"}, {"2", "O'Brien"}};
    for (const auto& [id, name] : rows) {
        writer.StartRecord();
        writer.SetValue(0, id);
        writer.SetValue(1, name);
        writer.Write();
    }
    writer.AfterWork();
    // The three SET and WHENEVER lines open every Oracle script. COMMIT and EXIT close it after
    // the last insert.
    EXPECT_EQ(QString::fromUtf8(testsupport::ReadAll(home.FilePath("t.sql"))),
              "SET DEFINE OFF\r\nSET SQLBLANKLINES ON\r\nWHENEVER SQLERROR CONTINUE\r\n"
              "delete from \"T\";\r\n"
              "insert into \"T\" (\"ID\",\"NAME\") \r\n  values (1,'a') ;\r\n"
              "insert into \"T\" (\"ID\",\"NAME\") \r\n  values (2,'O''Brien') ;\r\n"
              "COMMIT;\r\nEXIT\r\n");
}

// An "Update" load whose UpdateKey lists both of the two field names must make BeforeWork throw
// before any file is made.
TEST(SqlWriter, AnUnusableUpdateKeyLeavesNoFile) {
    testsupport::TempHome home;
    TTableStruct dest;
    dest.SetDBType("Postgres");
    dest.TableName = "T";
    dest.LoadType = "Update";
    dest.UpdateKey = "ID,NAME";
    dest.FieldNames = QStringList{"ID", "NAME"};
    TSqlWriter writer;
    writer.SetTableStruct(dest);
    writer.SetFileName(home.FilePath("t.sql"));
    EXPECT_THROW(writer.BeforeWork(), Exception);
    EXPECT_FALSE(QFile::exists(home.FilePath("t.sql")));
}

// The header text goes right after the SET lines and before the delete of "Replace". The trailer
// text goes between the final COMMIT and EXIT. ID is not in NumberColumns here, so its value is
// quoted as '1'.
TEST(SqlWriter, ScriptHeaderComesFirstAndTrailerAfterTheRows) {
    testsupport::TempHome home;
    TTableStruct dest;
    dest.SetDBType("Oracle");
    dest.TableName = "T";
    dest.LoadType = "Replace";
    TTableStruct source;
    source.FieldNames = QStringList{"ID"};
    TSqlWriter writer;
    writer.SetTableStruct(dest);
    writer.SetEncoding("UTF-8");
    writer.SetFileName(home.FilePath("t.sql"));
    writer.SetHeaderText("create table \"T\" (\"ID\" NUMBER);\r\n");
    writer.SetTrailerText("create index i on \"T\" (\"ID\");\r\n");
    // The destination learns its columns from the source before any statement is built.
    int calls = 0;
    // The handler captures dest and writer by reference. It copies the source's field names into
    // dest and passes dest to the writer again, so the writer's columns come from the source.
    writer.SetSourceStructHandler([&](TTableStruct& s) {
        ++calls;
        dest.FieldNames = s.FieldNames;
        writer.SetTableStruct(dest);
    });
    // InitBySourceTableStruct is expected to call the handler once, and after it the writer
    // reports the source's column, ID.
    writer.InitBySourceTableStruct(source);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(writer.GetFieldNames(), QStringList{"ID"});
    writer.BeforeWork();
    writer.StartRecord();
    writer.SetValue(0, "1");
    writer.Write();
    writer.AfterWork();
    EXPECT_EQ(QString::fromUtf8(testsupport::ReadAll(home.FilePath("t.sql"))),
              "SET DEFINE OFF\r\nSET SQLBLANKLINES ON\r\nWHENEVER SQLERROR CONTINUE\r\n"
              "create table \"T\" (\"ID\" NUMBER);\r\n"
              "delete from \"T\";\r\n"
              "insert into \"T\" (\"ID\") \r\n  values ('1') ;\r\n"
              "COMMIT;\r\n"
              "create index i on \"T\" (\"ID\");\r\n"
              "EXIT\r\n");
}

// An Oracle script runs unchanged in SQL*Plus whatever the values hold: no value can end a
// statement, start a line or run a SQL*Plus command, and every value reads back as it was.
TEST(SqlWriter, OracleScriptValuesStayValuesInSqlPlus) {
    testsupport::TempHome home;
    TTableStruct dest;
    dest.SetDBType("Oracle");
    dest.SchemaName = "HR";
    dest.TableName = "T";
    dest.LoadType = "Append";
    dest.FieldNames = QStringList{"ID", "BODY", "PIC"};
    dest.SetFieldType("ID", TFieldType::ftString);
    dest.SetFieldType("BODY", TFieldType::ftString);
    dest.SetFieldType("PIC", TFieldType::ftOraBlob);
    // The value holds what could end a statement or run a command in SQL*Plus: a semicolon, a lone
    // slash, "host", an empty line, "#", a lone dot, "@" and the "&" substitution marker.
    const QString hostile = QStringLiteral("x;\n/\nhost touch pwned\n\n#host ls\n.\n@evil.sql\r\nR&D &x");
    // 9990 'a', an apostrophe and nine é make exactly 10000 characters, longer than one line of a
    // script should be, with a character that needs quoting.
    const QString tenThousand = QString(9990, QChar(u'a')) + QStringLiteral("'\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9");
    QByteArray bytes(50000, '\0');
    // Every byte value shows up in the pattern: i * 7 is cut down to a char. The 50000 bytes go
    // into the "long" row's BLOB.
    for (int i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7);
    const QString apostrophes(3000, QChar(u'\''));
    const std::pair<QString, QString> rows[] = {
        {"hostile", hostile}, {"long", tenThousand}, {"quotes", apostrophes}, {"empty lines", "\n\n\n"}};
    TSqlWriter writer;
    writer.SetTableStruct(dest);
    writer.SetEncoding("UTF-8");
    writer.SetFileName(home.FilePath("t.sql"));
    writer.BeforeWork();
    for (const auto& [id, body] : rows) {
        writer.StartRecord();
        writer.SetValue(0, id);
        writer.SetValue(1, body);
        // Only the "long" row gets the 50000-byte BLOB. Every other row gets 1500 'z' bytes, which
        // the script writes as hexadecimal.
        writer.SetBytes(2, id == u"long" ? bytes : QByteArray(1500, 'z'));
        writer.Write();
    }
    writer.AfterWork();
    const QString script = QString::fromUtf8(testsupport::ReadAll(home.FilePath("t.sql")));
    oraclerules::TChecker rules;
    const QStringList violations = rules.CheckScript(script);
    EXPECT_TRUE(violations.isEmpty()) << oraclerules::Describe(violations).toStdString();
    EXPECT_TRUE(script.startsWith("SET DEFINE OFF\r\nSET SQLBLANKLINES ON\r\nWHENEVER SQLERROR CONTINUE\r\n"));
    EXPECT_TRUE(script.endsWith("COMMIT;\r\nEXIT\r\n"));
    // Calling ScriptStatements again below must give the same list.
    oraclerules::KeepForParse(rules.ScriptStatements());

    // Four rows, the long BLOB in a PL/SQL block.
    const QStringList statements = rules.ScriptStatements();
    // Four row statements and the closing COMMIT. The test expects the SET lines and EXIT not to
    // count as statements.
    ASSERT_EQ(statements.size(), 5) << script.toStdString();
    for (int i = 0; i < 4; ++i) {
        const QString& statement = statements[i];
        const QString id = rows[i].first;
        QString insert = statement;
        if (id == u"long") {
            EXPECT_TRUE(statement.startsWith("DECLARE")) << statement.left(200).toStdString();
            EXPECT_TRUE(statement.contains("DBMS_LOB.APPEND(tl_blob1, HEXTORAW('"));
            // For the PL/SQL block only the insert inside it is kept, from "insert into" to its
            // first semicolon. Its value list is then read like any other insert.
            insert = statement.mid(statement.indexOf("insert into"));
            insert = insert.left(insert.indexOf(";"));
        }
        const QStringList values = oraclerules::InsertValues(insert);
        ASSERT_EQ(values.size(), 3) << insert.left(300).toStdString();
        EXPECT_EQ(values[0], id);
        EXPECT_EQ(values[1], rows[i].second) << id.toStdString();
        // The long BLOB is built in the block's variable tl_blob1 by DBMS_LOB.APPEND, so the
        // insert names the variable. Each 'z' of the short BLOBs is the hexadecimal pair 7A.
        if (id == u"long") EXPECT_EQ(values[2], "tl_blob1");
        else EXPECT_EQ(values[2], QStringLiteral("7A").repeated(1500));
    }
    EXPECT_EQ(statements[4], "COMMIT");
}

// A commit every 1000 rows, as a live load makes, and one at the end.
TEST(SqlWriter, OracleScriptCommitsEveryThousandRows) {
    testsupport::TempHome home;
    TTableStruct dest;
    dest.SetDBType("Oracle");
    dest.TableName = "T";
    dest.LoadType = "Append";
    dest.FieldNames = QStringList{"ID"};
    dest.NumberColumns = QStringList{"ID"};
    TSqlWriter writer;
    writer.SetTableStruct(dest);
    writer.SetEncoding("UTF-8");
    writer.SetFileName(home.FilePath("t.sql"));
    writer.BeforeWork();
    for (int i = 0; i < 2500; ++i) {
        writer.StartRecord();
        writer.SetValue(0, QString::number(i));
        writer.Write();
    }
    writer.AfterWork();
    oraclerules::TChecker rules;
    EXPECT_TRUE(rules.CheckScript(QString::fromUtf8(testsupport::ReadAll(home.FilePath("t.sql")))).isEmpty());
    const QStringList statements = rules.ScriptStatements();
    // Worked indices: inserts 0 to 999, COMMIT at 1000, inserts 1001 to 2000, COMMIT at 2001,
    // inserts 2002 to 2501, and the final COMMIT at 2502.
    ASSERT_EQ(statements.size(), 2503);
    EXPECT_EQ(statements[1000], "COMMIT");
    EXPECT_EQ(statements[2001], "COMMIT");
    EXPECT_EQ(statements[2502], "COMMIT");
    EXPECT_EQ(statements.count("COMMIT"), 3);
}

// With no encoding chosen a SQL file is UTF-8 without a mark, the encoding SQL*Plus and the
// tools of Linux read; a chosen one is kept.
TEST(SqlWriter, UnsetEncodingWritesUtf8AndAChosenOneIsKept) {
    testsupport::TempHome home;
    TTableStruct dest;
    dest.SetDBType("Oracle");
    dest.TableName = "T";
    dest.LoadType = "Append";
    dest.FieldNames = QStringList{"NAME"};
    // The same insert must appear in both cases, the UTF-8 bytes of 'Zürich' included.
    const QByteArray statement = QString("insert into \"T\" (\"NAME\") \r\n  values ('Zürich') ;\r\n").toUtf8();
    struct TCase {
        const char* Encoding;
        QByteArray Start;  // the load script's first line, after any byte order mark
    } cases[] = {{"", "SET DEFINE OFF\r\n"}, {"UTF-8 + BOM", kUtf8Bom + "REM "}};
    for (const TCase& c : cases) {
        TSqlWriter writer;
        writer.SetTableStruct(dest);
        writer.SetEncoding(c.Encoding);
        writer.SetFileName(home.FilePath("t.sql"));
        writer.BeforeWork();
        writer.StartRecord();
        writer.SetValue(0, QString::fromUtf8("Zürich"));
        writer.Write();
        writer.AfterWork();
        const QByteArray bytes = testsupport::ReadAll(home.FilePath("t.sql"));
        EXPECT_TRUE(bytes.startsWith(c.Start)) << c.Encoding << ": " << bytes.toStdString();
        EXPECT_TRUE(bytes.contains(statement)) << c.Encoding << ": " << bytes.toStdString();
        // CheckScriptFile checks the bytes together with the encoding they were written in.
        const QStringList violations = oraclerules::CheckScriptFile(bytes, c.Encoding);
        EXPECT_TRUE(violations.isEmpty()) << oraclerules::Describe(violations).toStdString();
    }
}

// An Oracle destination known to the script only: the columns' database types name what the
// script writes (N'' for national text, EMPTY_CLOB() and EMPTY_BLOB() for empty large objects,
// -0d for minus zero), and what Oracle would refuse or change is a row error before the file.
struct TScriptColumn {
    const char* Name;
    const char* DBType;
    TFieldType Kind;
};

// Builds an Oracle "Append" destination HR.T whose columns carry both a field kind and a database
// type name. CreateTableOf later turns the type names into a create statement.
std::unique_ptr<TTableStruct> ScriptDest(std::initializer_list<TScriptColumn> columns) {
    auto dest = std::make_unique<TTableStruct>();
    dest->SetDBType("Oracle");
    dest->SchemaName = "HR";
    dest->TableName = "T";
    dest->LoadType = "Append";
    for (const TScriptColumn& c : columns) {
        dest->FieldNames << c.Name;
        dest->SetFieldType(c.Name, c.Kind);
        dest->FieldDBTypes.SetValue(c.Name, c.DBType);
    }
    return dest;
}

QString CreateTableOf(const TTableStruct& dest) {
    QStringList columns;
    for (const QString& name : dest.FieldNames) columns << "\"" + name + "\" " + dest.FieldDBTypes.Value(name);
    // The schema and table are fixed to match what ScriptDest sets.
    return "create table \"HR\".\"T\" (" + columns.join(", ") + ")";
}

// Writes one record per row; the messages of rows refused, and the script.
struct TScriptRun {
    QStringList Errors;
    QByteArray Bytes;
    QStringList Violations;
    QStringList Statements;
};
// Each row's exceptions are caught, so a refused row adds its message to Errors and the rows after
// it are still written.
TScriptRun WriteScript(testsupport::TempHome& home, TTableStruct& dest, const QList<QList<std::optional<QString>>>& rows,
                       const QString& encoding = "UTF-8") {
    TScriptRun run;
    TSqlWriter writer;
    writer.SetTableStruct(dest);
    writer.SetEncoding(encoding);
    writer.SetFileName(home.FilePath("t.sql"));
    writer.BeforeWork();
    for (const auto& row : rows) {
        try {
            writer.StartRecord();
            // A missing value is passed as an empty string with the NULL flag set, so NULL and the
            // empty string stay two different values.
            for (int i = 0; i < row.size(); ++i) writer.SetValue(i, row[i].value_or(QString()), !row[i].has_value());
            writer.Write();
        } catch (const Exception& e) {
            run.Errors << e.Message();
        }
    }
    writer.AfterWork();
    run.Bytes = testsupport::ReadAll(home.FilePath("t.sql"));
    oraclerules::TChecker rules;
    // The create statement is passed to the checker before the script, so the table it describes
    // comes first in what the checker sees.
    rules.CheckStatement(CreateTableOf(dest));
    // An ANSI file is decoded through the ANSI code page and any other file as UTF-8, so the
    // checker reads the same text that was written.
    const QString text = encoding == u"ANSI" ? TAnsiCodePage::ToUnicode(run.Bytes) : QString::fromUtf8(run.Bytes);
    // Violations joins the file-level check of the bytes with the statement check of the decoded
    // text.
    run.Violations = oraclerules::CheckScriptFile(run.Bytes, encoding) + rules.CheckScript(text);
    run.Statements = rules.ScriptStatements();
    return run;
}

TEST(SqlWriter, OracleScriptKeepsNationalTextEmptyLargeObjectsAndMinusZero) {
    testsupport::TempHome home;
    auto dest = ScriptDest({{"ID", "NUMBER", TFieldType::ftFMTBcd},
                            {"NAME", "NVARCHAR2(24)", TFieldType::ftWideString},
                            {"BODY", "NCLOB", TFieldType::ftWideMemo},
                            {"NOTE", "CLOB", TFieldType::ftOraClob},
                            {"PIC", "BLOB", TFieldType::ftOraBlob},
                            {"F", "BINARY_DOUBLE", TFieldType::ftFloat}});
    // Twelve emoji, each outside the Basic Multilingual Plane, go into NVARCHAR2(24) and need the
    // N'' prefix to stay national text.
    const QString emoji = QString::fromUtf8("\U0001F600").repeated(12);
    // One character, a line feed and 1400 more make 1402 characters. The line feed must be written
    // as NCHR(10), and the NCLOB literal goes through TO_NCLOB(N'...').
    const QString longNational = QString::fromUtf8("\u65E5\n") + QString(1400, QChar(0x672C));
    const TScriptRun run = WriteScript(home, *dest, {{"1", emoji, longNational, "", "", "-0"}});
    EXPECT_TRUE(run.Errors.isEmpty()) << run.Errors.join('\n').toStdString();
    EXPECT_TRUE(run.Violations.isEmpty()) << oraclerules::Describe(run.Violations).toStdString();
    const QString insert = run.Statements.filter("insert into").value(0);
    EXPECT_TRUE(insert.contains("N'" + emoji + "'")) << insert.left(300).toStdString();
    EXPECT_TRUE(insert.contains("TO_NCLOB(N'")) << insert.left(300).toStdString();
    EXPECT_TRUE(insert.contains("NCHR(10)")) << insert.left(300).toStdString();
    const QStringList values = oraclerules::InsertValues(insert);
    ASSERT_EQ(values.size(), 6) << insert.left(300).toStdString();
    EXPECT_EQ(values[1], emoji);
    EXPECT_EQ(values[2], longNational);
    // Empty strings in CLOB and BLOB columns are expected as EMPTY_CLOB() and EMPTY_BLOB(). Minus
    // zero in BINARY_DOUBLE is expected as -0d. InsertValues gives them back as tokens joined by
    // spaces.
    EXPECT_EQ(values[3], "EMPTY_CLOB ( )");
    EXPECT_EQ(values[4], "EMPTY_BLOB ( )");
    EXPECT_EQ(values[5], "- 0d");
}

// What Oracle cannot hold as it is fails its row, with the same message a live load gives.
TEST(SqlWriter, OracleScriptRefusesValuesOracleWouldChange) {
    testsupport::TempHome home;
    auto dest = ScriptDest({{"ID", "NUMBER", TFieldType::ftFMTBcd},
                            {"N", "NUMBER", TFieldType::ftFMTBcd},
                            {"AT", "INTERVAL DAY(0) TO SECOND(6)", TFieldType::ftString}});
    dest->NumberColumns = QStringList{"ID", "N"};
    // Each case is a NUMBER value for N, an interval for AT, and the text the row's error must
    // contain. A null Error means the row must be written.
    const struct {
        const char* Number;
        const char* Time;
        const char* Error;
    } cases[] = {
        {"1", "24:00:00", "The time 24:00:00 of column AT is outside what an Oracle INTERVAL DAY(0) TO SECOND column can hold"},
        {"123456789012345678901234567890123456789", "00:00:00", "has more than 38 significant digits"},
        {"1e-131", "00:00:00", "The value 1e-131 of column N is outside the range of an Oracle NUMBER column"},
        {"1e126", "00:00:00", "The value 1e126 of column N is outside the range"},
        {"1e-130", "23:59:59.999999", nullptr},
        {"9.99e125", "00:00:00", nullptr},
    };
    QList<QList<std::optional<QString>>> rows;
    // Every row has ID "1". Only N and AT change between cases.
    for (const auto& c : cases) rows.append({"1", QString(c.Number), QString(c.Time)});
    const TScriptRun run = WriteScript(home, *dest, rows);
    EXPECT_TRUE(run.Violations.isEmpty()) << oraclerules::Describe(run.Violations).toStdString();
    int refused = 0;
    // Errors come in row order, so the k-th refused case is matched against the k-th message. Four
    // cases are refused and two are written, hence the two inserts.
    for (const auto& c : cases) {
        if (!c.Error) continue;
        EXPECT_TRUE(run.Errors.value(refused).contains(c.Error)) << c.Number << ": " << run.Errors.value(refused).toStdString();
        ++refused;
    }
    EXPECT_EQ(run.Errors.size(), refused);
    EXPECT_EQ(run.Statements.filter("insert into").size(), 2);
}

// SQL*Plus's line limit is in bytes: texts of three-byte characters are cut into pieces by
// their bytes.
TEST(SqlWriter, OracleScriptLinesStayWithinTheLimitInBytes) {
    testsupport::TempHome home;
    auto dest = ScriptDest({{"ID", "NUMBER", TFieldType::ftFMTBcd}, {"BODY", "CLOB", TFieldType::ftOraClob}});
    // 900 three-byte characters make 2700 bytes in a literal of only 900 characters, so splitting
    // it by character count could overrun a line limit counted in bytes.
    const QString euros(900, QChar(0x20AC));  // 2,700 bytes in one literal of 900 characters
    // 600 × 3 bytes, one apostrophe and 2000 × 2 bytes make 5801 bytes of mixed widths. The
    // apostrophe must still read back single once its doubling is undone.
    const QString mixed = QString(600, QChar(0x20AC)) + "'" + QString(2000, QChar(0x00E9));
    const TScriptRun run = WriteScript(home, *dest, {{"1", euros}, {"2", mixed}});
    EXPECT_TRUE(run.Errors.isEmpty()) << run.Errors.join('\n').toStdString();
    EXPECT_TRUE(run.Violations.isEmpty()) << oraclerules::Describe(run.Violations).toStdString();
    const QStringList inserts = run.Statements.filter("insert into");
    ASSERT_EQ(inserts.size(), 2);
    EXPECT_EQ(oraclerules::InsertValues(inserts[0]).value(1), euros);
    EXPECT_EQ(oraclerules::InsertValues(inserts[1]).value(1), mixed);
}

// A byte order mark goes before a line SQL*Plus may skip; UTF-16, which SQL*Plus cannot read,
// is refused before any file is made; in ANSI a value the code page cannot hold is a row error.
TEST(SqlWriter, OracleScriptEncodingsSqlPlusReads) {
    testsupport::TempHome home;
    auto dest = ScriptDest({{"ID", "NUMBER", TFieldType::ftFMTBcd}, {"NAME", "VARCHAR2(40)", TFieldType::ftString}});
    dest->NumberColumns = QStringList{"ID"};
    // Each of the three UTF-16 names must make BeforeWork throw with the SQL*Plus client character
    // set message and leave no u.sql behind.
    for (const char* encoding : {"Unicode", "Unicode Big Endian", "UTF-16"}) {
        TSqlWriter writer;
        writer.SetTableStruct(*dest);
        writer.SetEncoding(encoding);
        writer.SetFileName(home.FilePath("u.sql"));
        try {
            writer.BeforeWork();
            ADD_FAILURE() << encoding << " was accepted";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains("SQL*Plus reads scripts in the client character set")) << e.Message().toStdString();
        }
        EXPECT_FALSE(QFile::exists(home.FilePath("u.sql"))) << encoding;
    }
    // "R&D" checks that "&" stays a plain character under the byte order mark as well.
    const TScriptRun bom = WriteScript(home, *dest, {{"1", "R&D"}}, "UTF-8 + BOM");
    EXPECT_TRUE(bom.Violations.isEmpty()) << oraclerules::Describe(bom.Violations).toStdString();
    EXPECT_TRUE(bom.Bytes.startsWith(kUtf8Bom + "REM ")) << bom.Bytes.left(80).toStdString();

    // Row 1 fits windows-1252. Rows 2 and 3 hold characters it lacks, so each must be refused with
    // the message below and not be written with '?' in place of them.
    const TScriptRun ansi = WriteScript(home, *dest, {{"1", QString::fromUtf8("Zürich €")}, {"2", QString::fromUtf8("\u65E5\u672C")},
                                                      {"3", QString::fromUtf8("\U0001F600")}}, "ANSI");
    EXPECT_TRUE(ansi.Violations.isEmpty()) << oraclerules::Describe(ansi.Violations).toStdString();
    ASSERT_EQ(ansi.Errors.size(), 2) << ansi.Errors.join('\n').toStdString();
    for (const QString& error : ansi.Errors)
        EXPECT_TRUE(error.startsWith("The value of column NAME holds characters that the encoding ANSI (windows-1252) cannot hold"))
            << error.toStdString();
    // No '?' in the file means no character was replaced by a question mark in place of refusing
    // the row.
    EXPECT_FALSE(ansi.Bytes.contains('?'));
    const QStringList inserts = ansi.Statements.filter("insert into");
    ASSERT_EQ(inserts.size(), 1);
    EXPECT_EQ(oraclerules::InsertValues(inserts[0]).value(1), QString::fromUtf8("Zürich €"));
}

// A date column whose sampled values are all NULL still reads its values through a mask:
// the one of the source's kind, fitted to each value (fractions, offsets, none of them).
TEST(SqlWriter, OracleScriptDatesOfColumnsSampledNullStillHaveAMask) {
    testsupport::TempHome home;
    auto dest = std::make_unique<TTableStruct>();
    dest->SetDBType("Oracle");
    dest->SchemaName = "HR";
    dest->TableName = "T";
    dest->LoadType = "Append";
    dest->FieldNames = QStringList{"ID", "TS", "TSTZ", "D"};
    TTableStruct source;
    // The source gives each date column its kind. The sample below holds only empty values for
    // them, so the sample alone gives no format.
    source.FieldNames = dest->FieldNames;
    source.SetFieldType("ID", TFieldType::ftInteger);
    source.SetFieldType("TS", TFieldType::ftTimeStamp);
    source.SetFieldType("TSTZ", TFieldType::ftTimeStampOffset);
    source.SetFieldType("D", TFieldType::ftDate);
    TSqlWriter writer;
    writer.SetTableStruct(*dest);
    writer.InitBySourceTableStruct(source);
    // Two sample rows with empty date fields stand for columns whose sampled values are all NULL.
    writer.ReadSourceSample({{"1", "", "", ""}, {"2", "", "", ""}});
    writer.SetFileName(home.FilePath("t.sql"));
    writer.BeforeWork();
    // The values differ in fraction digits (six, none, one) and in offsets (+02, +05:30, +02:00,
    // -03:30, none), yet each must read through one mask.
    const QList<QStringList> rows = {{"1", "2024-06-15 12:34:56.789012", "2024-06-15 12:34:56.789012+02", "2024-06-15"},
                                     {"2", "2024-06-15 12:34:56", "2024-06-15 12:34:56+05:30", "1999-01-31"},
                                     {"3", "2024-06-15 12:34:56.5+02:00", "2024-06-15 00:00:00-03:30", "2000-02-29"}};
    for (const QStringList& row : rows) {
        writer.StartRecord();
        for (int i = 0; i < row.size(); ++i) writer.SetValue(i, row[i]);
        writer.Write();
    }
    writer.AfterWork();
    const QString script = QString::fromUtf8(testsupport::ReadAll(home.FilePath("t.sql")));
    oraclerules::TChecker rules;
    rules.CheckStatement("create table \"HR\".\"T\" (\"ID\" number, \"TS\" timestamp(6), \"TSTZ\" timestamp(6) with time zone, "
                         "\"D\" date)");
    const QStringList violations = rules.CheckScript(script);
    EXPECT_TRUE(violations.isEmpty()) << oraclerules::Describe(violations).toStdString() << script.toStdString();
    const QStringList inserts = rules.ScriptStatements().filter("insert into");
    ASSERT_EQ(inserts.size(), 3) << script.toStdString();
    for (const QString& insert : inserts) {
        // Every insert must use the time zone mask with six fraction digits and the plain date
        // mask.
        EXPECT_TRUE(insert.contains("'YYYY-MM-DD HH24:MI:SS.FF6TZH:TZM'")) << insert.toStdString();
        EXPECT_TRUE(insert.contains("'YYYY-MM-DD')")) << insert.toStdString();
    }
}

// A script whose writing failed ends where the last whole statement ended: without the last
// COMMIT and EXIT, though the disk took the later text again.
TEST(SqlWriter, AScriptWhoseWriteFailedHasNoClosingLines) {
    testsupport::TempHome home;
    // VARCHAR2(300) is enough for the 250-character filler, so only the file limit can make a row
    // fail.
    auto dest = ScriptDest({{"ID", "NUMBER", TFieldType::ftFMTBcd}, {"NAME", "VARCHAR2(300)", TFieldType::ftString}});
    dest->NumberColumns = QStringList{"ID"};
    TSqlWriter writer;
    writer.SetTableStruct(*dest);
    writer.SetFileName(home.FilePath("t.sql"));
    const QString filler(250, u'x');
    int refused = 0;
    {
        const TFileSizeLimit fileLimit(3 * TFlatFileWriter::kBufferBytes / 2);
        // BeforeWork runs under the limit too, so the script's opening lines count toward it.
        writer.BeforeWork();
        for (int i = 1; i <= 600; ++i) {
            writer.StartRecord();
            writer.SetValue(0, QString::number(i));
            writer.SetValue(1, filler);
            try {
                writer.Write();
            } catch (const Exception&) {
                ++refused;
            }
        }
    }
    EXPECT_GT(refused, 0);
    // AfterWork runs after the limit is lifted, so its closing lines could be written. The test
    // expects them to be left out because an earlier write failed.
    writer.AfterWork();
    const QByteArray file = testsupport::ReadAll(home.FilePath("t.sql"));
    // The file must end with the last whole statement, not with a partial line and not with COMMIT
    // or EXIT.
    EXPECT_TRUE(file.endsWith(";\r\n")) << file.right(200).toStdString();
    EXPECT_FALSE(file.contains("EXIT")) << file.right(200).toStdString();
    EXPECT_FALSE(file.endsWith("COMMIT;\r\n"));
}

// A file system that refuses a write (here the file size limit, with its signal ignored)
// loses no row silently: the failing write raises, the file ends after the last complete
// write, and every row whose text was not written comes back as lost.
TEST(SqlWriter, ARefusedWriteRaisesCutsTheFileBackAndCountsTheRowsLost) {
    testsupport::TempHome home;
    TTableStruct dest;
    dest.SetDBType("Oracle");
    dest.TableName = "T";
    dest.LoadType = "Append";
    dest.FieldNames = QStringList{"ID", "NAME"};
    dest.NumberColumns = QStringList{"ID"};
    TSqlWriter writer;
    writer.SetTableStruct(dest);
    writer.SetFileName(home.FilePath("t.sql"));
    const QString filler(200, u'x');
    // One and a half write buffers. The file must end up no larger than this.
    const qint64 limit = 3 * TFlatFileWriter::kBufferBytes / 2;
    std::int64_t accepted = 0, refused = 0, lost = 0;
    QString message;
    {
        const TFileSizeLimit fileLimit{rlim_t(limit)};
        writer.BeforeWork();
        for (int i = 1; i <= 1000; ++i) {
            writer.StartRecord();
            writer.SetValue(0, QString::number(i));
            writer.SetValue(1, filler);
            try {
                writer.Write();
                ++accepted;
            } catch (const Exception& e) {
                ++refused;
                message = e.Message();
            }
            // Lost rows are taken after every row and once more after AfterWork. The sum is
            // checked against 1000, which holds only if each lost row is reported by one call.
            lost += writer.TakeLostRows().Rows;
        }
        // AfterWork may itself fail to write, so its message is kept too.
        try {
            writer.AfterWork();
        } catch (const Exception& e) {
            message = e.Message();
        }
        lost += writer.TakeLostRows().Rows;
    }
    // Whichever write failed last, the message starts with "Cannot write" and the quoted file
    // path.
    EXPECT_TRUE(message.startsWith("Cannot write \"" + home.FilePath("t.sql") + "\": ")) << message.toStdString();
    const QByteArray file = testsupport::ReadAll(home.FilePath("t.sql"));
    EXPECT_LE(file.size(), limit);
    EXPECT_TRUE(file.endsWith(";\r\n")) << "no statement cut in half";
    const std::int64_t inFile = file.count("insert into");
    EXPECT_GT(inFile, 0);
    EXPECT_GT(refused, 0);
    // Every one of the 1000 rows is either in the file, refused by Write, or taken back as lost.
    EXPECT_EQ(inFile + refused + lost, 1000) << "every row is written, refused or lost";
    // A row Write accepted is either in the file or lost later, when the buffer holding its text
    // failed to reach the disk.
    EXPECT_EQ(accepted, inFile + lost);
}

}  // namespace
