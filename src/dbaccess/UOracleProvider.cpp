#include "dbaccess/UOracleProvider.h"

#include "dbaccess/UDBError.h"
#include "dbaccess/UDBProvider.h"
#include "dbaccess/UFieldKindGroups.h"
#include "dbaccess/UOciApi.h"
#include "dbaccess/UOracleTypeMap.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <mutex>

// Values are defined as text (SQLT_CHR) so that Oracle converts them with the session formats
// set after logon: numbers with "." as decimal point, dates as "YYYY-MM-DD HH24:MI:SS", time
// stamps as "YYYY-MM-DD HH24:MI:SS.FF9" (nine fraction digits, Oracle's resolution) with
// "+HH:MM" for time zones. Binary floats are fetched as machine numbers and printed in their
// shortest exact form; RAW as bytes; CLOB and BLOB through LOB locators read in one piece.
// CLOB and BLOB parameters are bound as LONG / LONG RAW (SQLT_LNG / SQLT_LBI), which Oracle
// accepts for LOB columns up to 2 GB without temporary LOBs.

using namespace oci;

namespace {

const QString kOracleProvider = QStringLiteral("Oracle");

// An OCI handle of one kind, freed with OCIHandleFree.
template <class T, ub4 Type>
class TOciHandle {
public:
    TOciHandle() = default;
    TOciHandle(const TOciApi* api, T* handle) : FApi(api), FHandle(handle) {}
    ~TOciHandle() { Reset(); }
    TOciHandle(TOciHandle&& other) noexcept : FApi(other.FApi), FHandle(std::exchange(other.FHandle, nullptr)) {}
    TOciHandle& operator=(TOciHandle&& other) noexcept {
        if (this != &other) {
            Reset();
            FApi = other.FApi;
            FHandle = std::exchange(other.FHandle, nullptr);
        }
        return *this;
    }
    T* Get() const noexcept { return FHandle; }
    void Reset() {
        if (FHandle) FApi->OCIHandleFree(FHandle, Type);
        FHandle = nullptr;
    }

private:
    const TOciApi* FApi = nullptr;
    T* FHandle = nullptr;
};

// A LOB locator, freed with OCIDescriptorFree.
class TOciLob {
public:
    TOciLob(const TOciApi* api, OCILobLocator* locator) : FApi(api), FLocator(locator) {}
    ~TOciLob() {
        if (FLocator) FApi->OCIDescriptorFree(FLocator, OCI_DTYPE_LOB);
    }
    TOciLob(TOciLob&& other) noexcept : FApi(other.FApi), FLocator(std::exchange(other.FLocator, nullptr)) {}
    TOciLob& operator=(TOciLob&&) = delete;
    OCILobLocator* Get() const noexcept { return FLocator; }

private:
    const TOciApi* FApi;
    OCILobLocator* FLocator;
};

// Errors after which the session is gone for good: the server process or the network ended
// it, or the server logged it off. Every later call on the connection would fail as well, so
// the connection reports itself closed from the first of them on. Ordinary errors (a row
// refused, a statement that does not parse) leave the session as it was.
bool EndsTheSession(const QString& nativeCode) {
    static const QStringList codes = {
        QStringLiteral("ORA-00028"),  // your session has been killed
        QStringLiteral("ORA-01012"),  // not logged on (the instance ended and forced the disconnection)
        QStringLiteral("ORA-01092"),  // ORACLE instance terminated. Disconnection forced
        QStringLiteral("ORA-02396"),  // exceeded maximum idle time, please connect again
        QStringLiteral("ORA-03113"),  // end-of-file on communication channel
        QStringLiteral("ORA-03114"),  // not connected to ORACLE
        QStringLiteral("ORA-03135"),  // connection lost contact
        QStringLiteral("ORA-12547"),  // TNS:lost contact
        QStringLiteral("ORA-12570"),  // TNS:packet reader failure
        QStringLiteral("ORA-12571"),  // TNS:packet writer failure
        QStringLiteral("ORA-25408"),  // can not safely replay call (the connection was lost during it)
    };
    return codes.contains(nativeCode);
}

template <class T>
T* Allocate(const TOciApi& api, OCIEnv* env, ub4 type) {
    void* handle = nullptr;
    const sword status = api.OCIHandleAlloc(env, &handle, type, 0, nullptr);
    if (status != OCI_SUCCESS || !handle)
        throw TDBError(kOracleProvider, TDBError::TAction::Connect, {},
                       QStringLiteral("OCIHandleAlloc failed for handle type ") + QString::number(type));
    return static_cast<T*>(handle);
}

// The connect timeout as a descriptor says it: how long the listener may take to answer at all
// (TRANSPORT_CONNECT_TIMEOUT) and to hand over a session (CONNECT_TIMEOUT). Empty without one.
QString TimeoutEntries(int seconds) {
    if (seconds <= 0) return {};
    return QStringLiteral("(CONNECT_TIMEOUT=%1)(TRANSPORT_CONNECT_TIMEOUT=%1)").arg(seconds);
}

// The connect descriptor of a server text, carrying the connection's connect timeout:
// "host:port:sid" (the logon options' direct form) and "[//]host[:port]/service" become full
// descriptors, a descriptor of the user's gets the timeout unless it sets one. A TNS alias
// passes unchanged (its entry in tnsnames.ora decides), and so does anything else.
QString ConnectString(const TDBConnectionParams& params) {
    const QString server = (params.Server.isEmpty() ? params.Database : params.Server).trimmed();
    const QString timeout = TimeoutEntries(params.ConnectTimeoutSeconds);
    if (server.startsWith(u'(')) {
        if (timeout.isEmpty() || server.contains(QLatin1String("CONNECT_TIMEOUT"), Qt::CaseInsensitive)) return server;
        static const QLatin1String kHead("(DESCRIPTION=");
        if (!server.startsWith(kHead, Qt::CaseInsensitive)) return server;
        return server.left(kHead.size()) + timeout + server.mid(kHead.size());
    }
    if (server.contains(u'(') || server.contains(u'?') || server.contains(u',') || server.contains(u'[')) return server;
    if (server.count(u':') >= 2 && !server.contains(u'/')) {
        const QStringList parts = server.split(u':');
        return QStringLiteral("(DESCRIPTION=%4(ADDRESS=(PROTOCOL=TCP)(HOST=%1)(PORT=%2))(CONNECT_DATA=(SID=%3)))")
            .arg(parts[0], parts[1], parts.mid(2).join(u':'), timeout);
    }
    QString rest = server;
    if (rest.startsWith(QLatin1String("//"))) rest = rest.mid(2);
    const qsizetype slash = rest.indexOf(u'/');
    // Without a service this is an alias (or a bare host, whose default service the client finds).
    if (slash <= 0 || timeout.isEmpty()) return server;
    const QString address = rest.left(slash);
    QString service = rest.mid(slash + 1);
    QString instance;
    if (const qsizetype at = service.indexOf(u'/'); at >= 0) {
        instance = service.mid(at + 1);
        service = service.left(at);
    }
    QString serverType;
    if (const qsizetype at = service.indexOf(u':'); at >= 0) {
        serverType = service.mid(at + 1);
        service = service.left(at);
    }
    const qsizetype colon = address.indexOf(u':');
    const QString host = colon < 0 ? address : address.left(colon);
    const QString port = colon < 0 ? QStringLiteral("1521") : address.mid(colon + 1);
    if (host.isEmpty() || service.isEmpty() || port.isEmpty() || address.count(u':') > 1) return server;
    QString data = QStringLiteral("(SERVICE_NAME=%1)").arg(service);
    if (!serverType.isEmpty()) data += QStringLiteral("(SERVER=%1)").arg(serverType);
    if (!instance.isEmpty()) data += QStringLiteral("(INSTANCE_NAME=%1)").arg(instance);
    return QStringLiteral("(DESCRIPTION=%1(ADDRESS=(PROTOCOL=TCP)(HOST=%2)(PORT=%3))(CONNECT_DATA=%4))")
        .arg(timeout, host, port, data);
}

class TOraConnection;

class TOraStatement final : public TDBProviderStatement {
public:
    explicit TOraStatement(TOraConnection& connection) : FConnection(connection) {}
    ~TOraStatement() override { Unprepare(); }

