#include "OciStandInTest.h"
#include "dbaccess/UDBConnection.h"
#include "dbaccess/UDBError.h"
#include "dbaccess/UDBProvider.h"
#include "dbaccess/UDBQuery.h"
#include "dbaccess/UOracleProvider.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The stand-in OCI library with its test controls.
class OracleStandInTest : public OciStandInTest {
protected:
    // Tests open the connection themselves, and every handle must be freed again.
    OracleStandInTest() : OciStandInTest(false) { FExpectHandlesFreed = true; }
};

TEST_F(OracleStandInTest, ConnectsInUtf8AsSysdbaAndFixesSessionFormats) {
    // Set before Open so that the logon line checked below carries the chosen mode.
    FConnection->SpecificOptions().SetValue(QStringLiteral("ConnectMode"), QStringLiteral("cmSysDBA"));
    FConnection->Open();
    EXPECT_TRUE(FConnection->Connected());
    EXPECT_TRUE(FConnection->ServerVersion().startsWith(QStringLiteral("Oracle Database 19c")));
    // Reading from the environment creation makes index 0 that call and index 1 the server attach.
    const QStringList log = LogFrom(QStringLiteral("OCIEnvNlsCreate"));
    // Guards the fixed indexes below; a shorter log stops the test instead of reading past the
    // end.
    ASSERT_GE(log.size(), 6);
    EXPECT_EQ(log[0], QStringLiteral("OCIEnvNlsCreate mode=1 charset=873 ncharset=873"));
    // The default server, written host:port:SID, is expanded into a full descriptor that carries
    // the same timeout pair checked in the connect-timeout test below.
    EXPECT_EQ(log[1], QStringLiteral("OCIServerAttach dblink=(DESCRIPTION=(CONNECT_TIMEOUT=15)(TRANSPORT_CONNECT_TIMEOUT=15)"
                                     "(ADDRESS=(PROTOCOL=TCP)(HOST=dbhost)(PORT=1521))(CONNECT_DATA=(SID=ORCL)))"));
    EXPECT_TRUE(log.contains(QStringLiteral("OCIAttrSet type=9 attr=22 value=scott")));
    EXPECT_TRUE(log.contains(QStringLiteral("OCISessionBegin cred=1 mode=2")));
    // The first statement prepared after connecting is the session's ALTER; value(0) gives an
    // empty string if nothing was prepared, so the checks below fail rather than crash.
    const QString alter = LogFrom(QStringLiteral("OCIStmtPrepare2")).value(0);
    EXPECT_TRUE(alter.contains(QStringLiteral("NLS_NUMERIC_CHARACTERS = '.,'")));
    EXPECT_TRUE(alter.contains(QStringLiteral("NLS_DATE_LANGUAGE = ENGLISH")));
    EXPECT_TRUE(alter.contains(QStringLiteral("NLS_TIMESTAMP_FORMAT = 'YYYY-MM-DD HH24:MI:SS.FF9'")));
    FConnection->Close();
    // Exactly two lines from the session end onward means the detach is the last call and nothing
    // runs after it.
    const QStringList closing = LogFrom(QStringLiteral("OCISessionEnd"));
    ASSERT_EQ(closing.size(), 2);
    EXPECT_EQ(closing[1], QStringLiteral("OCIServerDetach"));
}

// A listener that knows no such SID (every pluggable database): the message says that the
// service form is probably what is needed; other forms keep the server's message alone.
TEST_F(OracleStandInTest, AnUnknownSidSuggestsTheServiceForm) {
    const char* kUnknownSid = "ORA-12505: TNS:listener does not currently know of SID given in connect descriptor";
    FailNext("OCIServerAttach", 12505, kUnknownSid);
    try {
        FConnection->Open();
        ADD_FAILURE() << "connected";
    } catch (const TDBError& e) {
        // The server's text comes first and the hint is appended after it, hence startsWith rather
        // than equality.
        EXPECT_TRUE(e.Message().startsWith(QString::fromLatin1(kUnknownSid))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("write host:port/service instead"))) << e.Message().toStdString();
    }
    // Switching to the service form shows that the hint depends on the error, not merely on any
    // failed attach.
    FConnection->SetServer(QStringLiteral("dbhost:1521/orclpdb"));
    FailNext("OCIServerAttach", 12514, "ORA-12514: TNS:listener does not currently know of service requested");
    try {
        FConnection->Open();
        ADD_FAILURE() << "connected";
    } catch (const TDBError& e) {
        // A service that is not known keeps the server's message without the suggestion.
        EXPECT_FALSE(e.Message().contains(QStringLiteral("host:port/service"))) << e.Message().toStdString();
    }
}

