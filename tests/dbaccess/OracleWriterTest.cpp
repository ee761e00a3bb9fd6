/*
 * Tests the Oracle writers and the table-name lookup against an OCI library that records each call
 * as a line of a text log. Each writer test builds a destination with OracleDest and gives it and
 * the fixture's connection to a writer. It then calls BeforeWork, runs StartRecord, SetValue and
 * Write for each row, and ends with AfterWork. Checks read the log only from a mark taken as
 * strlen(Log()), through LogSince, and read the SQL text the connection sent through
 * SentStatements. SetResult sets what the recorded calls answer, and FailNext makes the next named
 * call fail once with the given message.
 */
#include "OciStandInTest.h"
#include "dbaccess/UDBConnection.h"
#include "db/UOracleDBDictionary.h"
#include "engine/UArrayDMLExecutor.h"
#include "engine/UDBWriteExecutor.h"
#include "engine/UOracleWriter.h"
#include "engine/UTableStruct.h"
#include "platform/UException.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

namespace {

// The Oracle writer over the stand-in OCI library, which records every call.
class OracleWriterTest : public OciStandInTest {};

// Commits follow written rows, not executes. With 2500 rows and no failure, commits come after
// rows 1000 and 2000, and AfterWork commits the last 500. When record 500 fails, its execute still
// counts in the first block, which holds 1001 executes. The row itself is not written, so the
// thousandth written row is record 1001, and the blocks after it hold 1000 and 499.
TEST_F(OracleWriterTest, RowByRowCommitsAfterEveryThousandWrittenRowsAndAtTheEnd) {
    struct TCase {
        // The record number whose execute is made to fail; 0 means no record fails.
        int FailingRecord;  // 0: none
        // Executes counted between one OCITransCommit line and the next, one entry per commit.
        QList<int> ExecutesBetweenCommits;
    } cases[] = {
        {0, {1000, 1000, 500}},
        // The failed row is executed but not written: the first block holds one execute more.
        {500, {1001, 1000, 499}},
    };
    for (const TCase& c : cases) {
        SetResult("", "", 1);
        auto dest = OracleDest(QStringLiteral("Append"));
        TRowByRowOracleWriter writer;
        writer.SetConnection(*FConnection);
        writer.SetTableStruct(*dest);
        // The mark is taken before BeforeWork, so the statement's prepare is inside the counted
        // log and the once-only check below sees it.
        const qsizetype mark = qsizetype(std::strlen(Log()));
        writer.BeforeWork();
        // kOneByOne confirms that this writer picked the executor that sends one row per execute.
        EXPECT_EQ(writer.ExecutorName(), TUniDBWriter::kOneByOne);
        int errors = 0;
        for (int record = 1; record <= 2500; ++record) {
            writer.StartRecord();
            writer.SetValue(0, QString::number(record));
            writer.SetValue(1, QStringLiteral("row"));
            // Set just before Write, so only this record's execute fails and the next record
            // executes normally.
            if (record == c.FailingRecord) FailNext("OCIStmtExecute", 1, "ORA-00001: unique constraint (SCOTT.PK_T) violated");
            try {
                // A failed row surfaces as an Exception whose message ends with CRLF and the
                // server's ORA text; the loop goes on, so later rows are still written.
                writer.Write();
            } catch (const Exception& e) {
                ++errors;
                EXPECT_TRUE(e.Message().endsWith(QStringLiteral("\r\nORA-00001: unique constraint (SCOTT.PK_T) violated")));
            }
        }
        writer.AfterWork();
        EXPECT_EQ(errors, c.FailingRecord ? 1 : 0);
        // RowCounter counts only written rows, so the failed record is left out: 2499.
        EXPECT_EQ(writer.RowCounter(), c.FailingRecord ? 2499 : 2500);

        // Splits the execute lines into blocks ended by each commit line.
        QList<int> executes;
        int count = 0;
        for (const QString& line : LogSince(mark)) {
            if (line.startsWith(QStringLiteral("OCIStmtExecute iters=1 "))) ++count;
            if (line == QStringLiteral("OCITransCommit")) {
                executes << count;
                count = 0;
            }
        }
        EXPECT_EQ(executes, c.ExecutesBetweenCommits) << "failing record " << c.FailingRecord;
        // A nonzero count would mean rows were executed after the last commit.
        EXPECT_EQ(count, 0) << "executes after the last commit";
        EXPECT_EQ(LogSince(mark).filter(QStringLiteral("OCIStmtPrepare2")).size(), 1) << "prepared once";
        // AfterWork leaves no transaction open.
        EXPECT_FALSE(FConnection->InTransaction());
    }
}

// Eighteen digits are more than a double holds exactly, so the number is bound as text (dty=1).
// For this Update destination, value 0 goes to placeholder 2 and value 1 to placeholder 1, so the
// order of placeholders differs from the order of fields.
TEST_F(OracleWriterTest, ValuesAreBoundExactlyByKind) {
    SetResult("", "", 1);
    auto dest = OracleDest(QStringLiteral("Update"));
    TOracleWriter writer;
    writer.SetConnection(*FConnection);
    writer.SetTableStruct(*dest);
    writer.BeforeWork();
    // The mark comes after BeforeWork, so only this row's binds are read.
    const qsizetype mark = qsizetype(std::strlen(Log()));
    writer.StartRecord();
    writer.SetValue(0, QStringLiteral("123456789012345678"));
    writer.SetValue(1, QStringLiteral("(null)"));
    writer.Write();
    writer.AfterWork();
    const QStringList log = LogSince(mark);
    EXPECT_TRUE(log.contains(QStringLiteral("OCIBindByPos pos=2 dty=1 value=123456789012345678"))) << log.join('\n').toStdString();
    // A text that reads "(null)" is that text: only a NULL flag makes a NULL.
    EXPECT_TRUE(log.contains(QStringLiteral("OCIBindByPos pos=1 dty=1 value=(null)"))) << log.join('\n').toStdString();
}

// Row positions are 64-bit everywhere a row is counted: past 2^31 rows the commit points
// stay every 1000 rows, and counters keep their value.
TEST_F(OracleWriterTest, RowPositionsPastTwoToTheThirtyFirstKeepTheirCommitPoints) {
    // These compile-time checks hold every row count and position involved to 64 bits.
    static_assert(std::is_same_v<decltype(std::declval<TUniDBWriter>().RowCounter()), std::int64_t>);
    static_assert(std::is_same_v<decltype(std::declval<TDataWriter>().PendingRowCount()), std::int64_t>);
    static_assert(std::is_same_v<decltype(TLateRowFailure::Pending), std::int64_t>);
    static_assert(std::is_same_v<decltype(std::declval<TArrayDMLExecutor>().WrittenRowCount()), std::int64_t>);
    SetResult("", "", 1);
    auto dest = OracleDest(QStringLiteral("Append"));
    TRowByRowOracleWriter writer;
    writer.SetConnection(*FConnection);
    writer.SetTableStruct(*dest);
    writer.BeforeWork();
    // The executor is driven directly so that row numbers far above 2^31 can be passed without
    // writing that many rows.
    TDBWriteExecutor& executor = *writer.Executor();
    // Rows count from zero, so row 4294967999 is the 4294968000th and ends a block of 1000, which
    // commits. Row 4294967295 (2^32-1) leaves 295 past a block and 2^40 = 1099511627776 leaves
    // 776, so neither commits. None of these values fits in 32 bits.
    struct TCase {
        std::int64_t Row;
        bool Commits;
    } cases[] = {{4'294'967'295, false}, {4'294'967'999, true}, {std::int64_t(1) << 40, false}};
    for (const TCase& c : cases) {
        const qsizetype mark = qsizetype(std::strlen(Log()));
        executor.StartRow(c.Row);
        executor.SetValue(c.Row, 0, QStringLiteral("1"), false);
        executor.SetValue(c.Row, 1, QStringLiteral("x"), false);
        executor.Write(c.Row);
        // The executor keeps the row number it was given, unchanged.
        EXPECT_EQ(executor.RowIndex(), c.Row);
        EXPECT_EQ(LogSince(mark).contains(QStringLiteral("OCITransCommit")), c.Commits) << c.Row;
    }
    writer.AfterWork();
}

// A BINARY_DOUBLE column takes NaN and the infinities as the words Oracle reads for them; an
// empty text for a NOT NULL column fails its row before the server, which would store NULL.
TEST_F(OracleWriterTest, FloatWordsAndEmptyTextsOfNotNullColumns) {
    // The NaN and infinity spellings are mapped only because F is declared BINARY_DOUBLE, and
    // NAME's empty value is refused only because NAME is listed as NOT NULL.
    SetResult("", "", 1);
    auto dest = OracleDest(QStringLiteral("Append"));
    // F becomes the third field, value index 2.
    dest->FieldNames << QStringLiteral("F");
    dest->SetFieldType(QStringLiteral("F"), TFieldType::ftFloat);
    dest->FieldDBTypes.SetValue(QStringLiteral("F"), QStringLiteral("BINARY_DOUBLE"));
    dest->NotNullColumns << QStringLiteral("NAME");
    TRowByRowOracleWriter writer;
    writer.SetConnection(*FConnection);
    writer.SetTableStruct(*dest);
    writer.BeforeWork();
    const qsizetype mark = qsizetype(std::strlen(Log()));
    // The source words NaN, -Infinity and Infinity are bound as NaN, -Inf and Inf, the spellings
    // the log is checked for below.
    for (const char* value : {"NaN", "-Infinity", "Infinity"}) {
        writer.StartRecord();
        writer.SetValue(0, QStringLiteral("1"));
        writer.SetValue(1, QStringLiteral("a"));
        writer.SetValue(2, QString::fromLatin1(value));
        writer.Write();
    }
    const QString log = LogSince(mark).join('\n');
    for (const char* word : {"value=NaN", "value=-Inf", "value=Inf"}) EXPECT_TRUE(log.contains(QLatin1String(word))) << word << log.toStdString();
    writer.StartRecord();
    writer.SetValue(0, QStringLiteral("2"));
    try {
        // The refusal comes from SetValue itself, so no Write and no statement follows for this
        // row.
        writer.SetValue(1, QString());
        ADD_FAILURE() << "an empty text went to a NOT NULL column";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("The column NAME is NOT NULL and the value is the empty string, "
                                                         "which Oracle stores as NULL (ORA-01400"))
            << e.what();
    }
    // AfterWork still runs after the abandoned row.
    writer.AfterWork();
}

