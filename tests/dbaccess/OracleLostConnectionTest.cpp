// A lost Oracle session, through the stand-in OCI library: the provider reports the connection
// closed after an error that ends the session, and a conversion into Oracle then ends the item
// at once with one message that counts the rows, instead of rejecting every remaining row.

#include "OciStandInTest.h"
#include "dbaccess/UDBConnection.h"
#include "dbaccess/UDBError.h"
#include "dbaccess/UDBQuery.h"
#include "engine/PartsConverter.h"
#include "engine/QStringPrinting.h"
#include "engine/RowsReader.h"
#include "engine/UBadFileCreator.h"
#include "engine/UGridDataConverter.h"
#include "engine/UOracleWriter.h"
#include "platform/UException.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <functional>

namespace {

const char* const kEndOfFile = "ORA-03113: end-of-file on communication channel";

class OracleLostConnectionTest : public OciStandInTest {
protected:
    // An insert of five rows prepared on the connection, each row's parameters kept.
    std::vector<TDBParams> FiveRows(TDBQuery& q, bool withClob = false) {
        q.SetSQL(withClob ? QStringLiteral("insert into t (id, note) values (:id, :note)")
                          : QStringLiteral("insert into t (id, name) values (:id, :name)"));
        std::vector<TDBParams> rows;
        for (int i = 1; i <= 5; ++i) {
            q.ParamByName(QStringLiteral("id")).SetInteger(i);
            if (withClob)
                q.ParamByName(QStringLiteral("note")).SetClob(QStringLiteral("long text"));
            else
                q.ParamByName(QStringLiteral("name")).SetString(QStringLiteral("x"));
            rows.push_back(q.Params());
        }
        return rows;
    }
};

// Every documented error that ends the session marks the connection lost, whatever call
// it came from; an ordinary error leaves it connected; a lost connection opens again.
TEST_F(OracleLostConnectionTest, ErrorsThatEndTheSessionMarkTheConnectionLost) {
    struct TCode {
        int Code;
        const char* Text;
        bool Ends;
    } codes[] = {
        {28, "ORA-00028: your session has been killed", true},
        {1012, "ORA-01012: not logged on", true},
        {1092, "ORA-01092: ORACLE instance terminated. Disconnection forced", true},
        {2396, "ORA-02396: exceeded maximum idle time, please connect again", true},
        {3113, kEndOfFile, true},
        {3114, "ORA-03114: not connected to ORACLE", true},
        {3135, "ORA-03135: connection lost contact", true},
        {12547, "ORA-12547: TNS:lost contact", true},
        {12570, "ORA-12570: TNS:packet reader failure", true},
        {12571, "ORA-12571: TNS:packet writer failure", true},
        {25408, "ORA-25408: can not safely replay call", true},
        {1, "ORA-00001: unique constraint (SCOTT.PK_T) violated", false},
        {942, "ORA-00942: table or view does not exist", false},
        {1653, "ORA-01653: unable to extend table SCOTT.T by 128 in tablespace USERS", false},
    };
    for (const TCode& c : codes) {
        SCOPED_TRACE(c.Text);
        FConnection->Open();
        ASSERT_TRUE(FConnection->Connected());
        FailNext("OCIStmtExecute", c.Code, c.Text);
        TDBQuery q(*FConnection);
        q.SetSQL(QStringLiteral("delete from t"));
        try {
            q.Execute();
            ADD_FAILURE() << "no error";
        } catch (const TDBError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.Text));
        }
        EXPECT_EQ(FConnection->Connected(), !c.Ends);
    }
}

