/*
 * Reads a source statement row by row through a TDBQuery over a connection it does not own.
 * SetConnection drops any open query and builds a helper for the provider. Open runs every
 * statement but the last as a script, then opens the last one, reads its column names and counts
 * its rows. GotoIndex, HasNext and Next only move forwards, with FRecordIndex counting from 1.
 * Close clears the names, the binary flags, the query and the count.
 */
#include "engine/UUniDBReader.h"

#include "base/ULog.h"
#include "db/UDBHelper.h"
#include "db/UDBObjectFactory.h"
#include "db/USqlStatementSplitter.h"
#include "db/UUniSqlExecutor.h"
#include "dbaccess/UDBConnection.h"
#include "dbaccess/UDBQuery.h"
#include "dbaccess/UFieldKindGroups.h"
#include "platform/UException.h"

TUniDBReader::TUniDBReader() = default;

TUniDBReader::~TUniDBReader() = default;

TDBConnection& TUniDBReader::Connection() const {
    if (!FConnection) throw Exception(QStringLiteral("The reader has no connection."));
    return *FConnection;
}

// The old query belongs to the previous connection, so it goes first. A null connection also
// leaves no helper.
void TUniDBReader::SetConnection(TDBConnection* connection) {
    FQuery.reset();
    FConnection = connection;
    FHelper = connection ? TDBObjectFactory::NewDBHelper(connection->ProviderName()) : nullptr;
}

void TUniDBReader::ReadFieldNames() {
    // FBinary is rebuilt on every open so that its positions match the query's columns. Names
    // already set before opening are kept as they are.
    FBinary.clear();
    const bool fill = FFieldNames.isEmpty();
    for (const auto& field : FQuery->Fields()) {
        if (fill) FFieldNames << field.Name;
        FBinary.push_back(IsBinaryKind(field.DataType));
    }
}

void TUniDBReader::Open() {
    TLog::GetLogger().Debug(QStringLiteral("TUniDBReader.Open"));
    TLog::GetLogger().Debug(SQL);
    FQuery.reset();
    // Only an Oracle provider gets Oracle splitting. Every other provider is split by PostgreSQL
    // rules.
    const auto dialect = Connection().ProviderName().compare(QLatin1String("Oracle"), Qt::CaseInsensitive) == 0
                             ? TSqlStatementSplitter::Oracle
                             : TSqlStatementSplitter::Postgres;
    const QStringList statements = TSqlStatementSplitter::SplitTexts(SQL, dialect);
    // Earlier statements of a source script prepare the data the last one selects.
    TUniSqlExecutor script(FConnection);
    // With three statements, indexes 0 and 1 run here and statement 2 is opened below. With zero
    // or one statement, nothing runs here. A script error is logged to both loggers and rethrown,
    // so the query is never opened.
    for (qsizetype i = 0; i + 1 < statements.size(); ++i) {
        try {
            script.Execute(statements[i]);
        } catch (const Exception& e) {
            TLog::GetLogger().Debug(QStringLiteral("Script Error: ") + statements[i] + QStringLiteral("\r\n") + e.Message());
            TLog::GetLogger(QStringLiteral("cmdline"))
                .Error(QStringLiteral("Run sql error: ") + statements[i] + QStringLiteral("\r\n") + e.Message());
            throw;
        }
    }
    FQuery = std::make_unique<TDBQuery>(Connection());
    FQuery->SetFetchRows(StoredTableFetchRows());
    // When splitting yields nothing, the SQL text is opened as it stands.
    FQuery->SetSQL(statements.isEmpty() ? SQL : statements.last());
    FQuery->Open();
    ReadFieldNames();
    CalcRecordCount();
    // 1 means the cursor stands on the first row.
    FRecordIndex = 1;
}

int TUniDBReader::StoredTableFetchRows() const {
    // Reading the columns of a stored table cannot fail half-way, so the size of a round trip
    // changes no result, only their number; a query or a view may fail at any row and keeps
    // the configured size, so that the rows before the failing one are still converted.
    if (FFetchRows >= kStoredTableFetchRows || StoreType != u"Table" || !FHelper || TableName.isEmpty() ||
        Connection().ProviderName().compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) != 0)
        return FFetchRows;
    try {
        TDBQuery kind(Connection());
        kind.SetSQL(QStringLiteral("select c.relkind::text from pg_catalog.pg_class c "
                                   "where c.oid = pg_catalog.to_regclass(:name)"));
        // to_regclass gives NULL for a name that does not exist, so the lookup then returns no row
        // and the configured size stays.
        kind.ParamByName(QStringLiteral("name")).SetString(FHelper->GetQualifiedName(SchemaName, TableName));
        kind.Open();
        if (!kind.Eof() && (kind.Value(0) == u"r" || kind.Value(0) == u"p" || kind.Value(0) == u"m"))
            return kStoredTableFetchRows;
    } catch (const Exception& e) {
        TLog::GetLogger().Debug(QStringLiteral("TUniDBReader, table kind unknown: ") + e.Message());
    }
    return FFetchRows;
}