// Oracle gives an identity column GENERATED ALWAYS no value from outside (ORA-32795): the run
// stops before any statement, naming the column; left out of the map, the column is no matter.
TEST_F(OracleWriterTest, IdentityColumnsGeneratedAlwaysStopTheRunUnlessLeftOut) {
    // An identity column that is mapped stops the run. With the same column taken out of the map,
    // the run goes ahead.
    SetResult("", "", 1);
    auto dest = OracleDest(QStringLiteral("Append"));
    // ID is a mapped field of this destination, so the writer must refuse the run.
    dest->AlwaysIdentityColumns << QStringLiteral("ID");
    TRowByRowOracleWriter writer;
    writer.SetConnection(*FConnection);
    writer.SetTableStruct(*dest);
    // Counted before BeforeWork, so the check below shows that the refusal came before any
    // statement was sent.
    const unsigned before = unsigned(SentStatements().size());
    try {
        writer.BeforeWork();
        ADD_FAILURE() << "the run started";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("The columns \"ID\" of \"SCOTT\".\"T\" are identity columns "
                                                           "GENERATED ALWAYS, which Oracle gives no value from outside "
                                                           "(ORA-32795)"))
            << e.what();
    }
    EXPECT_EQ(unsigned(SentStatements().size()), before) << "a statement was sent";

    // ID stays listed as an identity column but is no longer mapped, so the insert names only NAME
    // and the run goes through.
    dest->FieldNames = QStringList{QStringLiteral("NAME")};
    TRowByRowOracleWriter leftOut;
    leftOut.SetConnection(*FConnection);
    leftOut.SetTableStruct(*dest);
    leftOut.BeforeWork();
    leftOut.StartRecord();
    leftOut.SetValue(0, QStringLiteral("a"));
    leftOut.Write();
    leftOut.AfterWork();
    EXPECT_EQ(SentStatements().filter(QStringLiteral("insert into \"SCOTT\".\"T\" (\"NAME\")")).size(), 1)
        << SentStatements().join('\n').toStdString();
}

