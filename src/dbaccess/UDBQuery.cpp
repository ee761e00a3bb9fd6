/*
 * Runs one statement on a TDBConnection through a provider statement made lazily by Statement().
 * SetSQL parses the text and rebuilds the parameters; Execute, ExecuteArray and Open each close
 * any open result first. Open fetches the first batch, and Next walks it row by row, calling
 * FetchMore to refill the same vector when a batch ends until the provider reports no more rows.
 * The connection may call ReleaseStatement or ConnectionGone; after ConnectionGone, Connection()
 * throws and the destructor skips Detach.
 */
#include "dbaccess/UDBQuery.h"

#include "dbaccess/UDBCallObserver.h"
#include "dbaccess/UDBConnection.h"
#include "dbaccess/UDBError.h"
#include "dbaccess/UDBProvider.h"
#include "dbaccess/UFieldKindGroups.h"
#include "dbaccess/UParamParser.h"
#include "platform/UException.h"

TDBQuery::TDBQuery(TDBConnection& connection)
    : FConnection(&connection), FParsed(std::make_unique<TParsedSql>()) {
    connection.Attach(this);
}

TDBQuery::~TDBQuery() {
    try {
        // Closing first lets the provider end its result before the statement object is destroyed.
        Close();
    } catch (...) {
        // A failing close must not escape a destructor; the connection cleans up on its side.
    }
    FStatement.reset();
    // Null after ConnectionGone, so no call reaches a connection that no longer exists.
    if (FConnection) FConnection->Detach(this);
}

TDBConnection& TDBQuery::Connection() const {
    if (!FConnection) throw Exception(QStringLiteral("The query's connection no longer exists"));
    return *FConnection;
}

TDBProviderStatement& TDBQuery::Statement() {
    // Made on first use, so a query whose connection has gone throws here.
    if (!FStatement) FStatement = Connection().Provider().NewStatement();
    return *FStatement;
}

void TDBQuery::ReleaseStatement() {
    // Drops the result without CloseResult, since the statement object itself is discarded.
    FActive = false;
    FBatch.clear();
    FStatement.reset();
}

void TDBQuery::ConnectionGone() {
    ReleaseStatement();
    FConnection = nullptr;
}

void TDBQuery::SetSQL(const QString& sql) {
    Close();
    Unprepare();
    // With the check off Names stays empty, so Reset below removes every parameter.
    if (FParamCheck) {
        *FParsed = TParamParser::Parse(sql);
    } else {
        *FParsed = TParsedSql();
        FParsed->Sql = sql;
    }
    FParams.Reset(FParsed->Names);
}

const QString& TDBQuery::SQL() const noexcept { return FParsed->Sql; }

// For example 0 or -5 give 50.
void TDBQuery::SetFetchRows(int rows) { FFetchRows = rows < 1 ? DefaultFetchRows : rows; }

void TDBQuery::Prepare() {
    if (Prepared()) return;
    Statement().Prepare(*FParsed, FParams);
}

void TDBQuery::Unprepare() {
    if (FStatement && FStatement->Prepared()) FStatement->Unprepare();
}

bool TDBQuery::Prepared() const { return FStatement && FStatement->Prepared(); }

qint64 TDBQuery::Execute() {
    Close();
    TDBCallObserver::Notify(TDBCallObserver::TCall::Execute, FParsed->Sql);
    FRowsAffected = Statement().Execute(*FParsed, FParams);
    return FRowsAffected;
}

std::vector<TDBError> TDBQuery::ExecuteArray(const std::vector<TDBParams>& rows) {
    Close();
    TDBCallObserver::Notify(TDBCallObserver::TCall::Execute, FParsed->Sql);
    TDBProviderStatement& statement = Statement();
    std::vector<TDBError> errors = statement.ExecuteArray(*FParsed, rows);
    FRowsAffected = statement.ArrayRowsAffected;
    return errors;
}