void TUniDBReader::OpenFirst(int count) {
    if (StoreType == u"Query") {
        Open();
        return;
    }
    // SQL itself is replaced by the row-limited text, so later reads of SQL carry the limit.
    SQL = FHelper->AddRowLimit(SQL, count);
    TLog::GetLogger().Debug(QStringLiteral("TUniDBReader.OpenFirst"));
    TLog::GetLogger().Debug(SQL);
    FQuery = std::make_unique<TDBQuery>(Connection());
    FQuery->SetFetchRows(FFetchRows);
    FQuery->SetSQL(SQL);
    try {
        FQuery->Open();
    } catch (const Exception& e) {
        // A sample that cannot be read leaves the preview empty; the real read reports it.
        TLog::GetLogger().Error(QStringLiteral("Sample read failed: ") + e.Message());
        // With no query, HasNext is false and the preview reads no rows.
        FQuery.reset();
        return;
    }
    ReadFieldNames();
    CalcRecordCount();
}

void TUniDBReader::CalcRecordCount() {
    // The open query is wrapped as a subquery: select x from t becomes select count(1) from
    // (select x from t) a. This runs the statement a second time. A count that returns no row
    // gives 0.
    const QString sql = QStringLiteral("select count(1) from (") + FQuery->SQL() + QStringLiteral(") a");
    try {
        TDBQuery count(Connection());
        count.SetSQL(sql);
        count.Open();
        FRecordCount = count.Eof() ? 0 : count.Value(0).toLongLong();
    } catch (const Exception& e) {
        TLog::GetLogger().Debug(QStringLiteral("count query error: ") + sql + QStringLiteral("\r\n") + e.Message());
        // Without a count the loop would convert nothing and report success.
        FRecordCount = -1;
        throw Exception(QStringLiteral("Cannot count the rows of the source: ") + e.Message());
    }
}

void TUniDBReader::Close() {
    FFieldNames.clear();
    FBinary.clear();
    FQuery.reset();
    FRecordCount = 0;
}

void TUniDBReader::GotoIndex(std::int64_t index) {
    TLog::GetLogger().Debug(QStringLiteral("TUniDBReader.GotoIndex, param index: %1, self index: %2, RecNo: %3")
                                .arg(index)
                                .arg(FRecordIndex)
                                .arg(FQuery ? FQuery->RecNo() : 0));
    // A request for row 1 while the reader stands elsewhere first checks the query, so a missing,
    // closed or exhausted query gives a named error.
    if (index == 1 && index != FRecordIndex) {
        if (!FQuery) throw Exception(QStringLiteral("Query is nil"));
        if (!FQuery->Active()) throw Exception(QStringLiteral("Query is not active"));
        if (FQuery->Eof()) throw Exception(QStringLiteral("Query is end"));
    }
    while (FRecordIndex < index && HasNext()) Next();
}

bool TUniDBReader::HasNext() const { return FQuery && FQuery->Active() && !FQuery->Eof(); }

void TUniDBReader::Next() {
    // The index moves before the cursor, so it still counts a step that Next of the query throws
    // on.
    ++FRecordIndex;
    FQuery->Next();
}

QString TUniDBReader::GetFieldName(int column) const { return FQuery->Field(column).Name; }

QString TUniDBReader::GetValue(int column) const { return FQuery->Value(column); }

bool TUniDBReader::IsNull(int column) const { return FQuery->IsNull(column); }

QByteArray TUniDBReader::GetBytes(int column) const { return FQuery->Bytes(column); }

// Columns beyond the flags read as not binary.
bool TUniDBReader::IsBinary(int column) const { return size_t(column) < FBinary.size() && FBinary[size_t(column)]; }

// This is true only when a connection was set and it reports that it is disconnected.
bool TUniDBReader::ConnectionLost() const { return FConnection && !FConnection->Connected(); }