// A time of day goes into an INTERVAL DAY TO SECOND column through TO_DSINTERVAL, as "0 hh:mi:ss".
TEST_F(OracleWriterTest, TimesOfDayGoIntoDaySecondIntervals) {
    // The INTERVAL DAY TO SECOND type of the column, not its string field type, selects the
    // conversion.
    SetResult("", "", 1);
    auto dest = OracleDest(QStringLiteral("Append"));
    dest->FieldNames << QStringLiteral("AT");
    dest->SetFieldType(QStringLiteral("AT"), TFieldType::ftString);
    dest->FieldDBTypes.SetValue(QStringLiteral("AT"), QStringLiteral("INTERVAL DAY(0) TO SECOND(6)"));
    TRowByRowOracleWriter writer;
    writer.SetConnection(*FConnection);
    writer.SetTableStruct(*dest);
    writer.BeforeWork();
    const qsizetype mark = qsizetype(std::strlen(Log()));
    writer.StartRecord();
    writer.SetValue(0, QStringLiteral("1"));
    writer.SetValue(1, QStringLiteral("a"));
    // The bound text gets a leading "0 ", zero days, in front of the time, as TO_DSINTERVAL
    // expects.
    writer.SetValue(2, QStringLiteral("13:45:00.000000"));
    writer.Write();
    writer.AfterWork();
    const QString log = LogSince(mark).join('\n');
    EXPECT_TRUE(log.contains(QStringLiteral("value=0 13:45:00.000000"))) << log.toStdString();
    // Only placeholder 3 is wrapped; the other two are bound as they are.
    EXPECT_TRUE(SentStatements().filter(QStringLiteral("values (:1,:2,TO_DSINTERVAL(:3))")).size() == 1)
        << SentStatements().join('\n').toStdString();
}