// An Oracle logon waited for an unreachable server as long as the network let it; it now
// gives up after the connection's connect timeout, as the PostgreSQL logon does. Every form
// the server may be named in carries it, except an alias, whose tnsnames.ora entry decides.
TEST_F(OracleStandInTest, EveryServerFormConnectsWithTheConnectTimeout) {
    // The pair expected to be inserted right after "(DESCRIPTION=" for the default timeout of the
    // connection.
    const QString t = QStringLiteral("(CONNECT_TIMEOUT=15)(TRANSPORT_CONNECT_TIMEOUT=15)");
    // Worked cases: host:port:SID and host:port/service become descriptors with SID or
    // SERVICE_NAME; a descriptor without a timeout gets the pair added; one that already names
    // CONNECT_TIMEOUT=3 is passed on unchanged; an alias is passed on as written.
    const struct {
        QString Server;
        QString Attached;
    } cases[] = {
        {"dbhost:1521:ORCL", "(DESCRIPTION=" + t + "(ADDRESS=(PROTOCOL=TCP)(HOST=dbhost)(PORT=1521))(CONNECT_DATA=(SID=ORCL)))"},
        {"dbhost:1522/orclpdb",
         "(DESCRIPTION=" + t + "(ADDRESS=(PROTOCOL=TCP)(HOST=dbhost)(PORT=1522))(CONNECT_DATA=(SERVICE_NAME=orclpdb)))"},
        {"//dbhost/sales.example.com:dedicated/inst1",
         "(DESCRIPTION=" + t +
             "(ADDRESS=(PROTOCOL=TCP)(HOST=dbhost)(PORT=1521))(CONNECT_DATA=(SERVICE_NAME=sales.example.com)(SERVER=dedicated)"
             "(INSTANCE_NAME=inst1)))"},
        {"(DESCRIPTION=(ADDRESS=(PROTOCOL=TCP)(HOST=h)(PORT=1))(CONNECT_DATA=(SERVICE_NAME=s)))",
         "(DESCRIPTION=" + t + "(ADDRESS=(PROTOCOL=TCP)(HOST=h)(PORT=1))(CONNECT_DATA=(SERVICE_NAME=s)))"},
        {"(DESCRIPTION=(CONNECT_TIMEOUT=3)(ADDRESS=(PROTOCOL=TCP)(HOST=h)(PORT=1))(CONNECT_DATA=(SERVICE_NAME=s)))",
         "(DESCRIPTION=(CONNECT_TIMEOUT=3)(ADDRESS=(PROTOCOL=TCP)(HOST=h)(PORT=1))(CONNECT_DATA=(SERVICE_NAME=s)))"},
        {"ORCL_ALIAS", "ORCL_ALIAS"},
    };
    // The attach of the connection opened last.
    auto attached = [this](qsizetype mark) {
        // value(0) yields an empty string when no attach was logged, so a missing attach shows up
        // as a mismatch.
        return LogSince(mark).filter(QStringLiteral("OCIServerAttach")).value(0);
    };
    // Each form is opened and closed in turn so that every case produces its own attach line after
    // its mark.
    for (const auto& c : cases) {
        FConnection->SetServer(c.Server);
        // Marking before Open keeps the attach of the previous case out of the search.
        const qsizetype mark = qsizetype(std::strlen(Log()));
        FConnection->Open();
        EXPECT_EQ(attached(mark), "OCIServerAttach dblink=" + c.Attached) << c.Server.toStdString();
        FConnection->Close();
    }
    FConnection->SetServer(QStringLiteral("dbhost:1521/orclpdb"));
    // A zero timeout turns the expansion off entirely, so even a host:port/service form is passed
    // to the attach exactly as written.
    FConnection->SetConnectTimeout(0);
    const qsizetype mark = qsizetype(std::strlen(Log()));
    FConnection->Open();
    EXPECT_EQ(attached(mark), QStringLiteral("OCIServerAttach dblink=dbhost:1521/orclpdb"));
    FConnection->Close();
}

