/*
 * Integration tests for the PostgreSQL provider, run against a test server that
 * testsupport::TestPgServer reports; each fixture test opens its own connection and is skipped
 * when no server is configured. The tests cover reading rows in FetchRows batches while other
 * statements share the connection, server errors with their SQL state, text, position and
 * statement, exact value round trips and the field type map, cancelling from another thread,
 * transactions and session wait limits. Several tests open a second "watcher" connection that
 * reads pg_stat_activity to see what the tested connection's backend is doing.
 */
#include "dbaccess/UDBConnection.h"
#include "dbaccess/UDBError.h"
#include "dbaccess/UDBQuery.h"
#include "dbaccess/UPgTypeMap.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Builds a connection by provider name from the server's fields and opens it. The password is
// passed separately so tests can try a wrong or empty one; Open throws TDBError when the server
// refuses, which the wrong-password test relies on.
std::unique_ptr<TDBConnection> Connect(const testsupport::PgServer& pg, const QString& password) {
    auto connection = CreateDBConnection(QStringLiteral("postgresql"));
    connection->SetServer(pg.Host);
    connection->SetPort(pg.Port);
    connection->SetDatabase(pg.Database);
    connection->SetUserName(pg.User);
    connection->SetPassword(password);
    connection->Open();
    return connection;
}

// One open connection to the throwaway server per test.
class PostgresTest : public ::testing::Test {
protected:
    // GTEST_SKIP in SetUp stops the test before its body runs, so no test touches FConnection
    // without a server.
    void SetUp() override {
        auto pg = testsupport::TestPgServer();
        if (!pg) GTEST_SKIP() << "no test PostgreSQL (PGHOST/PGPORT unset); run under scripts/with-test-servers.sh";
        FServer = *pg;
        FConnection = Connect(FServer, FServer.Password);
    }

    // For statements without a result set; any server error propagates as TDBError.
    void Run(const QString& sql) {
        TDBQuery q(*FConnection);
        q.SetSQL(sql);
        q.Execute();
    }

    testsupport::PgServer FServer;
    std::unique_ptr<TDBConnection> FConnection;
};

// 10,000 rows read 50 at a time. RecordCount must already give the full count right after Open,
// and RecNo must follow the 1-based row number as the reader moves.
TEST_F(PostgresTest, StreamsRowsInReadBufferStepsWhileOtherStatementsRun) {
    TDBQuery reader(*FConnection);
    reader.SetFetchRows(50);
    reader.SetSQL(QStringLiteral("select g as n, 'row ' || g as label from generate_series(1, :last) g order by g"));
    reader.ParamByName(QStringLiteral("last")).SetInteger(10000);
    reader.Open();
    EXPECT_EQ(reader.RecordCount(), 10000);

    qint64 expected = 1;
    while (!reader.Eof()) {
        ASSERT_EQ(reader.Value(0).toLongLong(), expected);
        ASSERT_EQ(reader.RecNo(), expected);
        if (expected % 2500 == 0) {
            // A second statement on the same connection between two fetches.
            TDBQuery count(*FConnection);
            count.SetSQL(QStringLiteral("select count(*) from generate_series(1, 777)"));
            count.Open();
            // Value returns text, so the count compares as "777".
            ASSERT_EQ(count.Value(0), QStringLiteral("777"));
        }
        reader.Next();
        ++expected;
    }
    // 10,000 rows and then one more increment leave expected at 10,001.
    EXPECT_EQ(expected, 10001);
    reader.Close();
    // Reading through a cursor must not leave the connection inside a transaction once the reader
    // is closed.
    EXPECT_FALSE(FConnection->InTransaction());
}

// With batches of 3, the reader is mid-stream when the failing statement runs on the same
// connection; all 10 rows must still arrive after the error.
TEST_F(PostgresTest, FailingStatementWhileReadingLeavesTheReaderUsable) {
    TDBQuery reader(*FConnection);
    reader.SetFetchRows(3);
    reader.SetSQL(QStringLiteral("select g from generate_series(1, 10) g"));
    reader.Open();
    TDBQuery bad(*FConnection);
    bad.SetSQL(QStringLiteral("select 1/0"));
    EXPECT_THROW(bad.Execute(), TDBError);
    int rows = 0;
    for (; !reader.Eof(); reader.Next()) ++rows;
    EXPECT_EQ(rows, 10);
}