// Each call that talks to the server: a single execution, an array execution that fails as a
// whole or whose "failed rows" are the session's end, one sent row by row, a commit, a fetch,
// a describe. A batch is never turned into rows refused one by one.
TEST_F(OracleLostConnectionTest, EveryCallThatReachesTheServerNoticesTheLoss) {
    struct TCase {
        const char* Name;
        std::function<void(TDBQuery&)> Run;
    } cases[] = {
        {"execute", [&](TDBQuery& q) {
             LoseSession("OCIStmtExecute", 0, 3113, kEndOfFile);
             q.SetSQL(QStringLiteral("update t set name = 'x'"));
             q.Execute();
         }},
        {"array execution", [&](TDBQuery& q) {
             const std::vector<TDBParams> rows = FiveRows(q);
             LoseSession("OCIStmtExecute", 0, 3113, kEndOfFile);
             q.ExecuteArray(rows);
         }},
        {"array execution whose rows fail with the session's end", [&](TDBQuery& q) {
             const std::vector<TDBParams> rows = FiveRows(q);
             FailRows(1, "3", 3113, kEndOfFile);
             q.ExecuteArray(rows);
         }},
        {"array execution sent row by row", [&](TDBQuery& q) {
             const std::vector<TDBParams> rows = FiveRows(q, true);
             LoseSession("OCIStmtExecute", 1, 3113, kEndOfFile);
             q.ExecuteArray(rows);
         }},
        {"commit", [&](TDBQuery& q) {
             FConnection->StartTransaction();
             q.SetSQL(QStringLiteral("update t set name = 'x'"));
             q.Execute();
             LoseSession("OCITransCommit", 0, 3113, kEndOfFile);
             FConnection->Commit();
         }},
        {"fetch", [&](TDBQuery& q) {
             SetResult("ID:2:22:10:0", "1\n2\n3\n4\n5", 0);
             q.SetFetchRows(2);
             q.SetSQL(QStringLiteral("select id from t"));
             q.Open();
             LoseSession("OCIStmtFetch2", 0, 3113, kEndOfFile);
             while (!q.Eof()) q.Next();
         }},
        {"describe", [&](TDBQuery& q) {
             SetResult("ID:2:22:10:0", "", 0);
             q.SetSQL(QStringLiteral("select id from t"));
             LoseSession("OCIStmtExecute", 0, 3113, kEndOfFile);
             q.DescribeFields();
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        reinterpret_cast<void (*)()>(dlsym(FHandle, "tlstandin_reset"))();
        FConnection->Open();
        ASSERT_TRUE(FConnection->Connected());
        {
            TDBQuery q(*FConnection);
            try {
                c.Run(q);
                ADD_FAILURE() << "no error";
            } catch (const TDBError& e) {
                EXPECT_TRUE(e.Message() == QString::fromUtf8(kEndOfFile) ||
                            e.Message() == QStringLiteral("ORA-03114: not connected to ORACLE"))
                    << e.Message().toStdString();
            }
            EXPECT_FALSE(FConnection->Connected());
            EXPECT_FALSE(FConnection->InTransaction());
        }
        EXPECT_EQ(LogFrom(QStringLiteral("OCIEnvNlsCreate")).filter(QStringLiteral("  not connected")).size(), 0)
            << "a call went on after the session ended";
        FConnection->Close();
    }
}

struct TLostCounts {
    qint64 Written = -1, Rejected = -1, NotWritten = -1, NotReached = -1;
    bool operator==(const TLostCounts&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TLostCounts& c) {
    return out << c.Written << " written, " << c.Rejected << " rejected, " << c.NotWritten << " not written, "
               << c.NotReached << " not reached";
}

TLostCounts CountsOf(const QString& message) {
    static const QRegularExpression pattern(
        QStringLiteral("Rows: (\\d+) written, (\\d+) rejected, (\\d+) not written, (\\d+) not reached\\.$"));
    const QRegularExpressionMatch m = pattern.match(message);
    if (!m.hasMatch()) return {};
    return {m.captured(1).toLongLong(), m.captured(2).toLongLong(), m.captured(3).toLongLong(), m.captured(4).toLongLong()};
}

// A conversion into Oracle whose session ends part way. It once went on with every remaining
// row, each failing with the server's error into the rejected-rows file; now the item ends at
// once, the rows of the batch or block the session took count as not written, the rows never
// sent as not reached, and the rejected-rows file holds only the rows the server refused.
TEST_F(OracleLostConnectionTest, AConversionWhoseSessionEndsStopsWithOneMessageAndTheRightCounts) {
    testsupport::TempHome home;
    struct TCase {
        const char* Name;
        bool RowByRow;
        int Rows;
        const char* Call;
        unsigned After;
        int Code;
        const char* Text;
        const char* RefusedId;  // a row the server refuses before the session ends
        int BadValueAt;         // a record whose value cannot be bound (0: none)
        TLostCounts Expected;
    } cases[] = {
        // The second batch of 1000 is lost on its way; the first was committed.
        {"second batch", false, 2500, "OCIStmtExecute", 1, 3113, kEndOfFile, nullptr, 0, {1000, 0, 1000, 500}},
        // The second batch arrived, and its commit took it with the session.
        {"second commit", false, 2500, "OCITransCommit", 1, 3135, "ORA-03135: connection lost contact", nullptr, 0,
         {1000, 0, 1000, 500}},
        // The last commit, while the writer finishes.
        {"last commit", false, 500, "OCITransCommit", 0, 2396,
         "ORA-02396: exceeded maximum idle time, please connect again", nullptr, 0, {0, 0, 500, 0}},
        // Row by row: 1499 rows executed, 1000 of them committed, the 1500th lost.
        {"row by row", true, 2500, "OCIStmtExecute", 1499, 28, "ORA-00028: your session has been killed", nullptr, 0,
         {1000, 0, 500, 1000}},
        // Row by row, the first commit: the whole block of 1000 rows goes with it.
        {"row by row commit", true, 2500, "OCITransCommit", 0, 12571, "ORA-12571: TNS:packet writer failure", nullptr, 0,
         {0, 0, 1000, 1500}},
        // One row refused in the first batch; the single row that makes up the commit point
        // is lost, and the 999 rows before it were never committed.
        {"after a refused row", false, 2500, "OCIStmtExecute", 1, 3113, kEndOfFile, "7", 0, {0, 1, 1000, 1499}},
        // A value that cannot be bound sends the rows held back before it is reported; they
        // are lost on the way, and the record with the bad value is not reached.
        {"rows sent before a bad value", false, 2500, "OCIStmtExecute", 1, 3113, kEndOfFile, nullptr, 1500,
         {1000, 0, 499, 1001}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        reinterpret_cast<void (*)()>(dlsym(FHandle, "tlstandin_reset"))();
        FConnection->Close();
        FConnection->Open();
        SetResult("", "", 1);
        if (c.RefusedId) FailRows(1, c.RefusedId, 1, "ORA-00001: unique constraint (SCOTT.PK_T) violated");
        LoseSession(c.Call, c.After, c.Code, c.Text);

        QList<QList<std::optional<QString>>> rows;
        for (int i = 1; i <= c.Rows; ++i)
            rows.append({i == c.BadValueAt ? QStringLiteral("abc") : QString::number(i), QStringLiteral("row %1").arg(i)});
        testsupport::TRowsReader reader(QStringLiteral("T"), {QStringLiteral("ID"), QStringLiteral("NAME")}, rows);
        auto dest = OracleDest();
        TOracleWriter arrays;
        TRowByRowOracleWriter single;
        TUniDBWriter& writer = c.RowByRow ? static_cast<TUniDBWriter&>(single) : arrays;
        writer.SetConnection(*FConnection);
        writer.SetTableStruct(*dest);
        TBadFileCreator badFile;
        testsupport::TPartsConverter converter(reader, writer, badFile, 0);
        int errorEvents = 0;
        converter.Status().OnError = [&](TConvertStatus&) { ++errorEvents; };
        const qsizetype mark = qsizetype(std::strlen(Log()));
        QString message;
        try {
            converter.Execute();
        } catch (const Exception& e) {
            message = e.Message();
        }

        EXPECT_TRUE(message.startsWith(QStringLiteral("The destination connection was lost at Row ")))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.Text))) << message.toStdString();
        const TLostCounts counts = CountsOf(message);
        EXPECT_EQ(counts, c.Expected) << message.toStdString();
        EXPECT_EQ(converter.Status().ErrorCount, c.Expected.Rejected);
        EXPECT_EQ(converter.Status().ConvertedRows, c.Expected.Written);
        EXPECT_EQ(errorEvents, c.Expected.Rejected) << "only refused rows are reported as errors";

        // The rows the stand-in stored and committed are the rows said to be written, and
        // nothing was tried after the session ended.
        const QStringList log = LogSince(mark);
        qint64 executed = 0, committed = 0;
        for (qsizetype i = 0; i < log.size(); ++i) {
            if (log[i].startsWith(QStringLiteral("  row "))) ++executed;
            if (log[i] == QStringLiteral("OCITransCommit") && log.value(i + 1) != QStringLiteral("  session lost")) {
                committed += executed;
                executed = 0;
            }
        }
        EXPECT_EQ(committed, c.Expected.Written);
        EXPECT_EQ(log.filter(QStringLiteral("  session lost")).size(), 1);
        EXPECT_TRUE(log.filter(QStringLiteral("  not connected")).isEmpty()) << log.join(u'\n').toStdString();

        QFile file(badFile.FileName());
        QStringList bad;
        if (file.open(QIODevice::ReadOnly))
            bad = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        file.close();
        QFile::remove(badFile.FileName());
        const QStringList expectedBad =
            c.RefusedId ? QStringList{QStringLiteral("\"%1\",\"row %1\"").arg(QString::fromUtf8(c.RefusedId))} : QStringList{};
        EXPECT_EQ(bad, expectedBad);
    }
}

}  // namespace