void TDBQuery::Open() {
    Close();
    TDBCallObserver::Notify(TDBCallObserver::TCall::Execute, FParsed->Sql);
    TDBProviderStatement& statement = Statement();
    statement.Open(*FParsed, FParams, FFetchRows);
    FActive = true;
    FExhausted = false;
    FFields = statement.Fields();
    FRecordCount = -1;
    FetchMore();
    // FRecNo is 1 only when the first fetch brought a row.
    FRecNo = FBatch.empty() ? 0 : 1;
}

void TDBQuery::FetchMore() {
    // The batch is refilled in place: the provider reuses the rows' storage.
    FRowInBatch = 0;
    if (FExhausted) {
        FBatch.clear();
        return;
    }
    TDBCallObserver::Notify(TDBCallObserver::TCall::Fetch, FParsed->Sql);
    try {
        // A successful fetch with no rows also ends the result, so Eof holds without another round
        // trip.
        if (!FStatement->Fetch(FBatch) || FBatch.empty()) {
            FExhausted = true;
            FBatch.clear();
        }
    } catch (...) {
        // Marking the result exhausted keeps Next from fetching again after the error.
        FExhausted = true;
        FBatch.clear();
        throw;
    }
}

void TDBQuery::Close() {
    if (!FActive) return;
    FActive = false;
    FBatch.clear();
    FRecNo = 0;
    if (FStatement) FStatement->CloseResult();
}

bool TDBQuery::Eof() const noexcept { return !FActive || FRowInBatch >= FBatch.size(); }

void TDBQuery::Next() {
    if (Eof()) return;
    ++FRowInBatch;
    // Example with 50 rows per batch: on row 50 (FRowInBatch 49) Next reaches 50, FetchMore
    // refills and resets the index to 0, and RecNo becomes 51 if a row came.
    if (FRowInBatch >= FBatch.size()) FetchMore();
    if (!Eof()) ++FRecNo;
}

qint64 TDBQuery::RecordCount() {
    if (!FActive) return 0;
    // Cached until the next Open, which resets it to -1.
    if (FRecordCount >= 0) return FRecordCount;
    QString sql = FParsed->Sql.trimmed();
    while (sql.endsWith(u';')) sql.chop(1);
    TDBQuery count(Connection());
    // Trailing semicolons were removed so the text can sit inside the subquery.
    count.SetSQL(QStringLiteral("select count(*) from (") + sql + QStringLiteral("\n) tarnlight_count"));
    // The count query parses the same text, so each name is found there; each parameter is copied
    // whole, value and kind included.
    for (const TDBParam& param : FParams) count.ParamByName(param.Name()) = param;
    count.Open();
    // An empty count result gives 0.
    FRecordCount = count.Eof() ? 0 : count.Value(0).toLongLong();
    return FRecordCount;
}

int TDBQuery::FieldIndex(const QString& name) const {
    for (size_t i = 0; i < FFields.size(); ++i)
        if (FFields[i].Name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

const TDBValue& TDBQuery::Current(int index) const {
    if (Eof()) throw Exception(QStringLiteral("The query has no current row"));
    const auto& row = FBatch[FRowInBatch];
    if (index < 0 || size_t(index) >= row.size())
        throw Exception(QStringLiteral("Field index out of range: ") + QString::number(index));
    return row[size_t(index)];
}

bool TDBQuery::IsNull(int index) const { return Current(index).Null; }
QString TDBQuery::Value(int index) const {
    const TDBValue& v = Current(index);
    if (v.Null || !IsBinaryKind(FFields.at(size_t(index)).DataType)) return v.Text;
    // For example bytes 0x0A 0xFF give "0AFF".
    return QString::fromLatin1(v.Bytes.toHex().toUpper());
}
QByteArray TDBQuery::Bytes(int index) const {
    const TDBValue& v = Current(index);
    // Non-binary columns give their text as UTF-8.
    return IsBinaryKind(FFields.at(size_t(index)).DataType) ? v.Bytes : v.Text.toUtf8();
}

QString TDBQuery::Value(const QString& fieldName) const {
    const int index = FieldIndex(fieldName);
    if (index < 0) throw Exception(QStringLiteral("Field not found: ") + fieldName);
    return Value(index);
}

std::vector<TDBFieldDef> TDBQuery::DescribeFields() { return Statement().Describe(*FParsed, FParams); }