// PostgreSQL's time of day into an existing DATE or TIMESTAMP column: the column's format,
// detected from the sample, reads the bound text as a time (Oracle puts it on the first day of
// the current month), never with a date mask it cannot match.
TEST_F(OracleWriterTest, TimesOfDayIntoExistingDateColumnsAreReadWithATimeMask) {
    // A DATE mask cannot read fractional seconds, so for DATE the text is first read with
    // TO_TIMESTAMP and the fraction-free text from to_char is then read with TO_DATE. A TIMESTAMP
    // column reads the text directly with the time mask.
    const struct {
        TFieldType Kind;
        const char* DBType;
        const char* Expression;
    } cases[] = {
        {TFieldType::ftDateTime, "DATE",
         "TO_DATE(to_char(TO_TIMESTAMP(:3,'HH24:MI:SS.FF6'),'YYYY-MM-DD HH24:MI:SS'),'YYYY-MM-DD HH24:MI:SS')"},
        {TFieldType::ftTimeStamp, "TIMESTAMP(6)", "to_timestamp(:3,'HH24:MI:SS.FF6')"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.DBType);
        SetResult("", "", 1);
        auto dest = OracleDest(QStringLiteral("Append"));
        dest->FieldNames << QStringLiteral("AT");
        dest->SetFieldType(QStringLiteral("AT"), c.Kind);
        dest->FieldDBTypes.SetValue(QStringLiteral("AT"), QString::fromLatin1(c.DBType));
        dest->DateFormats.SetValue(QStringLiteral("AT"), QStringLiteral("auto detect"));
        // The empty third row does not change what is detected; the two time values give
        // HH24:MI:SS.FF6.
        dest->ReadSourceSample({{"1", "a", "13:45:00.000000"}, {"2", "b", "00:00:00.123456"}, {"3", "c", ""}});
        EXPECT_EQ(dest->DateFormats.Value(QStringLiteral("AT")), QStringLiteral("HH24:MI:SS.FF6"));
        TRowByRowOracleWriter writer;
        writer.SetConnection(*FConnection);
        writer.SetTableStruct(*dest);
        writer.BeforeWork();
        const qsizetype mark = qsizetype(std::strlen(Log()));
        writer.StartRecord();
        writer.SetValue(0, QStringLiteral("1"));
        writer.SetValue(1, QStringLiteral("a"));
        writer.SetValue(2, QStringLiteral("13:45:00.000000"));
        writer.Write();
        writer.AfterWork();
        const QString log = LogSince(mark).join('\n');
        // The time text is bound unchanged; only the SQL expression around placeholder 3 differs
        // by column type.
        EXPECT_TRUE(log.contains(QStringLiteral("OCIBindByPos pos=3 dty=1 value=13:45:00.000000"))) << log.toStdString();
        const QString sent = SentStatements().filter(QStringLiteral("insert into")).constLast();
        EXPECT_TRUE(sent.contains(QString::fromLatin1(c.Expression))) << sent.toStdString() << "\n" << SentStatements().join('\n').toStdString();
        // CheckDateText finds no rule of Oracle's that the time text breaks under the detected
        // mask.
        const QStringList violations =
            oraclerules::CheckDateText(QStringLiteral("TO_TIMESTAMP"), QStringLiteral("13:45:00.000000"), QStringLiteral("HH24:MI:SS.FF6"));
        EXPECT_TRUE(violations.isEmpty()) << oraclerules::Describe(violations).toStdString();
    }
}