    void Prepare(const TParsedSql& sql, const TDBParams& params) override;
    void Unprepare() override;
    bool Prepared() const override { return FPrepared; }
    qint64 Execute(const TParsedSql& sql, const TDBParams& params) override;
    std::vector<TDBError> ExecuteArray(const TParsedSql& sql, const std::vector<TDBParams>& rows) override;
    void Open(const TParsedSql& sql, const TDBParams& params, int fetchRows) override;
    bool Fetch(std::vector<TDBRow>& rows) override;
    void CloseResult() override;
    const std::vector<TDBFieldDef>& Fields() const override { return FFields; }
    std::vector<TDBFieldDef> Describe(const TParsedSql& sql, const TDBParams& params) override;
    bool SessionGone() const override;

private:
    struct TBindSlot {
        QByteArray Data;
        sb8 Integer = 0;
        double Float = 0;
        sb2 Indicator = 0;
    };
    struct TColumn {
        TDBFieldDef Def;
        ub2 Described = 0;
        ub2 DefineType = SQLT_CHR;
        sb4 Width = 0;
        std::vector<char> Buffer;
        std::vector<sb2> Indicators;
        std::vector<ub2> Lengths;
        std::vector<TOciLob> Lobs;
        std::vector<OCILobLocator*> Locators;
    };

    // One bind position of an array execution: every row's value side by side.
    struct TArrayColumn {
        ub2 Type = SQLT_CHR;
        bool National = false;
        sb4 Width = 1;
        std::vector<char> Data;
        std::vector<sb2> Indicators;
        std::vector<ub2> Lengths;
    };

    void EnsureStatement(const TParsedSql& sql);
    bool LayOutColumn(const std::vector<TDBParams>& rows, int param, TArrayColumn& column) const;
    std::vector<TDBError> BatchErrors(sword status, const QString& sql);
    void Bind(const TParsedSql& sql, const TDBParams& params);
    ub2 StatementType();
    void DescribeColumns(bool define, int fetchRows);
    TDBValue ReadValue(TColumn& column, ub4 row);

    TOraConnection& FConnection;
    OCIStmt* FStmt = nullptr;  // from OCIStmtPrepare2, given back with OCIStmtRelease
    QString FStmtSql;
    bool FPrepared = false;
    std::vector<TBindSlot> FBinds;
    std::vector<TColumn> FColumns;
    std::vector<TDBFieldDef> FFields;
    ub4 FFetchRows = 50;
    bool FOpen = false;
    bool FDone = true;
    qint64 FRowsFetched = 0;
};

class TOraConnection final : public TDBProviderConnection {
public:
    explicit TOraConnection(TOciLoadOptions options) : FOptions(std::move(options)) {}
    ~TOraConnection() override { Close(); }

    QString ProviderName() const override { return kOracleProvider; }

