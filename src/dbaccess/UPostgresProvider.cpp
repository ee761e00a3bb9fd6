#include "dbaccess/UPostgresProvider.h"

#include "dbaccess/UDBError.h"
#include "dbaccess/UDBProvider.h"
#include "dbaccess/UFieldKindGroups.h"
#include "dbaccess/UPgTypeMap.h"

#include <libpq-fe.h>

#include <QHash>
#include <QStringDecoder>
#include <algorithm>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>

// Reading runs through server-side cursors (DECLARE ... CURSOR WITH HOLD, FETCH n) so that a
// large result streams in read-buffer steps and the connection stays free for other
// statements meanwhile. Outside an explicit transaction the first open cursor starts a
// transaction of its own (a held cursor declared outside any transaction would be copied out
// in full at once) that ends when the last cursor closes; statements run meanwhile are each
// wrapped in a savepoint so that a failing one leaves the open cursors usable. Because held
// cursors survive a commit, an explicit Commit while reading is safe; a Rollback ends cursors
// opened inside the rolled-back transaction. A cursor's next step is asked for while the caller
// works on the current one; any other use of the connection takes that step in first.

namespace {

const QString kPostgresProvider = QStringLiteral("PostgreSQL");

struct TPgConnDeleter {
    void operator()(PGconn* conn) const { PQfinish(conn); }
};
struct TPgResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using TPgConnPtr = std::unique_ptr<PGconn, TPgConnDeleter>;
using TPgResultPtr = std::unique_ptr<PGresult, TPgResultDeleter>;
struct TPgCancelDeleter {
    void operator()(PGcancel* cancel) const { PQfreeCancel(cancel); }
};
using TPgCancelPtr = std::unique_ptr<PGcancel, TPgCancelDeleter>;

constexpr Oid kByteaOid = 17;

// A cursor is read in steps of at most the fetch size and, by the width of the rows read so
// far, of about kStepBytes of the server's text: a step is held as the server's text and as
// values at once, and the next one arrives meanwhile, so wide rows (documents, images) cost
// a few steps of memory, not the fetch size's worth of them.
constexpr qint64 kStepBytes = 8 << 20;
constexpr int kFirstStepRows = 16;
constexpr Oid kBoolOid = 16;

QString ResultErrorText(const PGresult* result, PGconn* conn) {
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    if (!primary) {
        const char* text = result ? PQresultErrorMessage(result) : nullptr;
        if (!text || !*text) text = PQerrorMessage(conn);
        return QString::fromUtf8(text).trimmed();
    }
    const char* severity = PQresultErrorField(result, PG_DIAG_SEVERITY);
    QString text = QString::fromUtf8(severity ? severity : "ERROR") + QStringLiteral(":  ") + QString::fromUtf8(primary);
    if (const char* detail = PQresultErrorField(result, PG_DIAG_MESSAGE_DETAIL))
        text += QStringLiteral("\nDETAIL:  ") + QString::fromUtf8(detail);
    if (const char* hint = PQresultErrorField(result, PG_DIAG_MESSAGE_HINT))
        text += QStringLiteral("\nHINT:  ") + QString::fromUtf8(hint);
    return text;
}

// SELECT-like statements can be declared as cursors; anything else runs at once.
bool IsCursorable(const QString& sql) {
    int i = 0;
    const int n = int(sql.size());
    for (;;) {
        while (i < n && (sql[i].isSpace() || sql[i] == u'(')) ++i;
        if (i + 1 < n && sql[i] == u'-' && sql[i + 1] == u'-') {
            const int eol = int(sql.indexOf(u'\n', i));
            i = eol < 0 ? n : eol + 1;
        } else if (i + 1 < n && sql[i] == u'/' && sql[i + 1] == u'*') {
            const int end = int(sql.indexOf(QStringLiteral("*/"), i + 2));
            i = end < 0 ? n : end + 2;
        } else {
            break;
        }
    }
    int end = i;
    while (end < n && sql[end].isLetter()) ++end;
    const QString word = sql.mid(i, end - i).toLower();
    return word == QLatin1String("select") || word == QLatin1String("with") || word == QLatin1String("values") ||
           word == QLatin1String("table");
}

// Bound values of one execution in libpq's arrays. Values are never written into the SQL.
struct TPgBinds {
    QString Sql;
    std::vector<Oid> Types;
    std::vector<QByteArray> Data;
    std::vector<const char*> Values;
    std::vector<int> Lengths;
    std::vector<int> Formats;