// The session's wait limits: the call timeout of the service context bounds every round trip,
// the DDL lock timeout the waits of TRUNCATE; zero takes both away.
TEST_F(OracleStandInTest, WaitLimitsSetTheCallTimeoutAndTheDdlLockTimeout) {
    FConnection->Open();
    const qsizetype mark = qsizetype(std::strlen(Log()));
    // Two calls, the second zero, show that zero is sent as well rather than skipped.
    FConnection->SetWaitLimits(30, 5);
    FConnection->SetWaitLimits(0, 0);
    const QStringList calls = LogSince(mark);
    EXPECT_EQ(calls.filter(QStringLiteral("OCIAttrSet type=3 attr=531")).size(), 2) << calls.join(u'\n').toStdString();
    // The DDL lock timeout goes to the server as an ALTER SESSION statement, so it is looked for
    // among the sent statements rather than among the attribute sets.
    const QStringList sent = SentStatements();
    EXPECT_TRUE(sent.contains(QStringLiteral("ALTER SESSION SET DDL_LOCK_TIMEOUT = 5"))) << sent.join(u'\n').toStdString();
    EXPECT_TRUE(sent.contains(QStringLiteral("ALTER SESSION SET DDL_LOCK_TIMEOUT = 0"))) << sent.join(u'\n').toStdString();
    FConnection->Close();
}

// A break goes to the session's service context, over an error handle of its own; a closed
// connection has nothing to break.
TEST_F(OracleStandInTest, CancelBreaksTheServiceContextOnlyWhileConnected) {
    // Cancelling before Open must log no break at all.
    FConnection->Cancel();
    EXPECT_TRUE(LogFrom(QStringLiteral("OCIBreak")).isEmpty());
    FConnection->Open();
    FConnection->Cancel();
    EXPECT_EQ(LogFrom(QStringLiteral("OCIBreak")).value(0), QStringLiteral("OCIBreak type=3"));
    FConnection->Close();
}

TEST_F(OracleStandInTest, QueryBindsByPositionAndFetchesInReadBufferSteps) {
    FConnection->Open();
    // Rows are split at newlines and fields at '|', and the row whose name is \N is read back
    // below as null; the AMOUNT values are written without a leading zero to check how decimals
    // come back.
    SetResult("ID:2:22:10:0;NAME:1:30:0:0;AMOUNT:2:22:0:-127", "1|alpha|.5\n2|\\N|-.25\n3|gamma|12345678901234567890.123", 0);
    TDBQuery q(*FConnection);
    // Two rows per fetch: the three rows take two fetch calls, 2 rows then 1, which the count of
    // fetch lines checks.
    q.SetFetchRows(2);
    // :id appears twice; each occurrence becomes a position of its own, so the value is bound
    // twice.
    q.SetSQL(QStringLiteral("select id, name, amount from t where id >= :id or parent = :id or name = :name"));
    q.ParamByName(QStringLiteral("id")).SetInteger(7);
    q.ParamByName(QStringLiteral("name")).SetString(QStringLiteral("Zürich"));
    q.Open();

    ASSERT_EQ(q.FieldCount(), 3);
    EXPECT_EQ(q.Field(0).Name, QStringLiteral("ID"));
    EXPECT_EQ(q.Field(0).DataType, TFieldType::ftLargeint);
    EXPECT_EQ(q.Field(1).DataType, TFieldType::ftString);
    EXPECT_EQ(q.Field(1).Size, 30);
    // An unscaled number column is read as a decimal type, keeping digits that a double would
    // lose.
    EXPECT_EQ(q.Field(2).DataType, TFieldType::ftFMTBcd);
    QStringList rows;
    for (; !q.Eof(); q.Next())
        rows << q.Value(0) + u'/' + (q.IsNull(1) ? QStringLiteral("NULL") : q.Value(1)) + u'/' + q.Value(2);
    // Decimals come back normalised: ".5" gives "0.5", "-.25" gives "-0.25", and the 20-digit
    // integer part is kept exactly.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("1/alpha/0.5"), QStringLiteral("2/NULL/-0.25"),
                                 QStringLiteral("3/gamma/12345678901234567890.123")}));

    const QStringList log = LogFrom(QStringLiteral("OCIStmtPrepare2 sql=select"));
    // The named placeholders are rewritten to positions :1, :2, :3 before the statement is
    // prepared.
    EXPECT_EQ(log.value(0), QStringLiteral("OCIStmtPrepare2 sql=select id, name, amount from t where id >= :1 or parent = :2 or name = :3"));
    EXPECT_EQ(log.value(1), QStringLiteral("OCIBindByPos pos=1 dty=3 value=7"));
    EXPECT_EQ(log.value(2), QStringLiteral("OCIBindByPos pos=2 dty=3 value=7"));
    EXPECT_EQ(log.value(3), QStringLiteral("OCIBindByPos pos=3 dty=1 value=Zürich"));
    // The value 2 follows the rows per fetch set above and is set after the binds, before the
    // execution.
    EXPECT_EQ(log.value(4), QStringLiteral("OCIAttrSet type=4 attr=11 value=2"));
    EXPECT_EQ(log.value(5), QStringLiteral("OCIStmtExecute iters=0 mode=0"));
    EXPECT_EQ(log.filter(QStringLiteral("OCIStmtFetch2 nrows=2")).size(), 2);
    q.Close();
    // Close releases the statement exactly once.
    EXPECT_EQ(LogFrom(QStringLiteral("OCIStmtPrepare2 sql=select")).filter(QStringLiteral("OCIStmtRelease")).size(), 1);
}