    void Open(const TDBConnectionParams& params) override {
        Close();
        FLibrary = FOptions.IsDefault() ? TOciLibrary::Shared() : TOciLibrary::Load(FOptions);
        const TOciApi& api = FLibrary->Api();
        FApi = &api;
        try {
            OCIEnv* env = nullptr;
            const sword envStatus = api.OCIEnvNlsCreate(&env, OCI_THREADED, nullptr, nullptr, nullptr, nullptr, 0, nullptr,
                                                        OCI_AL32UTF8_CHARSET_ID, OCI_AL32UTF8_CHARSET_ID);
            FEnv = TOciHandle<OCIEnv, OCI_HTYPE_ENV>(&api, env);
            if (envStatus != OCI_SUCCESS || !env)
                throw TDBError(kOracleProvider, TDBError::TAction::Connect, {},
                               QStringLiteral("Cannot create the OCI environment (OCIEnvNlsCreate returned ") +
                                   QString::number(envStatus) + QStringLiteral(")"));
            FError = {&api, Allocate<OCIError>(api, env, OCI_HTYPE_ERROR)};
            FBreakError = {&api, Allocate<OCIError>(api, env, OCI_HTYPE_ERROR)};
            FServer = {&api, Allocate<OCIServer>(api, env, OCI_HTYPE_SERVER)};
            FSvc = {&api, Allocate<OCISvcCtx>(api, env, OCI_HTYPE_SVCCTX)};
            FSession = {&api, Allocate<OCISession>(api, env, OCI_HTYPE_SESSION)};

            const QString connectString = ConnectString(params);
            const QByteArray dblink = connectString.toUtf8();
            try {
                Check(api.OCIServerAttach(FServer.Get(), Err(), reinterpret_cast<const OraText*>(dblink.constData()),
                                          sb4(dblink.size()), OCI_DEFAULT),
                      TDBError::TAction::Connect);
            } catch (const TDBError& e) {
                // A pluggable database (the only kind from 21c on) has no SID of its own: the
                // listener refuses the SID form, and only the service name reaches it.
                if (e.NativeCode() != QLatin1String("ORA-12505") || !connectString.contains(QLatin1String("(SID=")))
                    throw;
                throw TDBError(e.Provider(), e.Action(), e.NativeCode(),
                               e.ServerMessage() +
                                   QStringLiteral(" The server was named as host:port:SID; a pluggable database (as "
                                                  "Oracle 21c and 23ai have) is reached by its service name: write "
                                                  "host:port/service instead."),
                               e.Sql(), e.RowOffset());
            }
            FAttached = true;
            Check(api.OCIAttrSet(FSvc.Get(), OCI_HTYPE_SVCCTX, FServer.Get(), 0, OCI_ATTR_SERVER, Err()),
                  TDBError::TAction::Connect);
            QByteArray user = params.UserName.toUtf8();
            QByteArray password = params.Password.toUtf8();
            if (!user.isEmpty())
                Check(api.OCIAttrSet(FSession.Get(), OCI_HTYPE_SESSION, user.data(), ub4(user.size()), OCI_ATTR_USERNAME, Err()),
                      TDBError::TAction::Connect);
            if (!password.isEmpty())
                Check(api.OCIAttrSet(FSession.Get(), OCI_HTYPE_SESSION, password.data(), ub4(password.size()),
                                     OCI_ATTR_PASSWORD, Err()),
                      TDBError::TAction::Connect);
            const QString mode = params.SpecificOptions.Value(QStringLiteral("ConnectMode"));
            ub4 sessionMode = OCI_DEFAULT;
            if (mode.compare(QLatin1String("cmSysDBA"), Qt::CaseInsensitive) == 0) sessionMode = OCI_SYSDBA;
            if (mode.compare(QLatin1String("cmSysOper"), Qt::CaseInsensitive) == 0) sessionMode = OCI_SYSOPER;
            // Without a user name the operating system (or a wallet) vouches for the session.
            const ub4 credentials = user.isEmpty() ? OCI_CRED_EXT : OCI_CRED_RDBMS;
            Check(api.OCISessionBegin(FSvc.Get(), Err(), FSession.Get(), credentials, sessionMode), TDBError::TAction::Connect);
            FSessionBegun = true;
            Check(api.OCIAttrSet(FSvc.Get(), OCI_HTYPE_SVCCTX, FSession.Get(), 0, OCI_ATTR_SESSION, Err()),
                  TDBError::TAction::Connect);
            FUseUnicode = params.SpecificOptions.BoolValue(QStringLiteral("UseUnicode"));
            FConnected = true;

            // Fixed text forms for numbers and dates, whatever the client's locale says.
            TOraStatement session(*this);
            TDBParams none;
            session.Execute(TParamParser::Parse(QStringLiteral(
                                "ALTER SESSION SET NLS_NUMERIC_CHARACTERS = '.,' NLS_DATE_LANGUAGE = ENGLISH "
                                "NLS_DATE_FORMAT = 'YYYY-MM-DD HH24:MI:SS' "
                                "NLS_TIMESTAMP_FORMAT = 'YYYY-MM-DD HH24:MI:SS.FF9' "
                                "NLS_TIMESTAMP_TZ_FORMAT = 'YYYY-MM-DD HH24:MI:SS.FF9TZH:TZM'")),
                            none);
        } catch (...) {
            Close();
            throw;
        }
    }

    void Close() override {
        std::lock_guard lock(FBreakLock);
        if (FApi) {
            if (FSessionBegun) FApi->OCISessionEnd(FSvc.Get(), Err(), FSession.Get(), OCI_DEFAULT);
            if (FAttached) FApi->OCIServerDetach(FServer.Get(), Err(), OCI_DEFAULT);
        }
        FSessionBegun = FAttached = FConnected = FInTransaction = FSessionLost = false;
        FSession.Reset();
        FSvc.Reset();
        FServer.Reset();
        FBreakError.Reset();
        FError.Reset();
        FEnv.Reset();
        FApi = nullptr;
        FLibrary.reset();
    }

    // False as soon as a call failed with an error that ends the session (see EndsTheSession):
    // the handles stay until Close, but nothing more can be done through them.
    bool Connected() const override { return FConnected && !FSessionLost; }

    QString ServerVersion() override {
        char buffer[1024] = {};
        Check(FApi->OCIServerVersion(FSvc.Get(), Err(), reinterpret_cast<OraText*>(buffer), sizeof buffer, ub1(OCI_HTYPE_SVCCTX)),
              TDBError::TAction::Execute);
        return QString::fromUtf8(buffer).trimmed();
    }

    // Oracle opens a transaction with the first change; outside StartTransaction every
    // statement commits on success.
    void StartTransaction() override { FInTransaction = true; }
    void Commit() override {
        Check(FApi->OCITransCommit(FSvc.Get(), Err(), OCI_DEFAULT), TDBError::TAction::Commit);
        FInTransaction = false;
    }
    void Rollback() override {
        Check(FApi->OCITransRollback(FSvc.Get(), Err(), OCI_DEFAULT), TDBError::TAction::Commit);
        FInTransaction = false;
    }
    bool InTransaction() const override { return FInTransaction; }

    std::unique_ptr<TDBProviderStatement> NewStatement() override { return std::make_unique<TOraStatement>(*this); }

    // The environment is threaded, so a break may come from another thread while a call
    // waits; it has an error handle of its own so it never touches the waiting call's. The
    // call then fails with ORA-01013.
    void Cancel() override {
        std::lock_guard lock(FBreakLock);
        if (!FConnected || !FApi) return;
        FApi->OCIBreak(FSvc.Get(), FBreakError.Get());
    }