    TPgBinds(const TParsedSql& parsed, const TDBParams& params) {
        Sql = parsed.Rewrite([](int, int nameIndex) { return QStringLiteral("$") + QString::number(nameIndex + 1); });
        const size_t count = size_t(parsed.Names.size());
        Types.assign(count, 0);
        Data.resize(count);
        Values.assign(count, nullptr);
        Lengths.assign(count, 0);
        Formats.assign(count, 0);
        for (size_t k = 0; k < count; ++k) {
            const TDBParam& param = params.ParamByName(parsed.Names[qsizetype(k)]);
            // Types stay unknown so that the server infers them from the statement, except for
            // bytes, which go in binary form.
            if (param.IsBinary()) {
                Types[k] = kByteaOid;
                Formats[k] = 1;
            } else if (param.DataType() == TFieldType::ftBoolean) {
                Types[k] = kBoolOid;
            }
            if (param.IsNull()) continue;
            Data[k] = param.IsBinary() ? param.Bytes() : param.Text().toUtf8();
            // A non-null empty value must not read as NULL.
            Values[k] = Data[k].isNull() ? "" : Data[k].constData();
            Lengths[k] = int(Data[k].size());
        }
    }
    int Count() const { return int(Values.size()); }
};

class TPgConnection;

class TPgStatement final : public TDBProviderStatement {
public:
    explicit TPgStatement(TPgConnection& connection) : FConnection(connection) {}
    ~TPgStatement() override;

    void Prepare(const TParsedSql& sql, const TDBParams& params) override;
    void Unprepare() override;
    bool Prepared() const override { return !FPreparedName.isEmpty(); }
    qint64 Execute(const TParsedSql& sql, const TDBParams& params) override;
    void Open(const TParsedSql& sql, const TDBParams& params, int fetchRows) override;
    bool Fetch(std::vector<TDBRow>& rows) override;
    void CloseResult() override;
    const std::vector<TDBFieldDef>& Fields() const override { return FFields; }
    std::vector<TDBFieldDef> Describe(const TParsedSql& sql, const TDBParams& params) override;

    // Takes in the batch asked for ahead; the connection calls it before any other use.
    void ReceiveNextBatch();

private:
    void TakeFields(const PGresult* result);
    void FillRows(const PGresult* result, std::vector<TDBRow>& rows) const;
    QByteArray FetchSql(int rows) const;
    // Sizes the next step: as many rows as fit in kStepBytes at the width of the rows just
    // read, at least one and never more than the fetch size.
    void AdaptStep(const PGresult* result);
    // Asks the server for the next batch without waiting, so that it is read while the
    // caller converts this one.
    void RequestNextBatch();
    void DropNextBatch();

    TPgConnection& FConnection;
    QByteArray FPreparedName;
    QString FPreparedSql;
    QByteArray FCursorName;
    std::vector<TDBFieldDef> FFields;
    std::vector<Oid> FFieldOids;
    int FFetchRows = 50;
    // Rows of the next FETCH, and of the one on its way.
    int FStepRows = 50;
    int FAskedRows = 0;
    bool FCursorOpen = false;
    bool FDone = true;
    TPgResultPtr FPending;  // first batch, or the whole result of a statement run at once
    // The batch asked for ahead: on its way, then its rows or the error it met.
    bool FNextRequested = false;
    TPgResultPtr FNext;
    std::exception_ptr FNextError;
};

class TPgConnection final : public TDBProviderConnection {
public:
    QString ProviderName() const override { return kPostgresProvider; }

    void Open(const TDBConnectionParams& params) override {
        Close();
        std::vector<QByteArray> keys, values;
        auto add = [&](const char* key, const QString& value) {
            if (value.isEmpty()) return;
            keys.emplace_back(key);
            values.push_back(value.toUtf8());
        };
        add("host", params.Server);
        if (params.Port > 0) add("port", QString::number(params.Port));
        add("dbname", params.Database);
        add("user", params.UserName);
        add("password", params.Password);
        if (params.ConnectTimeoutSeconds > 0) add("connect_timeout", QString::number(params.ConnectTimeoutSeconds));
        add("client_encoding", QStringLiteral("UTF8"));
        add("application_name", QStringLiteral("Tarnlight"));
        std::vector<const char*> k, v;
        for (size_t i = 0; i < keys.size(); ++i) {
            k.push_back(keys[i].constData());
            v.push_back(values[i].constData());
        }
        k.push_back(nullptr);
        v.push_back(nullptr);
        TPgConnPtr conn(PQconnectdbParams(k.data(), v.data(), 0));
        if (!conn) throw TDBError(kPostgresProvider, TDBError::TAction::Connect, {}, QStringLiteral("out of memory"));
        if (PQstatus(conn.get()) != CONNECTION_OK)
            throw TDBError(kPostgresProvider, TDBError::TAction::Connect, {}, QString::fromUtf8(PQerrorMessage(conn.get())));
        PQsetNoticeProcessor(conn.get(), [](void*, const char*) {}, nullptr);
        {
            std::lock_guard lock(FCancelLock);
            FCancel.reset(PQgetCancel(conn.get()));
        }
        FConn = std::move(conn);
        FUseUnicode = params.SpecificOptions.BoolValue(QStringLiteral("UseUnicode"));
        // Fixed text forms: ISO dates (our time-stamp texts build on them), floats that read
        // back exactly, and money in the C locale, whose signs the reader can take off.
        // standard_conforming_strings on whatever the database, the role or PGOPTIONS say: with
        // it off a backslash in a '...' literal is an escape, and a value could end its literal.
        Exec(QStringLiteral("SET DateStyle = 'ISO, YMD'; SET IntervalStyle = 'postgres'; SET extra_float_digits = 3; "
                            "SET lc_monetary = 'C'; SET standard_conforming_strings = on"),
             TDBError::TAction::Connect);
        const char* conforming = PQparameterStatus(FConn.get(), "standard_conforming_strings");
        if (!conforming || std::strcmp(conforming, "on") != 0) {
            Close();
            throw TDBError(kPostgresProvider, TDBError::TAction::Connect, {},
                           QStringLiteral("The server did not take standard_conforming_strings = on"));
        }
    }