// Batches are asked for ahead while the caller works on the current one: a later batch that
// fails must still fail only where the reader reaches it, and readers sharing the connection
// must each get their own rows.
TEST_F(PostgresTest, BatchesReadAheadFailWhereTheReaderReachesThemAndKeepReadersApart) {
    // Integer division over g = 1..10 gives 1, 2, 2, 3, 5, 10, then g = 7 divides by zero. With 3
    // rows per batch, the error belongs to the third batch (rows 7 to 9), which may be asked for
    // ahead while the reader is still on rows 4 to 6; the six values must all be seen before the
    // error is thrown.
    TDBQuery failing(*FConnection);
    failing.SetFetchRows(3);
    failing.SetSQL(QStringLiteral("select 10 / (7 - g) from generate_series(1, 10) g"));
    failing.Open();
    QStringList seen;
    try {
        for (; !failing.Eof(); failing.Next()) seen << failing.Value(0);
        ADD_FAILURE() << "the division by zero at the seventh row was not reported";
    } catch (const TDBError& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("division by zero"))) << e.Message().toStdString();
    }
    EXPECT_EQ(seen, (QStringList{"1", "2", "2", "3", "5", "10"}));
    failing.Close();
    // The connection must accept new statements after a cursor that failed.
    Run(QStringLiteral("select 1"));

    // Batch sizes 4 and 5 keep the two readers' refills out of step, so a batch asked for ahead
    // must land with the reader that asked for it; each series yields 50 values.
    TDBQuery odd(*FConnection), even(*FConnection);
    odd.SetFetchRows(4);
    even.SetFetchRows(5);
    odd.SetSQL(QStringLiteral("select g from generate_series(1, 99, 2) g"));
    even.SetSQL(QStringLiteral("select g from generate_series(2, 100, 2) g"));
    odd.Open();
    even.Open();
    for (int n = 1; n <= 100; n += 2) {
        ASSERT_FALSE(odd.Eof());
        ASSERT_FALSE(even.Eof());
        ASSERT_EQ(odd.Value(0).toInt(), n);
        ASSERT_EQ(even.Value(0).toInt(), n + 1);
        odd.Next();
        even.Next();
    }
    EXPECT_TRUE(odd.Eof());
    EXPECT_TRUE(even.Eof());
}