    // A statement's time is bounded by the call timeout of the service context (every round
    // trip, ORA-03156 when passed); Oracle has no session setting for row-lock waits, so the
    // lock limit bounds the waits of DDL (TRUNCATE of a Replace: ORA-00054 when passed), and a
    // row lock waits as long as the statement limit allows.
    void SetWaitLimits(int statementSeconds, int lockSeconds) override {
        ub4 milliseconds = ub4(std::min<qint64>(qint64(statementSeconds) * 1000, 0x7fffffff));
        Check(FApi->OCIAttrSet(FSvc.Get(), OCI_HTYPE_SVCCTX, &milliseconds, 0, OCI_ATTR_CALL_TIMEOUT, Err()),
              TDBError::TAction::Execute);
        TOraStatement session(*this);
        TDBParams none;
        session.Execute(TParamParser::Parse(QStringLiteral("ALTER SESSION SET DDL_LOCK_TIMEOUT = %1")
                                                .arg(std::min(lockSeconds, 1000000))),
                        none);
    }

    // --- for statements ---
    const TOciApi& Api() const { return *FApi; }
    OCIEnv* Env() const { return FEnv.Get(); }
    OCIError* Err() const { return FError.Get(); }
    OCISvcCtx* Svc() const { return FSvc.Get(); }
    bool UseUnicode() const { return FUseUnicode; }

    void Check(sword status, TDBError::TAction action, const QString& sql = {}, qint64 row = -1) const {
        if (status == OCI_SUCCESS || status == OCI_SUCCESS_WITH_INFO) return;
        Fail(status, action, sql, row);
    }

    [[noreturn]] void Fail(sword status, TDBError::TAction action, const QString& sql, qint64 row = -1) const {
        if (status == OCI_INVALID_HANDLE) throw TDBError(kOracleProvider, action, {}, QStringLiteral("Invalid OCI handle"), sql, row);
        TDBError error = ErrorOf(Err(), status, action, sql, row);
        NoteSessionEnd(error);
        throw error;
    }

    // Remembers that the session is gone when the error says so.
    void NoteSessionEnd(const TDBError& error) const {
        if (FConnected && EndsTheSession(error.NativeCode())) FSessionLost = true;
    }