// A DATE or TIMESTAMP column whose format is empty, or "auto detect" over a sample of NULLs,
// reads every text PostgreSQL writes for it through a mask: fractions, offsets (dropped where
// the column keeps no zone) and plain dates alike, never through the session's NLS format.
TEST_F(OracleWriterTest, DateColumnsWithoutAFormatReadEveryValueThroughAMask) {
    // The empty format and "auto detect" over an all-empty sample both leave the writer with no
    // learned format.
    const struct {
        TFieldType Kind;
        const char* DBType;
        const char* Format;
    } cases[] = {
        {TFieldType::ftDateTime, "DATE", ""},
        {TFieldType::ftTimeStamp, "TIMESTAMP(6)", "auto detect"},
        {TFieldType::ftTimeStampOffset, "TIMESTAMP(6) WITH TIME ZONE", "auto detect"},
        {TFieldType::ftTimeStamp, "TIMESTAMP(6)", ""},
    };
    // Fractions, positive and negative offsets, a plain date and whole seconds, as PostgreSQL
    // writes them.
    const QStringList values = {"2024-06-15 12:34:56.789012", "2024-06-15 12:34:56+02:00", "2024-06-15",
                                "2024-06-15 12:34:56", "2024-06-15 12:34:56.5-03:30"};
    // Captures the conversion function and the mask wrapped around placeholder 3 in the insert
    // statement.
    static const QRegularExpression call(R"((to_timestamp_tz|to_timestamp|to_date)\(:3,'([^']*)'\))",
                                         QRegularExpression::CaseInsensitiveOption);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.DBType) + " format '" + c.Format + "'");
        SetResult("", "", 1);
        auto dest = OracleDest(QStringLiteral("Append"));
        dest->FieldNames << QStringLiteral("AT");
        dest->SetFieldType(QStringLiteral("AT"), c.Kind);
        dest->FieldDBTypes.SetValue(QStringLiteral("AT"), QString::fromLatin1(c.DBType));
        dest->DateFormats.SetValue(QStringLiteral("AT"), QString::fromLatin1(c.Format));
        // Every sample value of AT is empty, so detection has nothing to learn from.
        dest->ReadSourceSample({{"1", "a", ""}, {"2", "b", ""}});
        TRowByRowOracleWriter writer;
        writer.SetConnection(*FConnection);
        writer.SetTableStruct(*dest);
        writer.BeforeWork();
        // The insert statement is sent during BeforeWork, so it is already among the sent
        // statements before any row is written.
        const QString sent = SentStatements().filter(QStringLiteral("insert into")).constLast();
        const QRegularExpressionMatch m = call.match(sent);
        ASSERT_TRUE(m.hasMatch()) << sent.toStdString();
        for (const QString& value : values) {
            const qsizetype mark = qsizetype(std::strlen(Log()));
            writer.StartRecord();
            writer.SetValue(0, QStringLiteral("1"));
            writer.SetValue(1, QStringLiteral("a"));
            writer.SetValue(2, value);
            writer.Write();
            const QStringList bound = LogSince(mark).filter(QStringLiteral("OCIBindByPos pos=3 "));
            ASSERT_EQ(bound.size(), 1) << LogSince(mark).join('\n').toStdString();
            // The bound text is whatever follows "value=", which is six characters long.
            const QString text = bound[0].mid(bound[0].indexOf(QStringLiteral("value=")) + 6);
            // The captured function name is put in upper case, the form CheckDateText is given
            // elsewhere.
            const QStringList violations = oraclerules::CheckDateText(m.captured(1).toUpper(), text, m.captured(2));
            EXPECT_TRUE(violations.isEmpty()) << value.toStdString() << " bound as " << text.toStdString() << ": "
                                              << oraclerules::Describe(violations).toStdString();
        }
        writer.AfterWork();
    }
}

