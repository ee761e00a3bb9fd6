#include "engine/QStringPrinting.h"
#include "engine/RowsReader.h"
#include "engine/UBadFileCreator.h"
#include "engine/USqlWriter.h"
#include "engine/UTableStruct.h"
#include "platform/UUserFolders.h"
#include "platform/UException.h"
#include "support/OracleRules.h"
#include "support/TestSupport.h"

#include <QDate>
#include <csignal>
#include <sys/resource.h>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

TEST(BadFile, RejectedRecordsAreQuotedLinesInUtf8WithBom) {
    testsupport::TempHome home;
    testsupport::TRowsReader reader("Orders", {"ID", "NOTE", "EXTRA"},
                       {{"1", "Say \"hi\"", std::nullopt}, {"2", "two\r\nlines", "Zürich"}, {"3", "fine", ""}});
    TBadFileCreator bad;
    bad.StartCreate();
    reader.Open();
    bad.SetReader(reader);
    bad.WriteCurrentRecord();
    reader.Next();
    bad.WriteCurrentRecord();
    bad.FinishBadFile();
    const QString path = TUserFolders::DocumentsDataFolder() + "orders_bad.csv";
    EXPECT_EQ(bad.FileName(), path);
    EXPECT_EQ(testsupport::ReadAll(path), kUtf8Bom + QString("\"1\",\"Say \"\"hi\"\"\",\"\"\r\n"
                                                                 "\"2\",\"two lines\",\"Zürich\"\r\n").toUtf8());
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
    bad.AppendRowsText("\r\n5,'Genève'");
    bad.WriteCurrentRecord();
    bad.FinishBadFile();
    EXPECT_TRUE(bad.HasBadRows());
    EXPECT_EQ(testsupport::ReadAll(bad.FileName()), kUtf8Bom + QString("\r\n5,'Genève'\r\n\"7\",\"Zürich\"\r\n").toUtf8());
    EXPECT_FALSE(QFile::exists(bad.FileName() + ".bak"));
}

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
    EXPECT_EQ(testsupport::ReadAll(path + ".bak"), kUtf8Bom + "\"1\"\r\n");
    TBadFileCreator clean;
    clean.StartCreate();
    clean.SetReader(reader);
    clean.FinishBadFile();
    EXPECT_FALSE(QFile::exists(path));
}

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
        writer.SetFileName(home.FilePath("out/#YYYY#-x.txt"));
        writer.BeforeWork();
        writer.StartRecord();
        writer.SetValue(0, QString::fromUtf8("é"));
        writer.Write();
        writer.AfterWork();
        EXPECT_EQ(testsupport::ReadAll(writer.ReplacedFileName()), c.Bytes) << c.Encoding;
        EXPECT_TRUE(writer.ReplacedFileName().endsWith(QString("/out/%1-x.txt").arg(QDate::currentDate().year())));
    }
}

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
    EXPECT_EQ(QString::fromUtf8(testsupport::ReadAll(home.FilePath("t.sql"))),
              "SET DEFINE OFF\r\nSET SQLBLANKLINES ON\r\nWHENEVER SQLERROR CONTINUE\r\n"
              "delete from \"T\";\r\n"
              "insert into \"T\" (\"ID\",\"NAME\") \r\n  values (1,'a') ;\r\n"
              "insert into \"T\" (\"ID\",\"NAME\") \r\n  values (2,'O''Brien') ;\r\n"
              "COMMIT;\r\nEXIT\r\n");
}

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
    writer.SetSourceStructHandler([&](TTableStruct& s) {
        ++calls;
        dest.FieldNames = s.FieldNames;
        writer.SetTableStruct(dest);
    });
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
    const QString hostile = QStringLiteral("x;\n/\nhost touch pwned\n\n#host ls\n.\n@evil.sql\r\nR&D &x");
    const QString tenThousand = QString(9990, QChar(u'a')) + QStringLiteral("'\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9");
    QByteArray bytes(50000, '\0');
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
    oraclerules::KeepForParse(rules.ScriptStatements());

    // Four rows, the long BLOB in a PL/SQL block.
    const QStringList statements = rules.ScriptStatements();
    ASSERT_EQ(statements.size(), 5) << script.toStdString();
    for (int i = 0; i < 4; ++i) {
        const QString& statement = statements[i];
        const QString id = rows[i].first;
        QString insert = statement;
        if (id == u"long") {
            EXPECT_TRUE(statement.startsWith("DECLARE")) << statement.left(200).toStdString();
            EXPECT_TRUE(statement.contains("DBMS_LOB.APPEND(tl_blob1, HEXTORAW('"));
            insert = statement.mid(statement.indexOf("insert into"));
            insert = insert.left(insert.indexOf(";"));
        }
        const QStringList values = oraclerules::InsertValues(insert);
        ASSERT_EQ(values.size(), 3) << insert.left(300).toStdString();
        EXPECT_EQ(values[0], id);
        EXPECT_EQ(values[1], rows[i].second) << id.toStdString();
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
    const QByteArray statement = QString("insert into \"T\" (\"NAME\") \r\n  values ('Zürich') ;\r\n").toUtf8();
    struct TCase {
        const char* Encoding;
        QByteArray Start;  // the load script's first line, after any byte order mark
    } cases[] = {{"", "SET DEFINE OFF\r\n"}, {"UTF-8 + BOM", kUtf8Bom + "SET DEFINE OFF\r\n"}};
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
    }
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
    const qint64 limit = 3 * TFlatFileWriter::kBufferBytes / 2;
    struct TLimit {
        explicit TLimit(rlim_t bytes) {
            FOldSignal = std::signal(SIGXFSZ, SIG_IGN);
            getrlimit(RLIMIT_FSIZE, &FOld);
            rlimit limited = FOld;
            limited.rlim_cur = bytes;
            setrlimit(RLIMIT_FSIZE, &limited);
        }
        ~TLimit() {
            setrlimit(RLIMIT_FSIZE, &FOld);
            std::signal(SIGXFSZ, FOldSignal);
        }
        rlimit FOld{};
        void (*FOldSignal)(int) = nullptr;
    };
    std::int64_t accepted = 0, refused = 0, lost = 0;
    QString message;
    {
        TLimit fileLimit{rlim_t(limit)};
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
            lost += writer.TakeLostRows().Rows;
        }
        try {
            writer.AfterWork();
        } catch (const Exception& e) {
            message = e.Message();
        }
        lost += writer.TakeLostRows().Rows;
    }
    EXPECT_TRUE(message.startsWith("Cannot write \"" + home.FilePath("t.sql") + "\": ")) << message.toStdString();
    const QByteArray file = testsupport::ReadAll(home.FilePath("t.sql"));
    EXPECT_LE(file.size(), limit);
    EXPECT_TRUE(file.endsWith(";\r\n")) << "no statement cut in half";
    const std::int64_t inFile = file.count("insert into");
    EXPECT_GT(inFile, 0);
    EXPECT_GT(refused, 0);
    EXPECT_EQ(inFile + refused + lost, 1000) << "every row is written, refused or lost";
    EXPECT_EQ(accepted, inFile + lost);
}

}  // namespace