    // The error an error handle holds (the connection's, or one row's of an array execution).
    TDBError ErrorOf(OCIError* handle, sword status, TDBError::TAction action, const QString& sql, qint64 row) const {
        QString message;
        sb4 code = 0;
        if (handle) {
            char buffer[3072] = {};
            if (FApi->OCIErrorGet(handle, 1, nullptr, &code, reinterpret_cast<OraText*>(buffer), sizeof buffer,
                                  OCI_HTYPE_ERROR) == OCI_SUCCESS)
                message = QString::fromUtf8(buffer).trimmed();
        }
        if (message.isEmpty()) message = QStringLiteral("OCI call failed with status ") + QString::number(status);
        const QString native = code ? QStringLiteral("ORA-%1").arg(code, 5, 10, QChar(u'0')) : QString();
        return TDBError(kOracleProvider, action, native, message, sql, row);
    }

private:
    TOciLoadOptions FOptions;
    std::shared_ptr<TOciLibrary> FLibrary;
    const TOciApi* FApi = nullptr;
    // Declared parent first: members are destroyed in reverse order, children before the
    // environment (Close frees them explicitly in the same order).
    TOciHandle<OCIEnv, OCI_HTYPE_ENV> FEnv;
    TOciHandle<OCIError, OCI_HTYPE_ERROR> FError;
    TOciHandle<OCIError, OCI_HTYPE_ERROR> FBreakError;
    std::mutex FBreakLock;
    TOciHandle<OCIServer, OCI_HTYPE_SERVER> FServer;
    TOciHandle<OCISvcCtx, OCI_HTYPE_SVCCTX> FSvc;
    TOciHandle<OCISession, OCI_HTYPE_SESSION> FSession;
    bool FAttached = false;
    bool FSessionBegun = false;
    bool FConnected = false;
    // Set from const error paths: an error that ends the session may come from any call.
    mutable bool FSessionLost = false;
    bool FInTransaction = false;
    bool FUseUnicode = false;
};

// --- statement ---

bool TOraStatement::SessionGone() const { return !FConnection.Connected(); }

void TOraStatement::EnsureStatement(const TParsedSql& sql) {
    if (FStmt && FStmtSql == sql.Sql) return;
    Unprepare();
    const TOciApi& api = FConnection.Api();
    // Every occurrence gets a placeholder of its own (":1", ":2", ...) bound by position, so a
    // repeated name works the same in SQL and in PL/SQL blocks.
    const QByteArray text =
        sql.Rewrite([](int occurrence, int) { return QStringLiteral(":") + QString::number(occurrence + 1); }).toUtf8();
    OCIStmt* stmt = nullptr;
    FConnection.Check(api.OCIStmtPrepare2(FConnection.Svc(), &stmt, FConnection.Err(),
                                          reinterpret_cast<const OraText*>(text.constData()), ub4(text.size()), nullptr, 0,
                                          OCI_NTV_SYNTAX, OCI_DEFAULT),
                      TDBError::TAction::Prepare, sql.Sql);
    FStmt = stmt;
    FStmtSql = sql.Sql;
}

void TOraStatement::Prepare(const TParsedSql& sql, const TDBParams&) {
    EnsureStatement(sql);
    FPrepared = true;
}

void TOraStatement::Unprepare() {
    CloseResult();
    if (FStmt) FConnection.Api().OCIStmtRelease(FStmt, FConnection.Err(), nullptr, 0, OCI_DEFAULT);
    FStmt = nullptr;
    FStmtSql.clear();
    FPrepared = false;
}

void TOraStatement::Bind(const TParsedSql& sql, const TDBParams& params) {
    const TOciApi& api = FConnection.Api();
    FBinds.assign(sql.Occurrences.size(), TBindSlot{});
    for (size_t k = 0; k < sql.Occurrences.size(); ++k) {
        const TDBParam& param = params.ParamByName(sql.Names[sql.Occurrences[k].NameIndex]);
        TBindSlot& slot = FBinds[k];
        slot.Indicator = param.IsNull() ? sb2(-1) : sb2(0);
        void* value = nullptr;
        sb4 size = 0;
        ub2 type = SQLT_CHR;
        switch (param.DataType()) {
            case TFieldType::ftSmallint:
            case TFieldType::ftInteger:
            case TFieldType::ftLargeint:
            case TFieldType::ftBoolean:
                type = SQLT_INT;
                slot.Integer = param.DataType() == TFieldType::ftBoolean ? (param.Text() == QLatin1String("True") ? 1 : 0)
                                                                        : param.Text().toLongLong();
                value = &slot.Integer;
                size = sizeof slot.Integer;
                break;
            case TFieldType::ftFloat:
                type = SQLT_BDOUBLE;
                slot.Float = param.Text().toDouble();
                value = &slot.Float;
                size = sizeof slot.Float;
                break;
            case TFieldType::ftOraClob:
            case TFieldType::ftMemo:
            case TFieldType::ftWideMemo:
            case TFieldType::ftFmtMemo:
                type = SQLT_LNG;
                slot.Data = param.Text().toUtf8();
                break;
            default:
                if (param.IsBinary()) {
                    type = SQLT_LBI;
                    slot.Data = param.Bytes();
                } else {
                    // Text, national text and exact decimals (converted by Oracle with the
                    // session's "." decimal point).
                    slot.Data = param.Text().toUtf8();
                }
                break;
        }
        if (!value) {
            value = slot.Data.data();
            size = sb4(slot.Data.size());
        }
        OCIBind* bind = nullptr;
        FConnection.Check(api.OCIBindByPos(FStmt, &bind, FConnection.Err(), ub4(k + 1), value, size, type, &slot.Indicator,
                                           nullptr, nullptr, 0, nullptr, OCI_DEFAULT),
                          TDBError::TAction::Bind, sql.Sql);
        if (param.DataType() == TFieldType::ftWideString || param.DataType() == TFieldType::ftFixedWideChar) {
            ub1 form = SQLCS_NCHAR;
            FConnection.Check(api.OCIAttrSet(bind, OCI_HTYPE_BIND, &form, 0, OCI_ATTR_CHARSET_FORM, FConnection.Err()),
                              TDBError::TAction::Bind, sql.Sql);
        }
    }
}

ub2 TOraStatement::StatementType() {
    ub2 type = 0;
    FConnection.Check(FConnection.Api().OCIAttrGet(FStmt, OCI_HTYPE_STMT, &type, nullptr, OCI_ATTR_STMT_TYPE, FConnection.Err()),
                      TDBError::TAction::Execute, FStmtSql);
    return type;
}

qint64 TOraStatement::Execute(const TParsedSql& sql, const TDBParams& params) {
    CloseResult();
    EnsureStatement(sql);
    Bind(sql, params);
    const TOciApi& api = FConnection.Api();
    const ub4 iters = StatementType() == OCI_STMT_SELECT ? 0 : 1;
    const ub4 mode = FConnection.InTransaction() ? OCI_DEFAULT : OCI_COMMIT_ON_SUCCESS;
    FConnection.Check(api.OCIStmtExecute(FConnection.Svc(), FStmt, FConnection.Err(), iters, 0, nullptr, nullptr, mode),
                      TDBError::TAction::Execute, sql.Sql);
    ub4 rows = 0;
    api.OCIAttrGet(FStmt, OCI_HTYPE_STMT, &rows, nullptr, OCI_ATTR_ROW_COUNT, FConnection.Err());
    if (!FPrepared) Unprepare();
    return rows;
}

namespace {

// A value longer than this goes row by row: array lengths are 16-bit and VARCHAR2 and RAW
// binds take at most 32767 bytes anyway.
constexpr qsizetype kMaxArrayValueBytes = 32767;

enum class TArrayKind { Integer, Float, Text, Bytes, RowsOnly };

// The array layout a parameter's kind takes; the same C types the row-mode bind uses.
TArrayKind ArrayKindOf(const TDBParam& param) {
    switch (param.DataType()) {
        case TFieldType::ftSmallint:
        case TFieldType::ftInteger:
        case TFieldType::ftLargeint:
        case TFieldType::ftBoolean: return TArrayKind::Integer;
        case TFieldType::ftFloat: return TArrayKind::Float;
        case TFieldType::ftOraClob:
        case TFieldType::ftMemo:
        case TFieldType::ftWideMemo:
        case TFieldType::ftFmtMemo: return TArrayKind::RowsOnly;  // LONG binds do not go in arrays
        default: return param.IsBinary() ? TArrayKind::Bytes : TArrayKind::Text;
    }
}

bool IsNational(const TDBParam& param) {
    return param.DataType() == TFieldType::ftWideString || param.DataType() == TFieldType::ftFixedWideChar;
}

}  // namespace

// False when the column cannot be sent as an array and the rows go one by one instead.
bool TOraStatement::LayOutColumn(const std::vector<TDBParams>& rows, int param, TArrayColumn& column) const {
    const size_t n = rows.size();
    // The kind of the non-null values decides. Integers beside texts (a long integer travels as
    // text) are all sent as text, which Oracle converts alike; other mixtures go row by row.
    bool any = false, integers = false, texts = false, booleans = false, national = false, other = false;
    TArrayKind kind = TArrayKind::Text;
    for (const TDBParams& row : rows) {
        const TDBParam& p = row[param];
        if (p.IsNull()) continue;
        const TArrayKind k = ArrayKindOf(p);
        if (k == TArrayKind::RowsOnly) return false;
        if (any && k != kind) other = other || !((k == TArrayKind::Integer || k == TArrayKind::Text) &&
                                                 (kind == TArrayKind::Integer || kind == TArrayKind::Text));
        if (any && k == TArrayKind::Text && IsNational(p) != national) return false;
        if (k == TArrayKind::Text) national = IsNational(p);
        integers = integers || k == TArrayKind::Integer;
        texts = texts || k == TArrayKind::Text;
        booleans = booleans || p.DataType() == TFieldType::ftBoolean;
        kind = k;
        any = true;
    }
    if (other || (integers && texts && booleans)) return false;
    if (integers && texts) kind = TArrayKind::Text;

    column.Indicators.assign(n, 0);
    column.Lengths.assign(n, 0);
    column.National = national;
    switch (kind) {
        case TArrayKind::Integer:
        case TArrayKind::Float: {
            column.Type = kind == TArrayKind::Integer ? SQLT_INT : SQLT_BDOUBLE;
            column.Width = 8;
            column.Data.assign(n * 8, 0);
            for (size_t r = 0; r < n; ++r) {
                const TDBParam& p = rows[r][param];
                column.Lengths[r] = 8;
                if (p.IsNull()) {
                    column.Indicators[r] = -1;
                    continue;
                }
                if (kind == TArrayKind::Integer) {
                    const sb8 v = p.DataType() == TFieldType::ftBoolean ? (p.Text() == QLatin1String("True") ? 1 : 0)
                                                                         : p.Text().toLongLong();
                    std::memcpy(column.Data.data() + r * 8, &v, 8);
                } else {
                    const double v = p.Text().toDouble();
                    std::memcpy(column.Data.data() + r * 8, &v, 8);
                }
            }
            return true;
        }
        default: {
            column.Type = kind == TArrayKind::Bytes ? SQLT_LBI : SQLT_CHR;
            std::vector<QByteArray> values(n);
            qsizetype width = 1;
            for (size_t r = 0; r < n; ++r) {
                const TDBParam& p = rows[r][param];
                if (p.IsNull()) continue;
                values[r] = kind == TArrayKind::Bytes ? p.Bytes() : p.Text().toUtf8();
                width = std::max(width, values[r].size());
            }
            if (width > kMaxArrayValueBytes) return false;
            column.Width = sb4(width);
            column.Data.assign(n * size_t(width), 0);
            for (size_t r = 0; r < n; ++r) {
                if (rows[r][param].IsNull()) {
                    column.Indicators[r] = -1;
                    continue;
                }
                std::memcpy(column.Data.data() + r * size_t(width), values[r].constData(), size_t(values[r].size()));
                column.Lengths[r] = ub2(values[r].size());
            }
            return true;
        }
    }
}

std::vector<TDBError> TOraStatement::ExecuteArray(const TParsedSql& sql, const std::vector<TDBParams>& rows) {
    // A single row goes exactly as Execute sends it.
    ArrayRowsAffected = 0;
    if (rows.size() < 2) return TDBProviderStatement::ExecuteArray(sql, rows);
    CloseResult();
    EnsureStatement(sql);
    if (StatementType() == OCI_STMT_SELECT) return TDBProviderStatement::ExecuteArray(sql, rows);
    std::vector<TArrayColumn> columns(sql.Occurrences.size());
    for (size_t k = 0; k < sql.Occurrences.size(); ++k) {
        const QString& name = sql.Names[sql.Occurrences[k].NameIndex];
        const int param = rows.front().IndexOf(name);
        if (param < 0) rows.front().ParamByName(name);  // raises "Parameter not found"
        if (!LayOutColumn(rows, param, columns[k])) return TDBProviderStatement::ExecuteArray(sql, rows);
    }

    const TOciApi& api = FConnection.Api();
    for (size_t k = 0; k < columns.size(); ++k) {
        TArrayColumn& c = columns[k];
        OCIBind* bind = nullptr;
        FConnection.Check(api.OCIBindByPos(FStmt, &bind, FConnection.Err(), ub4(k + 1), c.Data.data(), c.Width, c.Type,
                                           c.Indicators.data(), c.Lengths.data(), nullptr, 0, nullptr, OCI_DEFAULT),
                          TDBError::TAction::Bind, sql.Sql);
        if (c.National) {
            ub1 form = SQLCS_NCHAR;
            FConnection.Check(api.OCIAttrSet(bind, OCI_HTYPE_BIND, &form, 0, OCI_ATTR_CHARSET_FORM, FConnection.Err()),
                              TDBError::TAction::Bind, sql.Sql);
        }
    }
    // The single-row binds of an earlier Execute point at buffers these binds replaced.
    FBinds.clear();
    const ub4 mode = (FConnection.InTransaction() ? OCI_DEFAULT : OCI_COMMIT_ON_SUCCESS) | OCI_BATCH_ERRORS;
    const sword status =
        api.OCIStmtExecute(FConnection.Svc(), FStmt, FConnection.Err(), ub4(rows.size()), 0, nullptr, nullptr, mode);
    std::vector<TDBError> errors;
    if (status != OCI_SUCCESS) errors = BatchErrors(status, sql.Sql);
    // The rows the iterations affected together: an UPDATE whose key matched nothing adds none.
    ub4 affected = 0;
    if (api.OCIAttrGet(FStmt, OCI_HTYPE_STMT, &affected, nullptr, OCI_ATTR_ROW_COUNT, FConnection.Err()) == OCI_SUCCESS)
        ArrayRowsAffected = affected;
    else
        ArrayRowsAffected = qint64(rows.size()) - qint64(errors.size());
    if (!FPrepared) Unprepare();
    return errors;
}

// The rows that failed in a batch-error execution, each with its own message; raises when the
// execution failed as a whole.
std::vector<TDBError> TOraStatement::BatchErrors(sword status, const QString& sql) {
    // With batch errors, rows that fail make the execution succeed with information; an
    // error status is a failure of the statement as a whole.
    if (status != OCI_SUCCESS_WITH_INFO) FConnection.Fail(status, TDBError::TAction::Execute, sql);
    const TOciApi& api = FConnection.Api();
    OCIError* err = FConnection.Err();
    ub4 count = 0;
    if (api.OCIAttrGet(FStmt, OCI_HTYPE_STMT, &count, nullptr, OCI_ATTR_NUM_DML_ERRORS, err) != OCI_SUCCESS) count = 0;
    if (count == 0) return {};
    // OCIParamGet fills a handle of ours with one row's error at a time.
    TOciHandle<OCIError, OCI_HTYPE_ERROR> rowError(&api, Allocate<OCIError>(api, FConnection.Env(), OCI_HTYPE_ERROR));
    std::vector<TDBError> errors;
    for (ub4 i = 0; i < count; ++i) {
        void* handle = rowError.Get();
        FConnection.Check(api.OCIParamGet(err, OCI_HTYPE_ERROR, err, &handle, i), TDBError::TAction::Execute, sql);
        ub4 offset = 0;
        FConnection.Check(api.OCIAttrGet(handle, OCI_HTYPE_ERROR, &offset, nullptr, OCI_ATTR_DML_ROW_OFFSET, err),
                          TDBError::TAction::Execute, sql);
        errors.push_back(FConnection.ErrorOf(static_cast<OCIError*>(handle), OCI_ERROR, TDBError::TAction::Execute, sql, offset));
        // A row that "failed" because the session ended was not refused, and neither was any
        // other row of the batch: the execution failed as a whole.
        FConnection.NoteSessionEnd(errors.back());
        if (!FConnection.Connected()) throw errors.back();
    }
    std::stable_sort(errors.begin(), errors.end(),
                     [](const TDBError& a, const TDBError& b) { return a.RowOffset() < b.RowOffset(); });
    return errors;
}

void TOraStatement::Open(const TParsedSql& sql, const TDBParams& params, int fetchRows) {
    CloseResult();
    EnsureStatement(sql);
    Bind(sql, params);
    const TOciApi& api = FConnection.Api();
    FFetchRows = ub4(fetchRows);
    ub4 prefetch = FFetchRows;
    FConnection.Check(api.OCIAttrSet(FStmt, OCI_HTYPE_STMT, &prefetch, 0, OCI_ATTR_PREFETCH_ROWS, FConnection.Err()),
                      TDBError::TAction::Execute, sql.Sql);
    const bool query = StatementType() == OCI_STMT_SELECT;
    const ub4 mode = query || FConnection.InTransaction() ? OCI_DEFAULT : OCI_COMMIT_ON_SUCCESS;
    FConnection.Check(api.OCIStmtExecute(FConnection.Svc(), FStmt, FConnection.Err(), query ? 0 : 1, 0, nullptr, nullptr, mode),
                      TDBError::TAction::Execute, sql.Sql);
    FOpen = true;
    FDone = !query;
    FRowsFetched = 0;
    if (query) DescribeColumns(true, fetchRows);
}

void TOraStatement::DescribeColumns(bool define, int fetchRows) {
    const TOciApi& api = FConnection.Api();
    OCIError* err = FConnection.Err();
    ub4 count = 0;
    FConnection.Check(api.OCIAttrGet(FStmt, OCI_HTYPE_STMT, &count, nullptr, OCI_ATTR_PARAM_COUNT, err),
                      TDBError::TAction::Execute, FStmtSql);
    FColumns.clear();
    FColumns.resize(count);
    FFields.clear();
    for (ub4 i = 0; i < count; ++i) {
        void* raw = nullptr;
        FConnection.Check(api.OCIParamGet(FStmt, OCI_HTYPE_STMT, err, &raw, i + 1), TDBError::TAction::Execute, FStmtSql);
        ub2 dataType = 0, dataSize = 0, charSize = 0;
        sb2 precision = 0;
        sb1 scale = 0;
        ub1 form = SQLCS_IMPLICIT;
        OraText* name = nullptr;
        ub4 nameLength = 0;
        api.OCIAttrGet(raw, OCI_DTYPE_PARAM, &dataType, nullptr, OCI_ATTR_DATA_TYPE, err);
        api.OCIAttrGet(raw, OCI_DTYPE_PARAM, &dataSize, nullptr, OCI_ATTR_DATA_SIZE, err);
        api.OCIAttrGet(raw, OCI_DTYPE_PARAM, &charSize, nullptr, OCI_ATTR_CHAR_SIZE, err);
        api.OCIAttrGet(raw, OCI_DTYPE_PARAM, &precision, nullptr, OCI_ATTR_PRECISION, err);
        api.OCIAttrGet(raw, OCI_DTYPE_PARAM, &scale, nullptr, OCI_ATTR_SCALE, err);
        api.OCIAttrGet(raw, OCI_DTYPE_PARAM, &form, nullptr, OCI_ATTR_CHARSET_FORM, err);
        api.OCIAttrGet(raw, OCI_DTYPE_PARAM, &name, &nameLength, OCI_ATTR_NAME, err);
        TColumn& column = FColumns[i];
        column.Described = dataType;
        column.Def = TOracleTypeMap::FieldDef({dataType, dataSize, charSize, precision, scale, form}, FConnection.UseUnicode());
        column.Def.Name = QString::fromUtf8(reinterpret_cast<const char*>(name), qsizetype(nameLength));
        api.OCIDescriptorFree(raw, OCI_DTYPE_PARAM);
        FFields.push_back(column.Def);
    }
    if (!define) return;

    for (ub4 i = 0; i < count; ++i) {
        TColumn& c = FColumns[i];
        const size_t rows = size_t(fetchRows);
        c.Indicators.assign(rows, 0);
        c.Lengths.assign(rows, 0);
        void* value = nullptr;
        switch (c.Described) {
            case SQLT_CLOB:
            case SQLT_BLOB:
                c.DefineType = c.Described;
                c.Lobs.clear();
                c.Locators.assign(rows, nullptr);
                for (size_t r = 0; r < rows; ++r) {
                    void* locator = nullptr;
                    FConnection.Check(api.OCIDescriptorAlloc(FConnection.Env(), &locator, OCI_DTYPE_LOB, 0, nullptr),
                                      TDBError::TAction::Execute, FStmtSql);
                    c.Lobs.emplace_back(&api, static_cast<OCILobLocator*>(locator));
                    c.Locators[r] = static_cast<OCILobLocator*>(locator);
                }
                c.Width = sb4(sizeof(OCILobLocator*));
                value = c.Locators.data();
                break;
            case SQLT_IBFLOAT:
                c.DefineType = SQLT_BFLOAT;
                c.Width = sizeof(float);
                break;
            case SQLT_IBDOUBLE:
                c.DefineType = SQLT_BDOUBLE;
                c.Width = sizeof(double);
                break;
            case SQLT_BIN:
                c.DefineType = SQLT_BIN;
                c.Width = std::max<sb4>(c.Def.Size, 1);
                break;
            case SQLT_LBI:
                // The length indicators are 16-bit, so LONG RAW reads at most 64 KB per value.
                c.DefineType = SQLT_LBI;
                c.Width = 65535;
                break;
            case SQLT_LNG:
                c.DefineType = SQLT_CHR;
                c.Width = 65535;
                break;
            case SQLT_CHR:
            case SQLT_AFC: {
                // Up to four UTF-8 bytes per character of the server's character set.
                const sb4 width = std::max<sb4>(c.Def.Size, 1) * 4;
                c.DefineType = SQLT_CHR;
                c.Width = std::min<sb4>(width, 65535);
                break;
            }
            default:
                c.DefineType = SQLT_CHR;
                c.Width = 128;
                break;
        }
        if (!value) {
            c.Buffer.assign(rows * size_t(c.Width), 0);
            value = c.Buffer.data();
        }
        OCIDefine* define = nullptr;
        FConnection.Check(api.OCIDefineByPos(FStmt, &define, FConnection.Err(), i + 1, value, c.Width, c.DefineType,
                                             c.Indicators.data(), c.Lengths.data(), nullptr, OCI_DEFAULT),
                          TDBError::TAction::Execute, FStmtSql);
    }
}

TDBValue TOraStatement::ReadValue(TColumn& c, ub4 row) {
    TDBValue value;
    const sb2 indicator = c.Indicators[row];
    if (indicator == -1) return value;
    if (indicator != 0)
        throw TDBError(kOracleProvider, TDBError::TAction::Fetch, {},
                       QStringLiteral("Value of column ") + c.Def.Name + QStringLiteral(" is too long to read"), FStmtSql,
                       FRowsFetched + row);
    value.Null = false;
    const TOciApi& api = FConnection.Api();
    const char* data = c.Buffer.empty() ? nullptr : c.Buffer.data() + size_t(row) * size_t(c.Width);
    switch (c.DefineType) {
        case SQLT_CLOB:
        case SQLT_BLOB: {
            OCILobLocator* locator = c.Locators[row];
            oraub8 length = 0;
            FConnection.Check(api.OCILobGetLength2(FConnection.Svc(), FConnection.Err(), locator, &length),
                              TDBError::TAction::Fetch, FStmtSql, FRowsFetched + row);
            const bool clob = c.DefineType == SQLT_CLOB;
            // A CLOB length counts characters; each takes at most four bytes in UTF-8.
            QByteArray buffer(qsizetype(clob ? length * 4 : length), Qt::Uninitialized);
            oraub8 bytes = clob ? 0 : length;
            oraub8 chars = clob ? length : 0;
            if (length > 0)
                FConnection.Check(api.OCILobRead2(FConnection.Svc(), FConnection.Err(), locator, &bytes, &chars, 1,
                                                  buffer.data(), oraub8(buffer.size()), OCI_ONE_PIECE, nullptr, nullptr, 0,
                                                  c.Def.DataType == TFieldType::ftWideMemo ? SQLCS_NCHAR : SQLCS_IMPLICIT),
                                  TDBError::TAction::Fetch, FStmtSql, FRowsFetched + row);
            buffer.truncate(qsizetype(length > 0 ? bytes : 0));
            if (clob) {
                value.Text = QString::fromUtf8(buffer);
            } else {
                value.Bytes = buffer;
            }
            break;
        }
        case SQLT_BFLOAT: {
            float f;
            std::memcpy(&f, data, sizeof f);
            char text[32];
            const auto result = std::to_chars(text, text + sizeof text, f);
            value.Text = QString::fromLatin1(text, result.ptr - text);
            break;
        }
        case SQLT_BDOUBLE: {
            double d;
            std::memcpy(&d, data, sizeof d);
            char text[32];
            const auto result = std::to_chars(text, text + sizeof text, d);
            value.Text = QString::fromLatin1(text, result.ptr - text);
            break;
        }
        case SQLT_BIN:
        case SQLT_LBI:
            value.Bytes = QByteArray(data, c.Lengths[row]);
            break;
        default:
            value.Text = QString::fromUtf8(data, c.Lengths[row]);
            if (c.Described == SQLT_NUM) {
                // Oracle writes fractions below one without the leading zero (".5").
                if (value.Text.startsWith(u'.'))
                    value.Text.prepend(u'0');
                else if (value.Text.startsWith(QLatin1String("-.")))
                    value.Text.insert(1, u'0');
            }
            break;
    }
    return value;
}

bool TOraStatement::Fetch(std::vector<TDBRow>& rows) {
    rows.clear();
    if (!FOpen || FDone) return false;
    const TOciApi& api = FConnection.Api();
    const sword status = api.OCIStmtFetch2(FStmt, FConnection.Err(), FFetchRows, OCI_FETCH_NEXT, 0, OCI_DEFAULT);
    if (status != OCI_SUCCESS && status != OCI_SUCCESS_WITH_INFO && status != OCI_NO_DATA)
        FConnection.Fail(status, TDBError::TAction::Fetch, FStmtSql, FRowsFetched);
    ub4 fetched = 0;
    FConnection.Check(api.OCIAttrGet(FStmt, OCI_HTYPE_STMT, &fetched, nullptr, OCI_ATTR_ROWS_FETCHED, FConnection.Err()),
                      TDBError::TAction::Fetch, FStmtSql);
    for (ub4 r = 0; r < fetched; ++r) {
        TDBRow row;
        row.reserve(FColumns.size());
        for (TColumn& column : FColumns) row.push_back(ReadValue(column, r));
        rows.push_back(std::move(row));
    }
    FRowsFetched += fetched;
    if (status == OCI_NO_DATA || fetched < FFetchRows) FDone = true;
    return fetched > 0;
}

void TOraStatement::CloseResult() {
    if (!FOpen) return;
    FOpen = false;
    FDone = true;
    FColumns.clear();
    if (!FPrepared && FStmt) {
        FConnection.Api().OCIStmtRelease(FStmt, FConnection.Err(), nullptr, 0, OCI_DEFAULT);
        FStmt = nullptr;
        FStmtSql.clear();
    }
}

std::vector<TDBFieldDef> TOraStatement::Describe(const TParsedSql& sql, const TDBParams&) {
    CloseResult();
    EnsureStatement(sql);
    FConnection.Check(FConnection.Api().OCIStmtExecute(FConnection.Svc(), FStmt, FConnection.Err(), 0, 0, nullptr, nullptr,
                                                       OCI_DESCRIBE_ONLY),
                      TDBError::TAction::Execute, sql.Sql);
    DescribeColumns(false, 0);
    std::vector<TDBFieldDef> fields = FFields;
    FColumns.clear();
    if (!FPrepared) Unprepare();
    return fields;
}

}  // namespace

std::unique_ptr<TDBProviderConnection> NewOracleProviderConnection(TOciLoadOptions options) {
    return std::make_unique<TOraConnection>(std::move(options));
}