    void Close() override {
        if (FReading) std::exchange(FReading, nullptr)->ReceiveNextBatch();
        FCopy.reset();  // ending the session ends the COPY, and nothing of it is stored
        {
            std::lock_guard lock(FCancelLock);
            FCancel.reset();
        }
        FConn.reset();
        FUserTxn = FLayerTxn = false;
        FOpenCursors = 0;
        FTypeCache.clear();
    }

    bool Connected() const override { return FConn && PQstatus(FConn.get()) == CONNECTION_OK; }

    QString ServerVersion() override {
        TPgResultPtr r = Guarded([&] { return Exec(QStringLiteral("select version()"), TDBError::TAction::Execute); });
        return QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
    }

    void StartTransaction() override {
        if (FUserTxn) return;
        // An open reading transaction of the layer becomes the caller's transaction.
        if (!FLayerTxn) Exec(QStringLiteral("BEGIN"), TDBError::TAction::Execute);
        FLayerTxn = false;
        FUserTxn = true;
    }

    void Commit() override { EndUserTransaction(QStringLiteral("COMMIT")); }
    void Rollback() override { EndUserTransaction(QStringLiteral("ROLLBACK")); }
    bool InTransaction() const override { return FUserTxn; }

    std::unique_ptr<TDBProviderStatement> NewStatement() override { return std::make_unique<TPgStatement>(*this); }

    bool CanCopyIn() const override { return true; }

    qint64 CopyIn(const QString& sql, const QByteArray& data) override {
        TPgResultPtr done;
        if (FCopy && FCopy->Sql == sql && !FCopy->Broken)
            done = FinishStartedCopy(data);
        else
            done = Guarded([&] { return RunCopyIn(sql, data); });
        const char* tuples = PQcmdTuples(done.get());
        return tuples && *tuples ? QByteArray(tuples).toLongLong() : 0;
    }

    void StartCopyIn(const QString& sql) override {
        PGconn* conn = Conn();  // settles what else is under way
        // Inside the layer's reading transaction a COPY needs its savepoint first: it runs whole.
        if (FLayerTxn) return;
        if (PQsendQuery(conn, sql.toUtf8().constData()) != 1) return;
        FCopy.emplace();
        FCopy->Sql = sql;
    }

    void FeedCopyIn(const QByteArray& data) override {
        if (!FCopy || FCopy->Broken) return;
        PGconn* conn = FConn.get();
        if (!FCopy->Ready) {
            // Not waited for: the rows go once the server has answered the statement.
            if (PQconsumeInput(conn) != 1 || PQisBusy(conn)) return;
            if (!TakeCopyStart()) return;
        }
        // Sent now rather than when libpq's buffer fills, so the server works on these rows
        // while the next ones are made.
        if (PutStartedCopyData(data) && PQflush(conn) < 0) FCopy->Broken = true;
    }

    void CancelCopyIn() override { AbandonStartedCopy(); }

    // PQcancel sends the request over a connection of its own, so it may run while another
    // thread waits on this one; the cancel object lives as long as the session.
    void Cancel() override {
        std::lock_guard lock(FCancelLock);
        if (!FCancel) return;
        char error[256] = {};
        PQcancel(FCancel.get(), error, int(sizeof error));
    }

    // Session settings, so they hold for every statement until set again; in milliseconds.
    void SetWaitLimits(int statementSeconds, int lockSeconds) override {
        const QString sql = QStringLiteral("SET statement_timeout = %1; SET lock_timeout = %2")
                                .arg(qint64(statementSeconds) * 1000)
                                .arg(qint64(lockSeconds) * 1000);
        Guarded([&] { return Exec(sql, TDBError::TAction::Execute); });
    }

    // --- for statements ---