// What Oracle would refuse or change fails its row before the server, as in a script: the time
// 24:00:00 into a day-to-second interval, more than 38 digits or a number outside NUMBER's range
// into a NUMBER column known as text.
TEST_F(OracleWriterTest, ValuesOracleWouldChangeAreRowErrors) {
    SetResult("", "", 1);
    auto dest = OracleDest(QStringLiteral("Append"));
    // AT and N become fields 2 and 3.
    dest->FieldNames << QStringLiteral("AT") << QStringLiteral("N");
    dest->SetFieldType(QStringLiteral("AT"), TFieldType::ftString);
    dest->FieldDBTypes.SetValue(QStringLiteral("AT"), QStringLiteral("INTERVAL DAY(0) TO SECOND(6)"));
    // The NUMBER type of the column, not the field kind, sets the 38-digit and range checks.
    dest->SetFieldType(QStringLiteral("N"), TFieldType::ftFMTBcd);
    dest->FieldDBTypes.SetValue(QStringLiteral("N"), QStringLiteral("NUMBER"));
    TRowByRowOracleWriter writer;
    writer.SetConnection(*FConnection);
    writer.SetTableStruct(*dest);
    writer.BeforeWork();
    const struct {
        int Column;
        const char* Value;
        const char* Error;
    } cases[] = {
        {2, "24:00:00", "The time 24:00:00 of column AT is outside what an Oracle INTERVAL DAY(0) TO SECOND column can hold"},
        {3, "123456789012345678901234567890123456789", "has more than 38 significant digits"},
        {3, "1e-131", "The value 1e-131 of column N is outside the range of an Oracle NUMBER column"},
        {3, "-2E+126", "outside the range of an Oracle NUMBER column"},
    };
    for (const auto& c : cases) {
        // Each case sets only the failing column, so the error has to come from SetValue and not
        // from Write.
        writer.StartRecord();
        try {
            writer.SetValue(c.Column, QString::fromLatin1(c.Value));
            ADD_FAILURE() << c.Value << " was bound";
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String(c.Error))) << e.what();
        }
    }
    // The edge values are accepted: 23:59:59.999999 is the last time an interval with zero days
    // holds, and 1e-130 is NUMBER's smallest positive magnitude.
    writer.StartRecord();
    writer.SetValue(0, QStringLiteral("1"));
    writer.SetValue(1, QStringLiteral("a"));
    writer.SetValue(2, QStringLiteral("23:59:59.999999"));
    writer.SetValue(3, QStringLiteral("1e-130"));
    writer.Write();
    writer.AfterWork();
}

// A destination written orders is the table ORDERS, as Oracle reads the unquoted name; the
// name as written is asked for only when the upper-case one does not exist.
TEST_F(OracleWriterTest, DestinationNamesAreLookedUpAsOracleReadsThem) {
    // No writer is involved; the dictionary queries the fixture's connection directly.
    TOracleDBDictionary dictionary;
    dictionary.Bind(FConnection.get());
    for (const char* count : {"0", "1"}) {
        // The count that every existence query answers: "0" means no spelling exists and "1" means
        // the first one asked exists.
        SetResult("COUNT(*):2:22:10:0", count, 0);
        const qsizetype before = SentStatements().size();
        // In both cases the answer is the upper-case owner and table, the names Oracle reads for
        // unquoted scott and orders.
        EXPECT_EQ(dictionary.ResolveTableName("scott", "orders"), std::make_pair(QString("SCOTT"), QString("ORDERS")));
        const QStringList asked = SentStatements().mid(before);
        ASSERT_FALSE(asked.isEmpty());
        // The first query is the upper-case one, so when it finds the table, no other spelling is
        // tried.
        EXPECT_TRUE(asked.first().startsWith("SELECT COUNT(*) FROM ALL_OBJECTS WHERE OBJECT_TYPE IN ('TABLE','VIEW')")) << asked.first().toStdString();
        // Nothing found: every spelling was asked for, the upper-case one first.
        if (QLatin1String(count) == QLatin1String("0")) {
            // Two owner spellings times two table spellings make four queries.
            EXPECT_EQ(asked.size(), 4);
        }
        const QString log = QString::fromUtf8(Log());
        // The bound value shows that ORDERS, in upper case, was asked for.
        EXPECT_TRUE(log.contains("value=ORDERS")) << log.right(2000).toStdString();
    }
}

// There is no fixture and no connection here; BeforeWork refuses on the column's BFILE type alone.
TEST(OracleWriter, TablesWithBFileColumnsAreRefused) {
    auto dest = OracleDest(QStringLiteral("Append"));
    dest->FieldDBTypes.SetValue(QStringLiteral("NAME"), QStringLiteral("BFILE"));
    TOracleWriter writer;
    writer.SetTableStruct(*dest);
    try {
        writer.BeforeWork();
        FAIL() << "no refusal";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("BFILE is not supported now."));
    }
    // After the refusal the writer's StopFlag is set.
    EXPECT_TRUE(writer.StopFlag());
}

}  // namespace