TEST_F(PostgresTest, ValuesComeBackExact) {
    Run(QStringLiteral("create temp table exact (t text, v varchar(20), b bytea, n numeric(38,10), big bigint, "
                       "ts timestamp(6), tz timestamptz, d date, tm time, ok boolean, f float8)"));
    // A fixed session offset of -05:00 makes the timestamptz text come back with that offset and
    // the same clock time as the value sent.
    Run(QStringLiteral("set time zone interval '-05:00' hour to minute"));
    // A zero byte and bytes above 0x7f check that the blob passes through as raw bytes.
    QByteArray bytes("\x00\xff\x01\x7f\x80", 5);
    const QString text = QStringLiteral("Zürich ☃ 日本 ǅ");
    // 28 integer digits plus 10 fraction digits fill numeric(38,10) exactly, at both signs.
    const QStringList decimals{QStringLiteral("1234567890123456789012345678.0123456789"),
                               QStringLiteral("-9999999999999999999999999999.9999999999")};
    // The bigint column holds the int64 maximum and minimum.
    const QStringList bigs{QStringLiteral("9223372036854775807"), QStringLiteral("-9223372036854775808")};

    TDBQuery insert(*FConnection);
    insert.SetSQL(QStringLiteral("insert into exact values (:t, :v, :b, :n, :big, :ts, :tz, :d, :tm, :ok, :f)"));
    // Prepared once and executed twice with new values; Execute returns the count of affected
    // rows.
    insert.Prepare();
    for (int i = 0; i < 2; ++i) {
        insert.ParamByName(QStringLiteral("t")).SetString(text);
        insert.ParamByName(QStringLiteral("v")).SetString(text);
        insert.ParamByName(QStringLiteral("b")).SetBlob(bytes);
        insert.ParamByName(QStringLiteral("n")).SetDecimal(decimals[i]);
        insert.ParamByName(QStringLiteral("big")).SetLargeInt(bigs[i].toLongLong());
        insert.ParamByName(QStringLiteral("ts")).SetString(QStringLiteral("2024-01-31 13:45:07.000123"));
        insert.ParamByName(QStringLiteral("tz")).SetString(QStringLiteral("2024-01-31 13:45:07.5-05:00"));
        insert.ParamByName(QStringLiteral("d")).SetString(QStringLiteral("2024-02-29"));
        insert.ParamByName(QStringLiteral("tm")).SetString(QStringLiteral("23:59:59.25"));
        insert.ParamByName(QStringLiteral("ok")).SetBoolean(i == 0);
        insert.ParamByName(QStringLiteral("f")).SetFloat(0.1);
        EXPECT_EQ(insert.Execute(), 1);
    }

    TDBQuery q(*FConnection);
    // Descending by big puts the row with the int64 maximum first, matching index 0 of decimals
    // and bigs.
    q.SetSQL(QStringLiteral("select * from exact order by big desc"));
    q.Open();
    for (int i = 0; i < 2; ++i) {
        ASSERT_FALSE(q.Eof());
        EXPECT_EQ(q.Value(QStringLiteral("t")), text);
        EXPECT_EQ(q.Value(QStringLiteral("v")), text);
        EXPECT_EQ(q.Bytes(2), bytes);
        // Value on a bytea gives uppercase hex with no prefix.
        EXPECT_EQ(q.Value(2), QStringLiteral("00FF017F80"));
        EXPECT_EQ(q.Value(3), decimals[i]);
        EXPECT_EQ(q.Value(4), bigs[i]);
        EXPECT_EQ(q.Value(5), QStringLiteral("2024-01-31 13:45:07.000123"));
        // Fractions are padded to six digits: .5 reads as .500000 and .25 as .250000.
        EXPECT_EQ(q.Value(6), QStringLiteral("2024-01-31 13:45:07.500000-05:00"));
        EXPECT_EQ(q.Value(7), QStringLiteral("2024-02-29"));
        EXPECT_EQ(q.Value(8), QStringLiteral("23:59:59.250000"));
        EXPECT_EQ(q.Value(9), i == 0 ? QStringLiteral("True") : QStringLiteral("False"));
        // float8 0.1 must read back as "0.1", not as a longer expansion of the stored double.
        EXPECT_EQ(q.Value(10), QStringLiteral("0.1"));
        q.Next();
    }
    EXPECT_TRUE(q.Eof());
}

// Money reads without a currency sign or grouping and always with two decimals. The first literal
// is the smallest money value, the int64 minimum counted in cents.
TEST_F(PostgresTest, MoneyReadsAsItsPlainAmount) {
    TDBQuery q(*FConnection);
    q.SetSQL(QStringLiteral("select '-92233720368547758.08'::money, '1234567.5'::money, '0'::money"));
    q.Open();
    EXPECT_EQ(q.Value(0), QStringLiteral("-92233720368547758.08"));
    EXPECT_EQ(q.Value(1), QStringLiteral("1234567.50"));
    EXPECT_EQ(q.Value(2), QStringLiteral("0.00"));
}

// An empty QString bound with SetString is sent as empty text, while SetNull sends NULL; empty and
// NULL bytea must stay apart the same way.
TEST_F(PostgresTest, NullIsDistinctFromEmptyText) {
    TDBQuery q(*FConnection);
    q.SetSQL(QStringLiteral("select :empty::text, :nothing::text, ''::bytea, null::bytea"));
    q.ParamByName(QStringLiteral("empty")).SetString(QString());
    q.ParamByName(QStringLiteral("nothing")).SetNull(TFieldType::ftString);
    q.Open();
    EXPECT_FALSE(q.IsNull(0));
    EXPECT_EQ(q.Value(0), QString());
    EXPECT_TRUE(q.IsNull(1));
    EXPECT_FALSE(q.IsNull(2));
    EXPECT_TRUE(q.Bytes(2).isEmpty());
    EXPECT_TRUE(q.IsNull(3));
}

