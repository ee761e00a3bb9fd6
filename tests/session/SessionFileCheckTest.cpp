#include "SessionTestSupport.h"

#include "platform/UException.h"
#include "session/USessionFileCheck.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>

namespace {

QString MessageOfLoad(TDBToDBSessionObjectFactory& factory, const QString& path) {
    try {
        factory.LoadSession(path);
    } catch (const Exception& e) {
        return e.Message();
    }
    return QStringLiteral("<loaded>");
}

}  // namespace

// A folder, a FIFO or a huge file once gave "not exists.", hung, or took a minute and
// gigabytes before failing; each is refused before it is read, saying why.
TEST_F(SessionTest, PathsThatCannotBeSessionFilesAreRefusedSayingWhy) {
    const QString folder = Path("folder.uld");
    QDir().mkpath(folder);
    const QString fifo = Path("fifo.uld");
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString huge = Path("huge.uld");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Load]\nConvertType=TableToTable\n");
        ASSERT_TRUE(file.resize(TSessionFileCheck::kMaxFileSize + 1));
    }
    testsupport::WriteAll(Path("ok.uld"), "[Load]\n");
    struct Case {
        QString Path;
        QString Message;
    } cases[] = {
        {folder, "session file: " + folder + " is a folder, not a file."},
        {fifo, "session file: " + fifo + " is not a regular file."},
        {huge, QStringLiteral("session file: %1 is %2 bytes; a session file may have at most 16777216 bytes (16 MB).")
                   .arg(huge)
                   .arg(TSessionFileCheck::kMaxFileSize + 1)},
        {Path("missing.uld"), "session file: " + Path("missing.uld") + " not exists."},
        {Path("ok.uld"), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TSessionFileCheck::FileProblem(c.Path), c.Message);
        if (!c.Message.isEmpty()) {
            EXPECT_EQ(MessageOfLoad(Factory, c.Path), c.Message);
        }
    }
}

// An empty or key-less file once failed on an empty table name ("zero-length delimited
// identifier") or on a helper class that could not be found; the message names the key.
TEST_F(SessionTest, SessionFilesWithoutTheirKeysAreRefusedNamingTheKey) {
    struct Case {
        const char* Name;
        const char* Text;
        const char* Missing;  // what the message names, empty when the file passes
    } cases[] = {
        {"empty.uld", "", "has no [Load] section"},
        {"keyless.uld", "[Load]\n", "names no source table: the key SourceTable is missing or empty."},
        {"nodest.uld", "[Load]\nSourceTable=t\n", "names no destination table: the key DestTable is missing or empty."},
        {"noquery.ulq", "[Load]\nDestTable=t\nSql=  \n", "names no source query: the key Sql is missing or empty."},
        {"older.uld", "[Load]\nTable=t\n", ""},
        {"query.ulq", "[Load]\nSql=select 1\nDestTable=t\n", ""},
        {"set.uls", "[Load]\nDestTable=t\n", ""},
        {"nodestset.uls", "[Load]\nSelectedItems=a\n", "the key DestTable is missing or empty."},
    };
    for (const Case& c : cases) {
        const QString path = Path(c.Name);
        testsupport::WriteAll(path, c.Text);
        auto kind = TConvertTypeOptions::FromConvertType(Factory.ConvertTypeOfExtension(u'.' + QFileInfo(path).suffix()));
        QString message;
        try {
            TSessionFileCheck::Check(path, *kind);
        } catch (const Exception& e) {
            message = e.Message();
        }
        if (*c.Missing == 0)
            EXPECT_EQ(message, QString()) << c.Name;
        else
            EXPECT_TRUE(message.contains(QString::fromLatin1(c.Missing)) && message.contains(path))
                << c.Name << ": " << message.toStdString();
    }
}

// Row counts of a limited read that are no whole number from 0 once read as 0 (or as a
// negative limit) and converted other rows than asked for.
TEST_F(SessionTest, RowCountsOfALimitedReadMustBeWholeNumbersFromZero) {
    struct Case {
        const char* Lines;
        const char* Key;  // named by the error; empty when the load passes
        int LoadRows, SkipRows;
    } cases[] = {
        {"LoadRowsType=Part\nLoadRows=-1\nSkipRows=2\n", "LoadRows", 0, 0},
        {"LoadRowsType=part\nLoadRows=5\nSkipRows=99999999999999999999\n", "SkipRows", 0, 0},
        {"LoadRowsType=Part\nLoadRows=abc\n", "LoadRows", 0, 0},
        {"LoadRowsType=Part\nLoadRows=5\nSkipRows=1.5\n", "SkipRows", 0, 0},
        {"LoadRowsType=Part\nLoadRows= 7 \n", "", 7, 0},
        {"LoadRowsType=All\nLoadRows=abc\nSkipRows=-4\n", "", 0, -4},
    };
    for (const Case& c : cases) {
        const QString path = Path("rows.uld");
        testsupport::WriteAll(path, QByteArray("[Load]\n") + c.Lines);
        TConvertRowsSelectOptions options;
        QString message;
        try {
            options.Load(path, "Load");
        } catch (const Exception& e) {
            message = e.Message();
        }
        if (*c.Key == 0) {
            EXPECT_EQ(message, QString()) << c.Lines;
            EXPECT_EQ(options.LoadRows, c.LoadRows) << c.Lines;
            EXPECT_EQ(options.SkipRows, c.SkipRows) << c.Lines;
        } else {
            EXPECT_TRUE(message.startsWith(QStringLiteral("The session key %1 must be a whole number from 0").arg(c.Key)))
                << c.Lines << ": " << message.toStdString();
        }
    }
}