    // Every use of the connection goes through here, so a batch asked for ahead is taken in
    // before anything else is sent.
    PGconn* Conn() {
        if (FReading) std::exchange(FReading, nullptr)->ReceiveNextBatch();
        if (FCopy) AbandonStartedCopy();
        return FConn.get();
    }
    PGconn* ConnForNextBatch() const { return FConn.get(); }
    void SetReading(TPgStatement* statement) { FReading = statement; }
    bool IsReading(const TPgStatement* statement) const { return FReading == statement; }
    bool InLayerTransaction() const { return FLayerTxn; }
    bool UseUnicode() const { return FUseUnicode; }
    QByteArray NextName(const char* prefix) { return QByteArray(prefix) + QByteArray::number(++FSequence); }

    TPgResultPtr Check(PGresult* raw, TDBError::TAction action, const QString& sql) {
        TPgResultPtr result(raw);
        const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY) return result;
        const char* state = result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
        TDBError error(kPostgresProvider, action, QString::fromLatin1(state ? state : ""), ResultErrorText(result.get(), Conn()), sql);
        if (const char* position = result ? PQresultErrorField(result.get(), PG_DIAG_STATEMENT_POSITION) : nullptr)
            error.SetPosition(QByteArray(position).toInt());
        throw error;
    }

    TPgResultPtr Exec(const QString& sql, TDBError::TAction action) {
        return Check(PQexec(Conn(), sql.toUtf8().constData()), action, sql);
    }

    // Runs work so that, inside the layer's reading transaction, a failure is undone to the
    // state before it instead of aborting the transaction with its open cursors.
    template <class F>
    auto Guarded(F&& work) -> decltype(work()) {
        if (!FLayerTxn) return work();
        Exec(QStringLiteral("SAVEPOINT tarnlight_statement"), TDBError::TAction::Execute);
        try {
            auto result = work();
            Exec(QStringLiteral("RELEASE SAVEPOINT tarnlight_statement"), TDBError::TAction::Execute);
            return result;
        } catch (...) {
            PQclear(PQexec(Conn(), "ROLLBACK TO SAVEPOINT tarnlight_statement"));
            PQclear(PQexec(Conn(), "RELEASE SAVEPOINT tarnlight_statement"));
            throw;
        }
    }

    void CursorOpening() {
        if (!FUserTxn && !FLayerTxn && PQtransactionStatus(Conn()) == PQTRANS_IDLE) {
            Exec(QStringLiteral("BEGIN"), TDBError::TAction::Execute);
            FLayerTxn = true;
        }
        ++FOpenCursors;
    }

    void CursorClosed() {
        if (FOpenCursors > 0) --FOpenCursors;
        if (FOpenCursors == 0 && FLayerTxn && Connected()) {
            FLayerTxn = false;
            const bool failed = PQtransactionStatus(Conn()) == PQTRANS_INERROR;
            Exec(failed ? QStringLiteral("ROLLBACK") : QStringLiteral("COMMIT"), TDBError::TAction::Commit);
        }
    }

    // Type names of OIDs outside the built-in table, looked up once per connection. Domains
    // read as their base type.
    TDBFieldDef FieldDef(Oid oid, int typmod) {
        if (TPgTypeMap::Find(oid)) return TPgTypeMap::FieldDef(oid, typmod, FUseUnicode);
        auto cached = FTypeCache.constFind(oid);
        if (cached == FTypeCache.constEnd()) {
            TLookup lookup{QStringLiteral("unknown"), 0, -1};
            try {
                const QByteArray text = QByteArray::number(oid);
                const char* values[] = {text.constData()};
                const QString sql = QStringLiteral(
                    "select t.typname, case when t.typtype = 'd' then t.typbasetype else 0 end, "
                    "case when t.typtype = 'd' then t.typtypmod else -1 end from pg_type t where t.oid = $1::oid");
                TPgResultPtr r = Guarded([&] {
                    return Check(PQexecParams(Conn(), sql.toUtf8().constData(), 1, nullptr, values, nullptr, nullptr, 0),
                                 TDBError::TAction::Execute, sql);
                });
                if (PQntuples(r.get()) == 1)
                    lookup = {QString::fromUtf8(PQgetvalue(r.get(), 0, 0)), Oid(QByteArray(PQgetvalue(r.get(), 0, 1)).toUInt()),
                              QByteArray(PQgetvalue(r.get(), 0, 2)).toInt()};
            } catch (const TDBError&) {
                // The name is a nicety; the value still reads as text.
            }
            cached = FTypeCache.insert(oid, lookup);
        }
        TDBFieldDef def;
        if (cached->BaseOid != 0 && TPgTypeMap::Find(cached->BaseOid))
            def = TPgTypeMap::FieldDef(cached->BaseOid, cached->BaseTypmod, FUseUnicode);
        else
            def = TPgTypeMap::FieldDef(oid, typmod, FUseUnicode);
        def.DBTypeName = cached->Name;
        return def;
    }

    Oid ValueOid(Oid oid) const {
        auto cached = FTypeCache.constFind(oid);
        return cached != FTypeCache.constEnd() && cached->BaseOid != 0 ? cached->BaseOid : oid;
    }

private:
    struct TLookup {
        QString Name;
        Oid BaseOid;
        int BaseTypmod;
    };