TEST_F(OracleStandInTest, ChangesCommitAtOnceOutsideTransactionsAndOnCommitInside) {
    FConnection->Open();
    SetResult("", "", 3);
    TDBQuery q(*FConnection);
    q.SetSQL(QStringLiteral("update t set note = :note, data = :data, price = :price, memo = :memo where id = :id"));
    q.ParamByName(QStringLiteral("note")).SetNull(TFieldType::ftString);
    q.ParamByName(QStringLiteral("data")).SetBlob(QByteArray("\x00\xff", 2));
    q.ParamByName(QStringLiteral("price")).SetDecimal(QStringLiteral("-12345678901234567890.0123456789"));
    q.ParamByName(QStringLiteral("memo")).SetClob(QStringLiteral("long text"));
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so it shows whether large integers
    // are bound exactly.
    q.ParamByName(QStringLiteral("id")).SetLargeInt(9007199254740993LL);
    EXPECT_EQ(q.Execute(), 3);
    QStringList log = LogFrom(QStringLiteral("OCIBindByPos pos=1"));
    // A null is bound with its declared type and logged as null, with no value.
    EXPECT_EQ(log.value(0), QStringLiteral("OCIBindByPos pos=1 dty=1 null"));
    EXPECT_EQ(log.value(1), QStringLiteral("OCIBindByPos pos=2 dty=24 value=00FF"));
    // The decimal is bound as text, so all of its digits reach the server.
    EXPECT_EQ(log.value(2), QStringLiteral("OCIBindByPos pos=3 dty=1 value=-12345678901234567890.0123456789"));
    EXPECT_EQ(log.value(3), QStringLiteral("OCIBindByPos pos=4 dty=8 value=long text"));
    EXPECT_EQ(log.value(4), QStringLiteral("OCIBindByPos pos=5 dty=3 value=9007199254740993"));
    // The mode here differs from the executions inside the transaction below; by the test's name,
    // a change made outside a transaction is committed at once.
    EXPECT_EQ(log.value(5), QStringLiteral("OCIStmtExecute iters=1 mode=32"));

    const qsizetype mark = qsizetype(std::strlen(Log()));
    FConnection->StartTransaction();
    // Prepared once, then executed twice inside the transaction: only one prepare call may follow
    // the mark.
    q.Prepare();
    q.Execute();
    q.Execute();
    FConnection->Commit();
    log = QString::fromUtf8(Log() + mark).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(log.filter(QStringLiteral("OCIStmtPrepare2")).size(), 1) << "a prepared statement is parsed once";
    EXPECT_EQ(log.filter(QStringLiteral("OCIStmtExecute iters=1 mode=0")).size(), 2);
    // The commit is the last call logged, and afterwards no transaction remains open.
    EXPECT_EQ(log.last(), QStringLiteral("OCITransCommit"));
    EXPECT_FALSE(FConnection->InTransaction());
}

TEST_F(OracleStandInTest, ErrorsCarryTheServersTextAndCode) {
    // The server's text ends in a newline, which the error's message drops.
    FailNext("OCISessionBegin", 1017, "ORA-01017: invalid username/password; logon denied\n");
    try {
        FConnection->Open();
        FAIL() << "logon succeeded";
    } catch (const TDBError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("ORA-01017: invalid username/password; logon denied"));
        EXPECT_EQ(e.NativeCode(), QStringLiteral("ORA-01017"));
        // The action names the step that failed, here the logon.
        EXPECT_EQ(e.ActionText(), QStringLiteral("connect"));
    }
    // A failed logon leaves the connection closed, and the next Open succeeds because FailNext
    // covers only one call.
    EXPECT_FALSE(FConnection->Connected());

    FConnection->Open();
    FailNext("OCIStmtExecute", 942, "ORA-00942: table or view does not exist");
    TDBQuery q(*FConnection);
    const QString sql = QStringLiteral("select * from missing where a = :a");
    q.SetSQL(sql);
    q.ParamByName(QStringLiteral("a")).SetInteger(1);
    try {
        q.Open();
        FAIL() << "no error";
    } catch (const TDBError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("ORA-00942: table or view does not exist"));
        EXPECT_EQ(e.NativeCode(), QStringLiteral("ORA-00942"));
        // Sql keeps the statement as written, with named placeholders, not the positional form
        // sent to the server.
        EXPECT_EQ(e.Sql(), sql);
        EXPECT_EQ(e.ActionText(), QStringLiteral("execute"));
        EXPECT_EQ(e.Provider(), QStringLiteral("Oracle"));
    }
}