// Every kind appears as a column of one zero-row select, so only the column descriptions are
// tested. DescribeFields, called before Open, must agree with the fields that Open reports.
TEST_F(PostgresTest, FieldKindsFollowOurTypeMap) {
    Run(QStringLiteral("create domain positive_int as int4 check (value > 0)"));
    struct TKind {
        const char* Expr;
        TFieldType Kind;
        const char* DBType;
    };
    const TKind kinds[] = {
        {"1::int2", TFieldType::ftSmallint, "int2"},           {"1::int4", TFieldType::ftInteger, "int4"},
        {"1::int8", TFieldType::ftLargeint, "int8"},           {"1::numeric(12,3)", TFieldType::ftFMTBcd, "numeric"},
        {"1::float4", TFieldType::ftFloat, "float4"},          {"true", TFieldType::ftBoolean, "bool"},
        {"'x'::text", TFieldType::ftMemo, "text"},             {"'x'::varchar(7)", TFieldType::ftString, "varchar"},
        {"'x'::char(3)", TFieldType::ftString, "bpchar"},      {"''::bytea", TFieldType::ftBlob, "bytea"},
        {"now()::date", TFieldType::ftDate, "date"},           {"now()::time", TFieldType::ftTime, "time"},
        {"now()::timestamp", TFieldType::ftTimeStamp, "timestamp"},
        {"now()", TFieldType::ftTimeStampOffset, "timestamptz"},
        {"gen_random_uuid()", TFieldType::ftGuid, "uuid"},     {"'{1}'::int[]", TFieldType::ftMemo, "_int4"},
        // Result columns of a domain type report the base type.
        {"5::positive_int", TFieldType::ftInteger, "int4"},
    };
    QStringList exprs;
    for (const TKind& k : kinds) exprs << QString::fromLatin1(k.Expr);
    TDBQuery q(*FConnection);
    // "where 1=0" yields no rows, so now() and gen_random_uuid() only give their column types.
    q.SetSQL(QStringLiteral("select ") + exprs.join(u',') + QStringLiteral(" where 1=0"));
    const std::vector<TDBFieldDef> described = q.DescribeFields();
    q.Open();
    EXPECT_TRUE(q.Eof());
    ASSERT_EQ(q.FieldCount(), int(std::size(kinds)));
    ASSERT_EQ(described.size(), std::size(kinds));
    for (size_t i = 0; i < std::size(kinds); ++i) {
        SCOPED_TRACE(kinds[i].Expr);
        // Comparing type names makes a failure message show readable names.
        EXPECT_EQ(FieldTypeName(q.Field(int(i)).DataType), FieldTypeName(kinds[i].Kind));
        EXPECT_EQ(q.Field(int(i)).DBTypeName, QString::fromLatin1(kinds[i].DBType));
        EXPECT_EQ(described[i].DataType, kinds[i].Kind);
    }
    // Column 3 is numeric(12,3) and column 7 is varchar(7), so precision, scale and size come from
    // the declared type modifiers.
    EXPECT_EQ(q.Field(3).Precision, 12);
    EXPECT_EQ(q.Field(3).Scale, 3);
    EXPECT_EQ(q.Field(7).Size, 7);
}

// The option is set while the connection is closed and takes effect on the next Open. Its name is
// given in mixed case, so the option lookup must ignore case for text and varchar to map to the
// wide kinds.
TEST_F(PostgresTest, UseUnicodeSelectsWideKinds) {
    FConnection->Close();
    FConnection->SpecificOptions().SetValue(QStringLiteral("usEUnicode"), QStringLiteral("True"));
    FConnection->Open();
    TDBQuery q(*FConnection);
    q.SetSQL(QStringLiteral("select 'a'::text, 'b'::varchar"));
    q.Open();
    EXPECT_EQ(q.Field(0).DataType, TFieldType::ftWideMemo);
    EXPECT_EQ(q.Field(1).DataType, TFieldType::ftWideString);
}