    // A COPY sent ahead of its rows: whether the server has taken it, how much of the rows
    // went, and whether it fell through (the whole COPY then runs again at the end).
    struct TStartedCopy {
        QString Sql;
        bool Ready = false;
        bool Broken = false;
        qsizetype Sent = 0;
    };

    // Takes in what is left of the last command so the connection is ready for the next; a
    // COPY still waiting for its rows is left alone (its results would repeat forever).
    static void DrainResults(PGconn* conn) {
        while (PGresult* extra = PQgetResult(conn)) {
            const ExecStatusType status = PQresultStatus(extra);
            PQclear(extra);
            if (status == PGRES_COPY_IN || status == PGRES_COPY_OUT || status == PGRES_COPY_BOTH) break;
        }
    }

    // The server's answer to the started COPY; false when it refused it.
    bool TakeCopyStart() {
        PGconn* conn = FConn.get();
        TPgResultPtr start(PQgetResult(conn));
        if (start && PQresultStatus(start.get()) == PGRES_COPY_IN) {
            FCopy->Ready = true;
            return true;
        }
        // Refused: the COPY run at the end reports why.
        DrainResults(conn);
        FCopy->Broken = true;
        return false;
    }

    bool PutStartedCopyData(const QByteArray& data) {
        PGconn* conn = FConn.get();
        constexpr qsizetype kPiece = 1 << 20;
        while (FCopy->Sent < data.size()) {
            const int length = int(std::min(kPiece, data.size() - FCopy->Sent));
            if (PQputCopyData(conn, data.constData() + FCopy->Sent, length) != 1) {
                FCopy->Broken = true;
                return false;
            }
            FCopy->Sent += length;
        }
        return true;
    }

    void AbandonStartedCopy() {
        if (!FCopy) return;
        PGconn* conn = FConn.get();
        const bool ready = FCopy->Ready || (!FCopy->Broken && TakeCopyStart());
        // Ended with a failure text, the server stores none of what it received.
        if (ready) PQputCopyEnd(conn, "abandoned");
        DrainResults(conn);
        FCopy.reset();
    }

    TPgResultPtr FinishStartedCopy(const QByteArray& data) {
        const QString sql = FCopy->Sql;
        PGconn* conn = FConn.get();
        if (!FCopy->Ready && !TakeCopyStart()) {
            FCopy.reset();
            return RunCopyIn(sql, data);
        }
        if (!PutStartedCopyData(data)) {
            // The rows could not all be sent: nothing is stored, and the COPY runs whole.
            AbandonStartedCopy();
            return RunCopyIn(sql, data);
        }
        FCopy.reset();
        if (PQputCopyEnd(conn, nullptr) != 1)
            throw TDBError(kPostgresProvider, TDBError::TAction::Execute, {}, QString::fromUtf8(PQerrorMessage(conn)).trimmed(), sql);
        TPgResultPtr result(PQgetResult(conn));
        while (PGresult* extra = PQgetResult(conn)) PQclear(extra);
        return Check(result.release(), TDBError::TAction::Execute, sql);
    }

    TPgResultPtr RunCopyIn(const QString& sql, const QByteArray& data) {
        TPgResultPtr start(PQexec(Conn(), sql.toUtf8().constData()));
        if (!start || PQresultStatus(start.get()) != PGRES_COPY_IN)
            return Check(start.release(), TDBError::TAction::Execute, sql);
        start.reset();
        // In pieces: a single call takes at most an int's worth of bytes.
        constexpr qsizetype kPiece = 1 << 20;
        QByteArray failure;
        for (qsizetype at = 0; at < data.size() && failure.isEmpty(); at += kPiece) {
            const int length = int(std::min(kPiece, data.size() - at));
            if (PQputCopyData(Conn(), data.constData() + at, length) != 1) failure = PQerrorMessage(Conn());
        }
        // Ending with a failure text makes the server discard what it received.
        if (PQputCopyEnd(Conn(), failure.isEmpty() ? nullptr : failure.constData()) != 1)
            throw TDBError(kPostgresProvider, TDBError::TAction::Execute, {}, QString::fromUtf8(PQerrorMessage(Conn())).trimmed(), sql);
        TPgResultPtr result(PQgetResult(Conn()));
        // The connection is ready for the next statement only once every result was taken.
        while (PGresult* extra = PQgetResult(Conn())) PQclear(extra);
        return Check(result.release(), TDBError::TAction::Execute, sql);
    }

    void EndUserTransaction(const QString& command) {
        if (!FUserTxn && !FLayerTxn) return;  // nothing to end, as with autocommit
        if (FLayerTxn && !FUserTxn) return;   // the layer's own reading transaction stays
        FUserTxn = false;
        Exec(command, TDBError::TAction::Commit);
    }