TEST_F(OracleStandInTest, ArrayExecutionSendsAllRowsAtOnceAndReportsEachFailingRow) {
    FConnection->Open();
    // Marks the rows whose id is 1, 3 and 5 to be refused with a unique-key error; the trailing
    // newline is dropped from the reported message, as for the logon error.
    for (const char* id : {"1", "3", "5"}) FailRows(1, id, 1, "ORA-00001: unique constraint (SCOTT.PK_T) violated\n");
    TDBQuery q(*FConnection);
    q.SetSQL(QStringLiteral("insert into t (id, name, price) values (:id, :name, :price)"));
    q.Prepare();
    std::vector<TDBParams> rows;
    for (int i = 1; i <= 5; ++i) {
        q.ParamByName(QStringLiteral("id")).SetInteger(i);
        if (i == 3)
            q.ParamByName(QStringLiteral("name")).SetNull(TFieldType::ftString);
        else
            q.ParamByName(QStringLiteral("name")).SetString(QString(QChar(u'a' + i - 1)).repeated(i));
        q.ParamByName(QStringLiteral("price")).SetDecimal(QStringLiteral("1.5"));
        rows.push_back(q.Params());
    }
    FConnection->StartTransaction();
    // Marking after StartTransaction leaves only the array execution in the log slice.
    const qsizetype mark = qsizetype(std::strlen(Log()));
    const std::vector<TDBError> errors = q.ExecuteArray(rows);
    ASSERT_EQ(errors.size(), 3u);
    // Offsets are zero-based positions in the batch: ids 1, 3 and 5 sit at 0, 2 and 4.
    const qint64 offsets[] = {0, 2, 4};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(errors[i].RowOffset(), offsets[i]);
        EXPECT_EQ(errors[i].Message(), QStringLiteral("ORA-00001: unique constraint (SCOTT.PK_T) violated"));
        EXPECT_EQ(errors[i].NativeCode(), QStringLiteral("ORA-00001"));
    }
    // Five rows sent minus three refused leaves two affected.
    EXPECT_EQ(q.RowsAffected(), 2);
    const QStringList log = QString::fromUtf8(Log() + mark).split(u'\n', Qt::SkipEmptyParts);
    // All five rows go in one execution with five iterations, not one call per row.
    EXPECT_EQ(log.filter(QStringLiteral("OCIStmtExecute")), QStringList{QStringLiteral("OCIStmtExecute iters=5 mode=128")});
    EXPECT_EQ(log.filter(QStringLiteral("  ")),
              (QStringList{QStringLiteral("  rejected 1|a|1.5"), QStringLiteral("  row 2|bb|1.5"),
                           QStringLiteral("  rejected 3|\\N|1.5"), QStringLiteral("  row 4|dddd|1.5"),
                           QStringLiteral("  rejected 5|eeeee|1.5")}));
    EXPECT_TRUE(log.contains(QStringLiteral("OCIBindByPos pos=1 dty=3 value=1")));

    // An execution that fails as a whole raises its error.
    FailNext("OCIStmtExecute", 1653, "ORA-01653: unable to extend table SCOTT.T by 128 in tablespace USERS");
    try {
        q.ExecuteArray(rows);
        FAIL() << "no error";
    } catch (const TDBError& e) {
        EXPECT_EQ(e.NativeCode(), QStringLiteral("ORA-01653"));
        EXPECT_EQ(e.RowOffset(), -1);
    }
    // Ends the transaction opened before the first array execution.
    FConnection->Rollback();
}