// The error must carry the SQL state as NativeCode, the server's text with its severity prefix,
// the caller's SQL (with :a, not the rewritten $1), the provider name and "execute" as the action,
// even though Open was called.
TEST_F(PostgresTest, ServerErrorCarriesSqlStateMessageAndStatement) {
    TDBQuery q(*FConnection);
    const QString sql = QStringLiteral("select * from no_such_table where a = :a");
    q.SetSQL(sql);
    q.ParamByName(QStringLiteral("a")).SetInteger(1);
    try {
        q.Open();
        FAIL() << "no error";
    } catch (const TDBError& e) {
        EXPECT_EQ(e.NativeCode(), QStringLiteral("42P01"));
        EXPECT_EQ(e.Message(), QStringLiteral("ERROR:  relation \"no_such_table\" does not exist"));
        EXPECT_EQ(e.Sql(), sql);
        EXPECT_EQ(e.Provider(), QStringLiteral("PostgreSQL"));
        EXPECT_EQ(e.ActionText(), QStringLiteral("execute"));
    }
    // The connection stays usable.
    q.SetSQL(QStringLiteral("select 1"));
    q.Open();
    EXPECT_EQ(q.Value(0), QStringLiteral("1"));
}

// The position counts in the caller's text also when the statement was opened as a cursor.
TEST_F(PostgresTest, ServerErrorCarriesThePositionInTheCallersText) {
    // Position is 1-based in the caller's text. In the first statement "nosuchcolumn" starts at
    // index 12, after the newline and two spaces, so the expected position is 13.
    TDBQuery q(*FConnection);
    q.SetParamCheck(false);
    for (const QString& sql : {QStringLiteral("select 1,\n  nosuchcolumn from pg_class"),
                               QStringLiteral("update pg_class set nosuchcolumn = 1")}) {
        q.SetSQL(sql);
        try {
            // The select goes through Open and the update through Execute, so both paths must map
            // the position the same way.
            if (sql.startsWith(u's'))
                q.Open();
            else
                q.Execute();
            ADD_FAILURE() << "no error";
        } catch (const TDBError& e) {
            EXPECT_EQ(e.Position(), sql.indexOf(QStringLiteral("nosuchcolumn")) + 1) << e.Message().toStdString();
        }
    }
}

// A statement waiting on the server stops when another thread cancels it, whether it runs at
// once or as a cursor, and the connection goes on working.
TEST_F(PostgresTest, CancelFromAnotherThreadStopsTheRunningStatement) {
    // The backend pid of FConnection, used to find its row in pg_stat_activity.
    TDBQuery pidQuery(*FConnection);
    pidQuery.SetSQL(QStringLiteral("select pg_backend_pid()"));
    pidQuery.Open();
    const QString pid = pidQuery.Value(0);
    pidQuery.Close();
    // A separate connection is needed because FConnection is blocked in the sleeping statement
    // while the watcher polls.
    auto watcher = Connect(FServer, FServer.Password);
    for (bool asCursor : {false, true}) {
        TDBQuery q(*FConnection);
        q.SetSQL(QStringLiteral("select pg_sleep(30)"));
        std::thread canceller([&] {
            // Once the server sleeps: a cancel that comes before the statement finds nothing to stop.
            TDBQuery sleeping(*watcher);
            sleeping.SetSQL(QStringLiteral("select count(*) from pg_stat_activity where pid = ") + pid +
                            QStringLiteral(" and wait_event = 'PgSleep'"));
            // Polls at most 300 times at 50 ms intervals, about 15 seconds, for the backend to
            // show the PgSleep wait; Cancel is then called even if the wait was never seen.
            for (int i = 0; i < 300; ++i) {
                sleeping.Open();
                if (sleeping.Value(0) == u"1") break;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            FConnection->Cancel();
        });
        try {
            if (asCursor)
                q.Open();
            else
                q.Execute();
            ADD_FAILURE() << "not cancelled";
        } catch (const TDBError& e) {
            // 57014 is the SQL state of a cancelled statement.
            EXPECT_EQ(e.NativeCode(), QStringLiteral("57014")) << e.Message().toStdString();
        }
        // The thread captures q's loop-local values and FConnection by reference, so it must be
        // joined before the connection is used again and before the next iteration.
        canceller.join();
        q.SetSQL(QStringLiteral("select 2"));
        q.Open();
        EXPECT_EQ(q.Value(0), QStringLiteral("2"));
    }
}

// Open fails inside Connect, so nothing is returned; the TDBError must keep the server's message
// and name "connect" as the action.
TEST_F(PostgresTest, WrongPasswordGivesTheServersMessage) {
    try {
        Connect(FServer, QStringLiteral("certainly-wrong"));
        FAIL() << "connected with a wrong password";
    } catch (const TDBError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("password authentication failed for user \"") + FServer.User))
            << e.Message().toStdString();
        EXPECT_EQ(e.ActionText(), QStringLiteral("connect"));
    }
}