    TPgConnPtr FConn;
    std::mutex FCancelLock;
    TPgCancelPtr FCancel;
    TPgStatement* FReading = nullptr;  // its next batch is on its way
    std::optional<TStartedCopy> FCopy;
    bool FUseUnicode = false;
    bool FUserTxn = false;
    bool FLayerTxn = false;
    int FOpenCursors = 0;
    quint64 FSequence = 0;
    QHash<Oid, TLookup> FTypeCache;
};

TPgStatement::~TPgStatement() {
    try {
        CloseResult();
        Unprepare();
    } catch (...) {
    }
}

void TPgStatement::Prepare(const TParsedSql& sql, const TDBParams& params) {
    Unprepare();
    TPgBinds binds(sql, params);
    const QByteArray name = FConnection.NextName("tarnlight_stmt_");
    FConnection.Guarded([&] {
        return FConnection.Check(PQprepare(FConnection.Conn(), name.constData(), binds.Sql.toUtf8().constData(),
                                           binds.Count(), binds.Types.data()),
                                 TDBError::TAction::Prepare, sql.Sql);
    });
    FPreparedName = name;
    FPreparedSql = sql.Sql;
}

void TPgStatement::Unprepare() {
    if (FPreparedName.isEmpty()) return;
    const QByteArray name = FPreparedName;
    FPreparedName.clear();
    if (FConnection.Connected())
        FConnection.Guarded([&] { return FConnection.Exec(QStringLiteral("DEALLOCATE ") + QString::fromLatin1(name), TDBError::TAction::Execute); });
}

qint64 TPgStatement::Execute(const TParsedSql& sql, const TDBParams& params) {
    CloseResult();
    TPgBinds binds(sql, params);
    TPgResultPtr result = FConnection.Guarded([&] {
        PGresult* raw = !FPreparedName.isEmpty() && FPreparedSql == sql.Sql
                            ? PQexecPrepared(FConnection.Conn(), FPreparedName.constData(), binds.Count(), binds.Values.data(),
                                             binds.Lengths.data(), binds.Formats.data(), 0)
                            : PQexecParams(FConnection.Conn(), binds.Sql.toUtf8().constData(), binds.Count(), binds.Types.data(),
                                           binds.Values.data(), binds.Lengths.data(), binds.Formats.data(), 0);
        return FConnection.Check(raw, TDBError::TAction::Execute, sql.Sql);
    });
    const char* tuples = PQcmdTuples(result.get());
    return tuples && *tuples ? QByteArray(tuples).toLongLong() : 0;
}

void TPgStatement::Open(const TParsedSql& sql, const TDBParams& params, int fetchRows) {
    CloseResult();
    FFetchRows = std::max(fetchRows, 1);
    // The width of the rows is unknown until some were read: a first short step measures it.
    FStepRows = std::min(FFetchRows, kFirstStepRows);
    FDone = false;
    TPgBinds binds(sql, params);
    if (!IsCursorable(sql.Sql)) {
        FPending = FConnection.Guarded([&] {
            return FConnection.Check(PQexecParams(FConnection.Conn(), binds.Sql.toUtf8().constData(), binds.Count(),
                                                  binds.Types.data(), binds.Values.data(), binds.Lengths.data(),
                                                  binds.Formats.data(), 0),
                                     TDBError::TAction::Execute, sql.Sql);
        });
        TakeFields(FPending.get());
        return;
    }
    const QByteArray cursor = FConnection.NextName("tarnlight_cursor_");
    FConnection.CursorOpening();
    try {
        const QByteArray prefix = "DECLARE " + cursor + " NO SCROLL CURSOR WITH HOLD FOR ";
        const QByteArray declare = prefix + binds.Sql.toUtf8();
        try {
            FConnection.Guarded([&] {
                return FConnection.Check(PQexecParams(FConnection.Conn(), declare.constData(), binds.Count(), binds.Types.data(),
                                                      binds.Values.data(), binds.Lengths.data(), binds.Formats.data(), 0),
                                         TDBError::TAction::Execute, sql.Sql);
            });
        } catch (TDBError& e) {
            // The server counts from the start of the DECLARE; the caller knows only its own text.
            const int position = e.Position() - int(prefix.size());
            e.SetPosition(position > 0 ? position : 0);
            throw;
        }
        FCursorName = cursor;
        FCursorOpen = true;
        FAskedRows = FStepRows;
        const QByteArray fetch = FetchSql(FAskedRows);
        FPending = FConnection.Guarded([&] {
            return FConnection.Check(PQexec(FConnection.Conn(), fetch.constData()), TDBError::TAction::Fetch, sql.Sql);
        });
    } catch (...) {
        CloseResult();
        if (!FCursorOpen) FConnection.CursorClosed();
        throw;
    }
    TakeFields(FPending.get());
}