TEST_F(OracleStandInTest, ArrayColumnsOfMixedKindsGoAsTextAndLongValuesRowByRow) {
    FConnection->Open();
    TDBQuery q(*FConnection);
    q.SetSQL(QStringLiteral("insert into t (id, memo) values (:id, :memo)"));
    std::vector<TDBParams> rows;
    q.ParamByName(QStringLiteral("id")).SetInteger(7);
    q.ParamByName(QStringLiteral("memo")).SetString(QStringLiteral("short"));
    rows.push_back(q.Params());
    // Row 2 carries its id as a string too long for a 32-bit integer, so the id column holds
    // values of two kinds across the batch.
    q.ParamByName(QStringLiteral("id")).SetString(QStringLiteral("123456789012"));
    rows.push_back(q.Params());
    qsizetype mark = qsizetype(std::strlen(Log()));
    EXPECT_TRUE(q.ExecuteArray(rows).empty());
    QStringList log = QString::fromUtf8(Log() + mark).split(u'\n', Qt::SkipEmptyParts);
    // With mixed kinds the whole column is bound as text, even row 1's integer 7.
    EXPECT_TRUE(log.contains(QStringLiteral("OCIBindByPos pos=1 dty=1 value=7")));
    // Row 2 keeps the memo copied from row 1, since the parameters are still set when row 2 is
    // taken.
    EXPECT_TRUE(log.contains(QStringLiteral("  row 123456789012|short")));
    EXPECT_TRUE(log.contains(QStringLiteral("OCIStmtExecute iters=2 mode=160"))) << "commits at once outside a transaction";

    // Only row 2 in the copied vector gets a long text value; the query's own parameters are
    // unchanged.
    rows[1].ParamByName(QStringLiteral("memo")).SetClob(QStringLiteral("long text"));
    mark = qsizetype(std::strlen(Log()));
    EXPECT_TRUE(q.ExecuteArray(rows).empty());
    log = QString::fromUtf8(Log() + mark).split(u'\n', Qt::SkipEmptyParts);
    // One long value sends the batch row by row: two single-row executions in place of one array
    // execution.
    EXPECT_EQ(log.filter(QStringLiteral("OCIStmtExecute iters=1 mode=32")).size(), 2);
}

TEST(OciLibrary, MissingClientNamesInstantClientAndEveryPathTried) {
    // The variable's old value is kept so that it can be restored after the test.
    const QByteArray old = qgetenv("TARNLIGHT_OCI_LIBRARY");
    qputenv("TARNLIGHT_OCI_LIBRARY", "/nonexistent/override/libclntsh.so");
    TOciLoadOptions options = OnlyPath(QStringLiteral("/nonexistent/setting/libclntsh.so"));
    // Turning the environment override on makes both the override and the configured path
    // candidates.
    options.UseEnvironmentOverride = true;
    TDBConnection connection(NewOracleProviderConnection(options));
    connection.SetServer(QStringLiteral("db:1521/svc"));
    try {
        connection.Open();
        FAIL() << "opened without a client library";
    } catch (const TDBError& e) {
        const QString message = e.Message();
        EXPECT_TRUE(message.contains(QStringLiteral("Oracle Instant Client"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("LD_LIBRARY_PATH")));
        EXPECT_TRUE(message.contains(QStringLiteral("TARNLIGHT_OCI_LIBRARY")));
        // Each path tried is listed followed by ": " and the reason it failed to load.
        const qsizetype over = message.indexOf(QStringLiteral("/nonexistent/override/libclntsh.so: "));
        const qsizetype setting = message.indexOf(QStringLiteral("/nonexistent/setting/libclntsh.so: "));
        EXPECT_GE(over, 0);
        EXPECT_GT(setting, over) << "the override is tried first";
        EXPECT_EQ(e.ActionText(), QStringLiteral("connect"));
    }
    // isNull tells an unset variable from one set to an empty value, so the environment is
    // restored as it was.
    if (old.isNull())
        qunsetenv("TARNLIGHT_OCI_LIBRARY");
    else
        qputenv("TARNLIGHT_OCI_LIBRARY", old);
}

TEST(OciLibrary, LibraryWithoutOciReportsAllMissingFunctionsAndItsPath) {
    try {
        // The library loads but holds no OCI functions, so loading fails on the missing symbols
        // rather than on the file.
        TOciLibrary::Load(OnlyPath(QStringLiteral("libm.so.6")));
        FAIL() << "loaded a library without OCI";
    } catch (const TDBError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("libm.so.6")));
        // Two different function names are checked, showing that the message lists more than just
        // the first missing function.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("OCIEnvNlsCreate")));
        EXPECT_TRUE(e.Message().contains(QStringLiteral("OCILobRead2")));
    }
}