// Connecting with an empty password must still succeed, taking the password from the environment
// instead.
TEST_F(PostgresTest, EmptyPasswordFallsBackToTheEnvironment) {
    // PGPASSWORD is set by the test-server script, as a .pgpass file would provide it.
    auto connection = Connect(FServer, QString());
    EXPECT_TRUE(connection->Connected());
    EXPECT_TRUE(connection->ServerVersion().startsWith(QStringLiteral("PostgreSQL ")));
}

TEST_F(PostgresTest, CommitKeepsAndRollbackDiscards) {
    Run(QStringLiteral("create temp table tx (n int)"));
    auto countRows = [&] {
        TDBQuery q(*FConnection);
        q.SetSQL(QStringLiteral("select count(*) from tx"));
        q.Open();
        return q.Value(0).toInt();
    };
    FConnection->StartTransaction();
    EXPECT_TRUE(FConnection->InTransaction());
    Run(QStringLiteral("insert into tx values (1)"));
    FConnection->Rollback();
    EXPECT_FALSE(FConnection->InTransaction());
    EXPECT_EQ(countRows(), 0);

    FConnection->StartTransaction();
    Run(QStringLiteral("insert into tx values (2)"));
    // Inside the open transaction the connection sees its own uncommitted insert.
    EXPECT_EQ(countRows(), 1);
    FConnection->Commit();
    EXPECT_FALSE(FConnection->InTransaction());
    // An empty transaction that is rolled back leaves the committed row in place.
    FConnection->StartTransaction();
    FConnection->Rollback();
    EXPECT_EQ(countRows(), 1);
}

// A commit at row 3 falls inside the reader's second batch of 2; the cursor must survive the
// commit and the new transaction, and all 7 rows must still be read and inserted.
TEST_F(PostgresTest, CommitWhileReadingKeepsTheReaderOpen) {
    Run(QStringLiteral("create temp table held (n int)"));
    FConnection->StartTransaction();
    TDBQuery reader(*FConnection);
    reader.SetFetchRows(2);
    reader.SetSQL(QStringLiteral("select g from generate_series(1, 7) g"));
    reader.Open();
    TDBQuery insert(*FConnection);
    insert.SetSQL(QStringLiteral("insert into held values (:n)"));
    int rows = 0;
    for (; !reader.Eof(); reader.Next()) {
        insert.ParamByName(QStringLiteral("n")).SetInteger(reader.Value(0).toInt());
        insert.Execute();
        if (++rows == 3) {
            FConnection->Commit();
            FConnection->StartTransaction();
        }
    }
    FConnection->Commit();
    EXPECT_EQ(rows, 7);
}

// Provider names match in any case, and an unknown name throws Exception with a message that names
// the provider.
TEST(DBConnectionFactory, KnowsBothProvidersInAnyCase) {
    EXPECT_EQ(CreateDBConnection(QStringLiteral("POSTGRESQL"))->ProviderName(), QStringLiteral("PostgreSQL"));
    EXPECT_EQ(CreateDBConnection(QStringLiteral("oracle"))->ProviderName(), QStringLiteral("Oracle"));
    try {
        CreateDBConnection(QStringLiteral("MySQL"));
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unknown database provider: MySQL"));
    }
}

}  // namespace