void TPgStatement::TakeFields(const PGresult* result) {
    FFields.clear();
    FFieldOids.clear();
    const int count = PQnfields(result);
    for (int i = 0; i < count; ++i) {
        const Oid oid = PQftype(result, i);
        TDBFieldDef def = FConnection.FieldDef(oid, PQfmod(result, i));
        def.Name = QString::fromUtf8(PQfname(result, i));
        FFields.push_back(def);
        FFieldOids.push_back(FConnection.ValueOid(oid));
    }
}

namespace {
// The text of a value written over what the cell held before: a million rows of a dozen
// columns are a dozen million strings, and a cell's buffer that no one else holds any more is
// simply overwritten instead of freed and allocated again. Bad UTF-8 reads as fromUtf8 reads it.
void AssignUtf8(QString& target, const char* raw, qsizetype length) {
    // A UTF-8 text never has more UTF-16 units than bytes.
    target.resize(length);
    char16_t* out = reinterpret_cast<char16_t*>(target.data());
    // Most values are short and plain ASCII (numbers, dates, codes), for which the general
    // decoder's set-up costs more than the copy.
    qsizetype i = 0;
    while (i < length && static_cast<unsigned char>(raw[i]) < 0x80) {
        out[i] = char16_t(static_cast<unsigned char>(raw[i]));
        ++i;
    }
    if (i == length) return;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QChar* end = decoder.appendToBuffer(reinterpret_cast<QChar*>(out + i), QByteArrayView(raw + i, length - i));
    target.truncate(end - target.constData());
}
}  // namespace

void TPgStatement::FillRows(const PGresult* result, std::vector<TDBRow>& rows) const {
    const int count = PQntuples(result);
    const size_t columns = FFields.size();
    rows.resize(size_t(count));
    for (int r = 0; r < count; ++r) {
        TDBRow& row = rows[size_t(r)];
        row.resize(columns);
        for (int c = 0; c < int(columns); ++c) {
            TDBValue& value = row[size_t(c)];
            value.Bytes = QByteArray();
            if (PQgetisnull(result, r, c)) {
                value.Null = true;
                value.Text = QString();
                continue;
            }
            value.Null = false;
            const char* raw = PQgetvalue(result, r, c);
            switch (FFieldOids[size_t(c)]) {
                case kByteaOid: {
                    size_t length = 0;
                    unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(raw), &length);
                    if (!bytes) throw TDBError(kPostgresProvider, TDBError::TAction::Fetch, {}, QStringLiteral("out of memory"));
                    value.Bytes = QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(length));
                    PQfreemem(bytes);
                    // One form per value: the hexadecimal text is made only when asked for.
                    value.Text = QString();
                    break;
                }
                case kBoolOid:
                    // The program's boolean texts; the server's "t"/"f" would read as false.
                    value.Text = raw[0] == 't' ? QStringLiteral("True") : QStringLiteral("False");
                    break;
                case 790:  // money
                    value.Text = TPgTypeMap::MoneyAsNumber(raw, PQgetlength(result, r, c));
                    break;
                case 1083:  // time
                case 1114:  // timestamp
                case 1184:  // timestamptz
                case 1266:  // timetz
                    value.Text = TPgTypeMap::NormalizeTimeText(raw, PQgetlength(result, r, c));
                    break;
                default:
                    AssignUtf8(value.Text, raw, PQgetlength(result, r, c));
                    break;
            }
        }
    }
}

QByteArray TPgStatement::FetchSql(int rows) const {
    return "FETCH FORWARD " + QByteArray::number(rows) + " FROM " + FCursorName;
}

void TPgStatement::AdaptStep(const PGresult* result) {
    const int rows = PQntuples(result);
    if (rows <= 0) return;
    const int columns = PQnfields(result);
    qint64 bytes = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) bytes += PQgetlength(result, r, c);
    // Each cell also costs its bookkeeping, so that many empty columns still count.
    const qint64 perRow = std::max<qint64>(bytes / rows + qint64(columns) * 16, 1);
    const qint64 fit = std::max<qint64>(kStepBytes / perRow, 1);
    FStepRows = int(std::min<qint64>(fit, FFetchRows));
}