TEST(OciLibrary, SearchOrderPutsOverrideFirstAndBareNameBeforeFolders) {
    const QByteArray oldOverride = qgetenv("TARNLIGHT_OCI_LIBRARY");
    const QByteArray oldHome = qgetenv("ORACLE_HOME");
    qputenv("TARNLIGHT_OCI_LIBRARY", "/x/override.so");
    qputenv("ORACLE_HOME", "/x/home");
    TOciLoadOptions options;
    options.LibraryPath = QStringLiteral("/x/setting.so");
    // Without the Instant Client folders the list is exactly four entries long: override,
    // configured path, bare name, then the library under ORACLE_HOME.
    options.UseInstantClientFolders = false;
    EXPECT_EQ(TOciLibrary::Candidates(options), (QStringList{QStringLiteral("/x/override.so"), QStringLiteral("/x/setting.so"),
                                                             QStringLiteral("libclntsh.so"), QStringLiteral("/x/home/lib/libclntsh.so")}));
    // Both variables are restored, or unset again if they were unset before.
    oldOverride.isNull() ? qunsetenv("TARNLIGHT_OCI_LIBRARY") : qputenv("TARNLIGHT_OCI_LIBRARY", oldOverride);
    oldHome.isNull() ? qunsetenv("ORACLE_HOME") : qputenv("ORACLE_HOME", oldHome);
}

// Opens a connection to the configured live server through the provider registered under "Oracle";
// a failed Open throws out of the calling test.
std::unique_ptr<TDBConnection> OpenOracle(const testsupport::OracleServer& oracle) {
    auto connection = CreateDBConnection(QStringLiteral("Oracle"));
    connection->SetUserName(oracle.User);
    connection->SetPassword(oracle.Password);
    connection->SetServer(oracle.Server);
    connection->Open();
    return connection;
}

// Against a real Oracle when TARNLIGHT_TEST_ORACLE holds user/password@host:port/service.
TEST(OracleLive, RoundTripsValuesAndTransactions) {
    REQUIRE_ORACLE_SERVER(oracle);
    auto connection = OpenOracle(oracle);
    EXPECT_TRUE(connection->ServerVersion().contains(QStringLiteral("Oracle")));

    TDBQuery run(*connection);
    // Drops any table left over from a previous run and ignores the error when there is none.
    run.SetSQL(QStringLiteral("begin execute immediate 'drop table tarnlight_live'; exception when others then null; end;"));
    run.Execute();
    run.SetSQL(QStringLiteral("create table tarnlight_live (id number(18), n number(38,10), t varchar2(100 char), "
                              "ts timestamp(6), d date, c clob, b blob, r raw(16), f binary_double)"));
    run.Execute();

    const QString text = QStringLiteral("Zürich ☃ 日本");
    const QByteArray bytes("\x00\xff\x10", 3);
    TDBQuery insert(*connection);
    // The timestamp and date are bound as strings and converted by the server with explicit
    // formats, so the session's own formats do not affect what is stored.
    insert.SetSQL(QStringLiteral("insert into tarnlight_live values (:id, :n, :t, to_timestamp(:ts, 'YYYY-MM-DD HH24:MI:SS.FF6'), "
                                 "to_date(:d, 'YYYY-MM-DD HH24:MI:SS'), :c, :b, :r, :f)"));
    connection->StartTransaction();
    insert.ParamByName(QStringLiteral("id")).SetLargeInt(999999999999999999LL);
    insert.ParamByName(QStringLiteral("n")).SetDecimal(QStringLiteral("1234567890123456789012345678.0123456789"));
    insert.ParamByName(QStringLiteral("t")).SetString(text);
    insert.ParamByName(QStringLiteral("ts")).SetString(QStringLiteral("2024-01-31 13:45:07.000123"));
    insert.ParamByName(QStringLiteral("d")).SetString(QStringLiteral("2024-02-29 23:59:58"));
    insert.ParamByName(QStringLiteral("c")).SetClob(text.repeated(1000));
    insert.ParamByName(QStringLiteral("b")).SetBlob(bytes);
    insert.ParamByName(QStringLiteral("r")).SetBlob(bytes);
    // The first insert is rolled back and the second committed, so exactly one row exists when the
    // table is read.
    insert.ParamByName(QStringLiteral("f")).SetFloat(0.1);
    EXPECT_EQ(insert.Execute(), 1);
    connection->Rollback();
    connection->StartTransaction();
    insert.Execute();
    connection->Commit();

    TDBQuery q(*connection);
    q.SetSQL(QStringLiteral("select * from tarnlight_live"));
    q.Open();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.Value(0), QStringLiteral("999999999999999999"));
    EXPECT_EQ(q.Value(1), QStringLiteral("1234567890123456789012345678.0123456789"));
    EXPECT_EQ(q.Value(2), text);
    // The timestamp comes back with nine fraction digits, matching the NLS_TIMESTAMP_FORMAT set at
    // connect in the first test.
    EXPECT_EQ(q.Value(3), QStringLiteral("2024-01-31 13:45:07.000123000"));
    EXPECT_EQ(q.Value(4), QStringLiteral("2024-02-29 23:59:58"));
    EXPECT_EQ(q.Value(5), text.repeated(1000));
    EXPECT_EQ(q.Bytes(6), bytes);
    EXPECT_EQ(q.Bytes(7), bytes);
    // The binary double 0.1 reads back as "0.1" rather than as a long expansion of the double.
    EXPECT_EQ(q.Value(8), QStringLiteral("0.1"));
    EXPECT_EQ(q.RecordCount(), 1);
    q.Next();
    EXPECT_TRUE(q.Eof());
    // Drops the table so that the next run starts clean.
    run.SetSQL(QStringLiteral("drop table tarnlight_live"));
    run.Execute();
}