// NormalizeTimeText turns server time texts into a fixed form: the fraction is padded to six
// digits, a bare hour offset gains ":00", and offsets with seconds, the BC suffix and fractions
// longer than six digits are kept. Infinity texts and the empty text pass through unchanged.
TEST(PgTypeMap, TimeTextsTakeOurFixedForm) {
    const struct {
        const char* Server;
        const char* Ours;
    } cases[] = {
        {"2024-01-31 13:45:07", "2024-01-31 13:45:07.000000"},
        {"2024-01-31 13:45:07.12-05", "2024-01-31 13:45:07.120000-05:00"},
        {"2024-01-31 13:45:07.000123+05:30", "2024-01-31 13:45:07.000123+05:30"},
        {"1850-01-31 13:45:07+00:53:28", "1850-01-31 13:45:07.000000+00:53:28"},
        {"0044-03-15 12:00:00.5 BC", "0044-03-15 12:00:00.500000 BC"},
        {"13:45:07+02", "13:45:07.000000+02:00"},
        {"23:59:59.1234567", "23:59:59.1234567"},
        {"13:45:07.", "13:45:07.000000."},
        {"infinity", "infinity"},
        {"-infinity", "-infinity"},
        {"", ""},
    };
    for (const auto& c : cases) {
        const QByteArray server(c.Server);
        EXPECT_EQ(TPgTypeMap::NormalizeTimeText(QString::fromLatin1(server)), QString::fromLatin1(c.Ours)) << c.Server;
        // The pointer-and-length overload must give the same result as the QString overload.
        EXPECT_EQ(TPgTypeMap::NormalizeTimeText(server.constData(), server.size()), QString::fromLatin1(c.Ours)) << c.Server;
    }
}

// A batch is read into the cells of the one before it: a shorter text, a NULL, other scripts
// and bytes that are not UTF-8 must each read as if the cell were new, and a value kept from
// an earlier row must not change when the next batch arrives.
TEST_F(PostgresTest, RefilledBatchesReadEveryValueAfresh) {
    Run(QStringLiteral("create temp table refill (n int, t text)"));
    Run(QStringLiteral("insert into refill values (1, 'a rather long text, é'), (2, 'x'), (3, null), (4, ''), "
                       "(5, '日本語 text'), (6, 'plain'), (7, null), (8, 'tail ü')"));
    TDBQuery reader(*FConnection);
    // Two rows per batch give four batches, (1,2), (3,4), (5,6), (7,8), each read into the cells
    // of the one before, so shorter text follows longer, NULL follows text, and back.
    reader.SetFetchRows(2);
    reader.SetSQL(QStringLiteral("select t from refill order by n"));
    reader.Open();
    QStringList seen;
    // The first value is copied before any refill and checked again after all batches, so a kept
    // value must not change when later batches arrive.
    const QString first = reader.Value(0);
    for (; !reader.Eof(); reader.Next())
        seen << (reader.IsNull(0) ? QStringLiteral("<null>") : reader.Value(0));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("a rather long text, é"), "x", "<null>", "", QStringLiteral("日本語 text"),
                                 "plain", "<null>", QStringLiteral("tail ü")}));
    EXPECT_EQ(first, QStringLiteral("a rather long text, é"));
}