bool TPgStatement::Fetch(std::vector<TDBRow>& rows) {
    if (FDone) {
        rows.clear();
        return false;
    }
    if (FPending) {
        TPgResultPtr pending = std::move(FPending);
        // A statement run at once holds its whole result; only a cursor's steps are sized.
        if (FCursorOpen) {
            if (PQntuples(pending.get()) < FAskedRows) FDone = true;
            AdaptStep(pending.get());
        }
        if (!FCursorOpen) FDone = true;
        // The next step is asked for before these rows are made into values, so that the
        // server works meanwhile; its size follows the rows just measured.
        if (!FDone) RequestNextBatch();
        FillRows(pending.get(), rows);
        return !rows.empty();
    }
    if (!FCursorOpen) {
        FDone = true;
        rows.clear();
        return false;
    }
    TPgResultPtr result;
    int asked = FStepRows;
    if (FNextRequested) {
        asked = FAskedRows;
        if (FConnection.IsReading(this)) {
            FConnection.SetReading(nullptr);
            ReceiveNextBatch();
        }
        FNextRequested = false;
        // A batch that failed fails here, where waiting for it would have failed.
        if (FNextError) std::rethrow_exception(std::exchange(FNextError, nullptr));
        result = std::move(FNext);
    } else {
        const QByteArray fetch = FetchSql(asked);
        result = FConnection.Guarded([&] {
            return FConnection.Check(PQexec(FConnection.Conn(), fetch.constData()), TDBError::TAction::Fetch,
                                     QString::fromLatin1(fetch));
        });
    }
    if (PQntuples(result.get()) < asked) FDone = true;
    AdaptStep(result.get());
    if (!FDone) RequestNextBatch();
    // The raw result goes as soon as its rows are values: only one step is held twice.
    FillRows(result.get(), rows);
    result.reset();
    return !rows.empty();
}

void TPgStatement::RequestNextBatch() {
    if (!FCursorOpen || FNextRequested) return;
    PGconn* conn = FConnection.Conn();  // takes in another statement's batch first
    // Inside the layer's reading transaction the fetch is guarded by a savepoint as every
    // statement is; sent as one text, it costs one round trip instead of three.
    QByteArray sql = FetchSql(FStepRows);
    if (FConnection.InLayerTransaction())
        sql = "SAVEPOINT tarnlight_statement; " + sql + "; RELEASE SAVEPOINT tarnlight_statement";
    // When it cannot be sent, the next Fetch asks and waits as usual.
    if (PQsendQuery(conn, sql.constData()) != 1) return;
    FAskedRows = FStepRows;
    FNextRequested = true;
    FConnection.SetReading(this);
}

void TPgStatement::ReceiveNextBatch() {
    PGconn* conn = FConnection.ConnForNextBatch();
    const QString fetch = QString::fromLatin1(FetchSql(FAskedRows));
    TPgResultPtr rows;
    TPgResultPtr failed;
    while (PGresult* raw = PQgetResult(conn)) {
        TPgResultPtr result(raw);
        const ExecStatusType status = PQresultStatus(raw);
        if (status == PGRES_TUPLES_OK)
            rows = std::move(result);
        else if (status != PGRES_COMMAND_OK && !failed)
            failed = std::move(result);
    }
    if (!failed && !rows) failed.reset(PQmakeEmptyPGresult(conn, PGRES_FATAL_ERROR));
    if (failed) {
        try {
            FConnection.Check(failed.release(), TDBError::TAction::Fetch, fetch);
        } catch (...) {
            FNextError = std::current_exception();
        }
        if (FConnection.InLayerTransaction()) {
            PQclear(PQexec(conn, "ROLLBACK TO SAVEPOINT tarnlight_statement"));
            PQclear(PQexec(conn, "RELEASE SAVEPOINT tarnlight_statement"));
        }
        return;
    }
    FNext = std::move(rows);
}

void TPgStatement::DropNextBatch() {
    if (FConnection.IsReading(this)) {
        FConnection.SetReading(nullptr);
        ReceiveNextBatch();
    }
    FNextRequested = false;
    FNext.reset();
    FNextError = nullptr;
}

void TPgStatement::CloseResult() {
    DropNextBatch();
    FPending.reset();
    FDone = true;
    if (!FCursorOpen) return;
    FCursorOpen = false;
    const QByteArray name = FCursorName;
    FCursorName.clear();
    if (!FConnection.Connected()) return;
    try {
        FConnection.Guarded([&] { return FConnection.Exec(QStringLiteral("CLOSE ") + QString::fromLatin1(name), TDBError::TAction::Execute); });
    } catch (const TDBError&) {
        // The cursor is gone already (for example after a rollback).
    }
    FConnection.CursorClosed();
}

std::vector<TDBFieldDef> TPgStatement::Describe(const TParsedSql& sql, const TDBParams& params) {
    TPgBinds binds(sql, params);
    FConnection.Guarded([&] {
        return FConnection.Check(PQprepare(FConnection.Conn(), "", binds.Sql.toUtf8().constData(), binds.Count(), binds.Types.data()),
                                 TDBError::TAction::Prepare, sql.Sql);
    });
    TPgResultPtr described = FConnection.Check(PQdescribePrepared(FConnection.Conn(), ""), TDBError::TAction::Prepare, sql.Sql);
    std::vector<TDBFieldDef> fields;
    for (int i = 0; i < PQnfields(described.get()); ++i) {
        TDBFieldDef def = FConnection.FieldDef(PQftype(described.get(), i), PQfmod(described.get(), i));
        def.Name = QString::fromUtf8(PQfname(described.get(), i));
        fields.push_back(def);
    }
    return fields;
}

}  // namespace

std::unique_ptr<TDBProviderConnection> NewPostgresProviderConnection() { return std::make_unique<TPgConnection>(); }