// Against a real Oracle when TARNLIGHT_TEST_ORACLE holds user/password@host:port/service.
TEST(OracleLive, ArrayInsertWritesTheGoodRowsAndReportsEachBadOne) {
    REQUIRE_ORACLE_SERVER(oracle);
    auto connection = OpenOracle(oracle);

    TDBQuery run(*connection);
    run.SetSQL(QStringLiteral("begin execute immediate 'drop table tarnlight_live_array'; exception when others then null; end;"));
    run.Execute();
    run.SetSQL(QStringLiteral("create table tarnlight_live_array (id number(10) primary key, t varchar2(10 char), "
                              "f binary_double)"));
    run.Execute();

    // Rows 0, 2 and 4 repeat a key, row 3's text is too long: the others are written.
    TDBQuery insert(*connection);
    insert.SetSQL(QStringLiteral("insert into tarnlight_live_array values (:id, :t, :f)"));
    insert.Prepare();
    // Ids at positions 2 and 4 repeat those at 0 and 1, and position 3 gets a text longer than the
    // column's 10 characters.
    const int ids[] = {1, 2, 1, 3, 2, 4};
    std::vector<TDBParams> rows;
    for (int i = 0; i < 6; ++i) {
        insert.ParamByName(QStringLiteral("id")).SetInteger(ids[i]);
        insert.ParamByName(QStringLiteral("t")).SetString(i == 3 ? QStringLiteral("far too long a text") : QStringLiteral("Zürich"));
        if (i == 5)
            insert.ParamByName(QStringLiteral("f")).SetNull(TFieldType::ftFloat);
        else
            insert.ParamByName(QStringLiteral("f")).SetFloat(0.25 * i);
        rows.push_back(insert.Params());
    }
    // The first row of the batch is written before a duplicate of it comes.
    connection->StartTransaction();
    const std::vector<TDBError> errors = insert.ExecuteArray(rows);
    // Committing after the errors keeps the rows the server accepted.
    connection->Commit();
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].RowOffset(), 2);
    EXPECT_EQ(errors[0].NativeCode(), QStringLiteral("ORA-00001"));
    EXPECT_EQ(errors[1].RowOffset(), 3);
    EXPECT_EQ(errors[1].NativeCode(), QStringLiteral("ORA-12899"));
    EXPECT_EQ(errors[2].RowOffset(), 4);
    EXPECT_EQ(errors[2].NativeCode(), QStringLiteral("ORA-00001"));

    TDBQuery q(*connection);
    q.SetSQL(QStringLiteral("select id, t, f from tarnlight_live_array order by id"));
    q.Open();
    QStringList got;
    for (; !q.Eof(); q.Next()) got << q.Value(0) + u'/' + q.Value(1) + u'/' + (q.IsNull(2) ? QStringLiteral("NULL") : q.Value(2));
    // Only positions 0, 1 and 5 survive: id 1 with 0.25 * 0 printed as "0", id 2 with 0.25, and id
    // 4 with its null; id 3 was refused for its long text.
    EXPECT_EQ(got, (QStringList{QStringLiteral("1/Zürich/0"), QStringLiteral("2/Zürich/0.25"), QStringLiteral("4/Zürich/NULL")}));
    run.SetSQL(QStringLiteral("drop table tarnlight_live_array"));
    run.Execute();
}

}  // namespace