// A session's limits: a statement waiting on a lock another session holds ends after the lock
// limit, one running too long after the statement limit; both errors say the wait ended, so
// the writers do not send the rows again one by one. Without limits nothing changes.
TEST_F(PostgresTest, WaitLimitsEndLockWaitsAndLongStatements) {
    Run(QStringLiteral("drop table if exists wait_limits"));
    Run(QStringLiteral("create table wait_limits (id int)"));
    // A second session takes an access exclusive lock inside an open transaction and holds it
    // until the Rollback below.
    auto holder = Connect(FServer, FServer.Password);
    holder->StartTransaction();
    {
        TDBQuery lock(*holder);
        lock.SetSQL(QStringLiteral("lock table wait_limits in access exclusive mode"));
        lock.Execute();
    }
    // A limit in the second argument ends the insert's lock wait with 55P03, and a limit in the
    // first ends the sleeping statement with 57014. In both cases EndedWaiting is true.
    FConnection->SetWaitLimits(0, 1);
    try {
        Run(QStringLiteral("insert into wait_limits values (1)"));
        ADD_FAILURE() << "the lock was not waited for in vain";
    } catch (const TDBError& e) {
        EXPECT_EQ(e.NativeCode(), QStringLiteral("55P03")) << e.Message().toStdString();
        EXPECT_TRUE(e.EndedWaiting());
    }
    holder->Rollback();
    FConnection->SetWaitLimits(1, 0);
    try {
        Run(QStringLiteral("select pg_sleep(30)"));
        ADD_FAILURE() << "the statement ran past its limit";
    } catch (const TDBError& e) {
        EXPECT_EQ(e.NativeCode(), QStringLiteral("57014")) << e.Message().toStdString();
        EXPECT_TRUE(e.EndedWaiting());
    }
    // Zero for both limits must put both server settings back to "0".
    FConnection->SetWaitLimits(0, 0);
    TDBQuery settings(*FConnection);
    settings.SetSQL(QStringLiteral("select current_setting('statement_timeout') || ' ' || current_setting('lock_timeout')"));
    settings.Open();
    EXPECT_EQ(settings.Value(0), QStringLiteral("0 0"));
    Run(QStringLiteral("drop table wait_limits"));
}

// Wide rows are read in steps cut by their size, not in read-buffer steps of 2,000 rows: the
// cursor's steps after the first are asked for in as many rows as fit a few megabytes. Binary
// values are held as bytes; their text is made when asked for.
TEST_F(PostgresTest, AReadStepOfWideRowsIsCutByItsSize) {
    Run(QStringLiteral("drop table if exists wide_rows"));
    Run(QStringLiteral("create table wide_rows (id int, doc text, pic bytea)"));
    // 40 rows, each with a text of 1 << 20 (1,048,576) characters and a two-byte bytea.
    Run(QStringLiteral("insert into wide_rows select g, repeat('x', 1 << 20), '\\x00ff'::bytea from generate_series(1, 40) g"));
    TDBQuery pidQuery(*FConnection);
    pidQuery.SetSQL(QStringLiteral("select pg_backend_pid()"));
    pidQuery.Open();
    const QString pid = pidQuery.Value(0);
    pidQuery.Close();
    auto watcher = Connect(FServer, FServer.Password);

    TDBQuery reader(*FConnection);
    reader.SetFetchRows(2000);
    reader.SetSQL(QStringLiteral("select id, doc, pic from wide_rows order by id"));
    reader.Open();
    QList<int> steps;
    qint64 rows = 0;
    while (!reader.Eof()) {
        ++rows;
        EXPECT_EQ(reader.Value(1).size(), 1 << 20);
        EXPECT_EQ(reader.Bytes(2), QByteArray("\x00\xff", 2));
        EXPECT_EQ(reader.Value(2), QStringLiteral("00FF"));
        // The statement last sent on the reader's connection: the step asked for ahead.
        TDBQuery last(*watcher);
        // The last statement text of the reader's backend holds the row count of the step asked
        // for ahead; the regex pulls out that number, or NULL when another statement was last.
        last.SetSQL(QStringLiteral("select substring(query from 'FETCH FORWARD ([0-9]+)') from pg_stat_activity where pid = ") + pid);
        last.Open();
        // A count is recorded only when it differs from the one before, so each step appears once
        // while its rows are read.
        if (!last.IsNull(0) && (steps.isEmpty() || steps.last() != last.Value(0).toInt())) steps << last.Value(0).toInt();
        reader.Next();
    }
    reader.Close();
    EXPECT_EQ(rows, 40);
    ASSERT_FALSE(steps.isEmpty());
    // Although FetchRows asks for 2,000 rows, no step after the first may ask for more than 16 of
    // these megabyte rows.
    for (int step : steps) EXPECT_LE(step, 16) << "a step of megabyte rows asked for " << step << " rows";
    Run(QStringLiteral("drop table wide_rows"));
}
