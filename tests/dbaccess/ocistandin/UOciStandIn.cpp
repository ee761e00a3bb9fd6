// Stand-in for the OCI client library: the same entry points, a call log and scripted answers.
// Handles are plain heap objects; a count of live ones lets tests see that all were freed.

#include "dbaccess/UOciApi.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace oci;

namespace {

struct TColumn {
    std::string Name;
    ub2 Type = SQLT_CHR;
    ub2 Size = 0;
    sb2 Precision = 0;
    sb1 Scale = 0;
};

struct TDefine {
    void* Value = nullptr;
    sb4 Size = 0;
    ub2 Type = 0;
    sb2* Indicators = nullptr;
    ub2* Lengths = nullptr;
};

// Where a statement's value at one position lives: element i of an array execution is at
// Value + i * Size, its length in Lengths[i] (Size when there are none).
struct TBind {
    void* Value = nullptr;
    sb4 Size = 0;
    ub2 Type = 0;
    sb2* Indicators = nullptr;
    ub2* Lengths = nullptr;
};

struct TRowError {
    ub4 Row = 0;
    sb4 Code = 0;
    std::string Text;
};

struct THandle {
    ub4 Type = 0;
    std::string ErrorText;
    sb4 ErrorCode = 0;
    ub4 RowOffset = 0;                   // an error handle filled by OCIParamGet
    std::vector<TRowError> BatchErrors;  // an error handle after a batch-error execution
    std::vector<TBind> Binds;            // a statement's, by position
    ub4 NumDmlErrors = 0;
    ub4 RowCount = 0;
    std::string Sql;
    size_t NextRow = 0;
    ub4 Fetched = 0;
    std::vector<TDefine> Defines;
    std::vector<std::unique_ptr<THandle>> Children;  // binds and defines die with the statement
    size_t Column = 0;
    std::string NameBuffer;
};

// Every row whose value at Position is Value fails with the given error, in whatever execution.
struct TRowRule {
    ub4 Position = 0;
    std::string Value;
    sb4 Code = 0;
    std::string Text;
};

struct TState {
    std::string Log;
    std::vector<std::string> Statements;  // every text prepared, in order
    std::vector<TRowRule> RowRules;
    std::vector<TRowRule> UnmatchedRules;
    sword BatchStatus = OCI_SUCCESS_WITH_INFO;
    std::vector<TColumn> Columns;
    std::vector<std::vector<std::optional<std::string>>> Rows;
    ub4 RowsAffected = 0;
    std::string FailCall;
    sb4 FailCode = 0;
    std::string FailText;
    // A session that ends: the named call, after LoseAfter more calls that succeed, fails with
    // LoseCode; from then on every call that needs the server fails with ORA-03114.
    std::string LoseCall;
    unsigned LoseAfter = 0;
    sb4 LoseCode = 0;
    std::string LoseText;
    bool Lost = false;
    int Live = 0;
};

TState& State() {
    static TState state;
    return state;
}

void Log(const std::string& line) { State().Log += line + "\n"; }

// Loaded by the program itself (through TARNLIGHT_OCI_LIBRARY) instead of by a test, the
// stand-in appends what the program sent to the file TARNLIGHT_STANDIN_LOG names, so a test
// reads it after the program has ended: "sql <text>" per statement prepared, "row <values>"
// per row executed (values separated by the unit separator 0x1F, NULL as \N), "rejected
// <values>" per row refused; backslashes, line feeds and carriage returns as \\, \n and \r.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
    }
    return out;
}

void FileLog(const std::string& kind, const std::string& text) {
    static FILE* file = [] {
        const char* path = std::getenv("TARNLIGHT_STANDIN_LOG");
        return path && *path ? std::fopen(path, "a") : nullptr;
    }();
    if (!file) return;
    std::fputs((kind + ' ' + text + '\n').c_str(), file);
    std::fflush(file);
}

THandle* H(const void* p) { return static_cast<THandle*>(const_cast<void*>(p)); }

THandle* New(ub4 type) {
    ++State().Live;
    auto* h = new THandle;
    h->Type = type;
    return h;
}

void Delete(void* p) {
    if (!p) return;
    --State().Live;
    delete H(p);
}

bool Fails(const char* call, OCIError* err) {
    TState& s = State();
    if (s.FailCall != call) return false;
    if (err) {
        H(err)->ErrorCode = s.FailCode;
        H(err)->ErrorText = s.FailText;
    }
    s.FailCall.clear();
    return true;
}

void SetError(OCIError* err, sb4 code, const std::string& text) {
    if (!err) return;
    H(err)->ErrorCode = code;
    H(err)->ErrorText = text;
}

// Whether a call that needs the server fails because the session ended, now or before.
bool SessionEnds(const char* call, OCIError* err) {
    TState& s = State();
    if (s.Lost) {
        SetError(err, 3114, "ORA-03114: not connected to ORACLE");
        Log("  not connected");
        return true;
    }
    if (s.LoseCall.empty() || s.LoseCall != call) return false;
    if (s.LoseAfter > 0) {
        --s.LoseAfter;
        return false;
    }
    s.Lost = true;
    SetError(err, s.LoseCode, s.LoseText);
    Log("  session lost");
    return true;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string item;
    std::istringstream in(text);
    while (std::getline(in, item, separator)) parts.push_back(item);
    return parts;
}

std::string Lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool IsSelect(const std::string& sql) {
    const std::string l = Lower(sql.substr(0, sql.find_first_not_of(" \t\r\n") == std::string::npos ? 0 : 10));
    return l.find("select") != std::string::npos || l.find("with") != std::string::npos;
}

std::string BoundText(const void* value, sb4 size, ub2 type) {
    if (type == SQLT_INT && size == 8) {
        sb8 v;
        std::memcpy(&v, value, 8);
        return std::to_string(v);
    }
    if (type == SQLT_BDOUBLE) {
        double d;
        std::memcpy(&d, value, 8);
        std::ostringstream out;
        out << d;
        return out.str();
    }
    if (type == SQLT_LBI || type == SQLT_BIN) {
        static const char* hex = "0123456789ABCDEF";
        std::string out;
        for (sb4 i = 0; i < size; ++i) {
            const unsigned char b = static_cast<const unsigned char*>(value)[i];
            out += hex[b >> 4];
            out += hex[b & 15];
        }
        return out;
    }
    return std::string(static_cast<const char*>(value), size_t(size));
}

std::string ElementText(const TBind& b, ub4 row) {
    if (b.Indicators && b.Indicators[row] == -1) return "\\N";
    const sb4 size = b.Lengths ? sb4(b.Lengths[row]) : b.Size;
    return BoundText(static_cast<const char*>(b.Value) + size_t(row) * size_t(b.Size), size, b.Type);
}

std::string RowText(const THandle& stmt, ub4 row, const char* separator = "|", bool escaped = false) {
    std::string text;
    for (size_t k = 0; k < stmt.Binds.size(); ++k) {
        const std::string value = ElementText(stmt.Binds[k], row);
        text += (k ? separator : "") + (escaped ? Escaped(value) : value);
    }
    return text;
}

const TRowRule* MatchingRule(const std::vector<TRowRule>& rules, const THandle& stmt, ub4 row) {
    for (const TRowRule& rule : rules)
        if (rule.Position >= 1 && rule.Position <= stmt.Binds.size() && ElementText(stmt.Binds[rule.Position - 1], row) == rule.Value)
            return &rule;
    return nullptr;
}

const TRowRule* FailingRule(const THandle& stmt, ub4 row) { return MatchingRule(State().RowRules, stmt, row); }

void SetResult(const std::string& columns, const std::string& rows);

// The answers of the file TARNLIGHT_STANDIN_ANSWERS names, for a program that loads the
// stand-in itself: blocks of a line "when <text>", lines "column <name>" with the type, size,
// precision and scale after the name, and lines "row <values>"; the parts of a line are
// separated by the unit separator 0x1F (names hold ":" and ";"), a NULL value is \N. A query
// gets the rows of the first block whose text it contains, any other query none.
struct TAnswer {
    std::string When;
    std::vector<TColumn> Columns;
    std::vector<std::vector<std::optional<std::string>>> Rows;
};

const std::vector<TAnswer>& Answers() {
    static const std::vector<TAnswer> answers = [] {
        std::vector<TAnswer> list;
        const char* path = std::getenv("TARNLIGHT_STANDIN_ANSWERS");
        if (!path || !*path) return list;
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("when ", 0) == 0) {
                list.push_back({line.substr(5), {}, {}});
            } else if (!list.empty() && line.rfind("column ", 0) == 0) {
                const auto f = Split(line.substr(7), '\x1f');
                if (f.size() < 5) continue;
                list.back().Columns.push_back(
                    {f[0], ub2(std::stoi(f[1])), ub2(std::stoi(f[2])), sb2(std::stoi(f[3])), sb1(std::stoi(f[4]))});
            } else if (!list.empty() && line.rfind("columns ", 0) == 0) {
                // The older form: every column on one line, as tlstandin_set_result takes them.
                for (const std::string& column : Split(line.substr(8), ';')) {
                    const auto f = Split(column, ':');
                    if (f.size() < 5) continue;
                    list.back().Columns.push_back(
                        {f[0], ub2(std::stoi(f[1])), ub2(std::stoi(f[2])), sb2(std::stoi(f[3])), sb1(std::stoi(f[4]))});
                }
            } else if (!list.empty() && line.rfind("row ", 0) == 0 && line.find('\x1f') == std::string::npos &&
                       list.back().Columns.size() > 1 && line.find('|') != std::string::npos) {
                std::vector<std::optional<std::string>> row;
                for (const std::string& v : Split(line.substr(4) + "|", '|')) row.push_back(v == "\\N" ? std::nullopt : std::optional(v));
                row.resize(list.back().Columns.size());
                list.back().Rows.push_back(row);
            } else if (!list.empty() && line.rfind("row ", 0) == 0) {
                std::vector<std::optional<std::string>> row;
                for (const std::string& v : Split(line.substr(4) + "\x1f", '\x1f'))
                    row.push_back(v == "\\N" ? std::nullopt : std::optional(v));
                row.resize(list.back().Columns.size());
                list.back().Rows.push_back(row);
            }
        }
        return list;
    }();
    return answers;
}

void AnswerFromFile(const std::string& sql) {
    if (Answers().empty() || !IsSelect(sql)) return;
    for (const TAnswer& a : Answers())
        if (sql.find(a.When) != std::string::npos) {
            State().Columns = a.Columns;
            State().Rows = a.Rows;
            return;
        }
    SetResult("", "");
}

}  // namespace

#define STANDIN_EXPORT extern "C" __attribute__((visibility("default")))

// --- test controls ---

STANDIN_EXPORT const char* tlstandin_log() { return State().Log.c_str(); }

STANDIN_EXPORT unsigned tlstandin_statement_count() { return unsigned(State().Statements.size()); }

STANDIN_EXPORT const char* tlstandin_statement(unsigned i) {
    return i < State().Statements.size() ? State().Statements[i].c_str() : "";
}

STANDIN_EXPORT int tlstandin_live_handles() { return State().Live; }

STANDIN_EXPORT void tlstandin_reset() {
    const int live = State().Live;
    State() = TState{};
    State().Live = live;
}

namespace {
void SetResult(const std::string& columns, const std::string& rows) {
    TState& s = State();
    s.Columns.clear();
    s.Rows.clear();
    for (const std::string& column : Split(columns, ';')) {
        const auto f = Split(column, ':');
        if (f.size() < 5) continue;
        s.Columns.push_back({f[0], ub2(std::stoi(f[1])), ub2(std::stoi(f[2])), sb2(std::stoi(f[3])), sb1(std::stoi(f[4]))});
    }
    for (const std::string& line : Split(rows, '\n')) {
        std::vector<std::optional<std::string>> row;
        for (const std::string& v : Split(line + "|", '|')) row.push_back(v == "\\N" ? std::nullopt : std::optional(v));
        row.resize(s.Columns.size());
        s.Rows.push_back(row);
    }
}
}  // namespace

// columns: "NAME:type:size:precision:scale;..."; rows: lines of "|"-separated values, "\N" = NULL.
STANDIN_EXPORT void tlstandin_set_result(const char* columns, const char* rows, unsigned rowsAffected) {
    SetResult(columns, rows);
    State().RowsAffected = rowsAffected;
}

// The next call of the named function fails with the given Oracle error.
STANDIN_EXPORT void tlstandin_fail(const char* call, int code, const char* text) {
    State().FailCall = call;
    State().FailCode = code;
    State().FailText = text;
}

// Rows whose bound value at the position equals the value fail from now on, one by one in
// row mode and as batch errors in array executions.
STANDIN_EXPORT void tlstandin_fail_rows(unsigned position, const char* value, int code, const char* text) {
    State().RowRules.push_back({position, value, code, text});
}

// Rows whose bound value at the position equals the value affect no row from now on (an
// UPDATE whose key matches nothing): they are executed, but not counted in the row count.
STANDIN_EXPORT void tlstandin_unmatched_rows(unsigned position, const char* value) {
    State().UnmatchedRules.push_back({position, value, 0, ""});
}

// The session ends at a call: the named one (OCIStmtExecute, OCIStmtFetch2, OCITransCommit,
// ...) succeeds `after` more times, then fails with the given error; every later call that
// needs the server fails with ORA-03114, and nothing more is stored.
STANDIN_EXPORT void tlstandin_lose_session(const char* call, unsigned after, int code, const char* text) {
    TState& s = State();
    s.LoseCall = call;
    s.LoseAfter = after;
    s.LoseCode = code;
    s.LoseText = text;
    s.Lost = false;
}

// What OCIStmtExecute returns when rows of a batch-error execution failed.
STANDIN_EXPORT void tlstandin_batch_status(int status) { State().BatchStatus = status; }

// --- OCI ---

STANDIN_EXPORT sword OCIEnvNlsCreate(OCIEnv** envp, ub4 mode, void*, void* (*)(void*, size_t), void* (*)(void*, void*, size_t),
                                     void (*)(void*, void*), size_t, void**, ub2 charset, ub2 ncharset) {
    Log("OCIEnvNlsCreate mode=" + std::to_string(mode) + " charset=" + std::to_string(charset) +
        " ncharset=" + std::to_string(ncharset));
    *envp = reinterpret_cast<OCIEnv*>(New(OCI_HTYPE_ENV));
    return OCI_SUCCESS;
}

STANDIN_EXPORT sword OCIHandleAlloc(const void*, void** hndlpp, ub4 type, size_t, void**) {
    *hndlpp = New(type);
    return OCI_SUCCESS;
}

STANDIN_EXPORT sword OCIHandleFree(void* hndlp, ub4 type) {
    if (!hndlp || H(hndlp)->Type != type) return OCI_INVALID_HANDLE;
    Delete(hndlp);
    return OCI_SUCCESS;
}

STANDIN_EXPORT sword OCIDescriptorAlloc(const void*, void** descpp, ub4 type, size_t, void**) {
    *descpp = New(type);
    return OCI_SUCCESS;
}

STANDIN_EXPORT sword OCIDescriptorFree(void* descp, ub4 type) { return OCIHandleFree(descp, type); }

STANDIN_EXPORT sword OCIServerAttach(OCIServer*, OCIError* errhp, const OraText* dblink, sb4 len, ub4) {
    Log("OCIServerAttach dblink=" + std::string(reinterpret_cast<const char*>(dblink), size_t(len)));
    return Fails("OCIServerAttach", errhp) ? OCI_ERROR : OCI_SUCCESS;
}

STANDIN_EXPORT sword OCIServerDetach(OCIServer*, OCIError*, ub4) {
    Log("OCIServerDetach");
    return OCI_SUCCESS;
}

STANDIN_EXPORT sword OCISessionBegin(OCISvcCtx*, OCIError* errhp, OCISession*, ub4 credt, ub4 mode) {
    Log("OCISessionBegin cred=" + std::to_string(credt) + " mode=" + std::to_string(mode));
    return Fails("OCISessionBegin", errhp) ? OCI_ERROR : OCI_SUCCESS;
}

STANDIN_EXPORT sword OCISessionEnd(OCISvcCtx*, OCIError*, OCISession*, ub4) {
    Log("OCISessionEnd");
    return OCI_SUCCESS;
}

STANDIN_EXPORT sword OCIAttrSet(void* target, ub4 type, void* value, ub4 size, ub4 attr, OCIError*) {
    std::string text;
    if (attr == OCI_ATTR_USERNAME && type == OCI_HTYPE_SESSION) text = " value=" + std::string(static_cast<char*>(value), size);
    if (attr == OCI_ATTR_PREFETCH_ROWS) text = " value=" + std::to_string(*static_cast<ub4*>(value));
    if (attr == OCI_ATTR_CHARSET_FORM) text = " value=" + std::to_string(*static_cast<ub1*>(value));
    if (attr == OCI_ATTR_CALL_TIMEOUT) text = " value=" + std::to_string(*static_cast<ub4*>(value));
    if (attr != OCI_ATTR_PASSWORD) Log("OCIAttrSet type=" + std::to_string(type) + " attr=" + std::to_string(attr) + text);
    (void)target;
    return OCI_SUCCESS;
}

STANDIN_EXPORT sword OCIAttrGet(const void* target, ub4 type, void* value, ub4* sizep, ub4 attr, OCIError*) {
    THandle* h = H(target);
    const TState& s = State();
    if (type == OCI_HTYPE_ERROR && attr == OCI_ATTR_DML_ROW_OFFSET) {
        *static_cast<ub4*>(value) = h->RowOffset;
        return OCI_SUCCESS;
    }
    if (type == OCI_HTYPE_STMT) {
        switch (attr) {
            case OCI_ATTR_STMT_TYPE: *static_cast<ub2*>(value) = IsSelect(h->Sql) ? OCI_STMT_SELECT : 4; return OCI_SUCCESS;
            case OCI_ATTR_PARAM_COUNT: *static_cast<ub4*>(value) = ub4(s.Columns.size()); return OCI_SUCCESS;
            case OCI_ATTR_ROW_COUNT: *static_cast<ub4*>(value) = h->RowCount; return OCI_SUCCESS;
            case OCI_ATTR_NUM_DML_ERRORS: *static_cast<ub4*>(value) = h->NumDmlErrors; return OCI_SUCCESS;
            case OCI_ATTR_ROWS_FETCHED: *static_cast<ub4*>(value) = h->Fetched; return OCI_SUCCESS;
            default: return OCI_ERROR;
        }
    }
    if (type == OCI_DTYPE_PARAM && h->Column < s.Columns.size()) {
        const TColumn& c = s.Columns[h->Column];
        switch (attr) {
            case OCI_ATTR_DATA_TYPE: *static_cast<ub2*>(value) = c.Type; return OCI_SUCCESS;
            case OCI_ATTR_DATA_SIZE: *static_cast<ub2*>(value) = c.Size; return OCI_SUCCESS;
            case OCI_ATTR_CHAR_SIZE: *static_cast<ub2*>(value) = c.Type == SQLT_CHR ? c.Size : 0; return OCI_SUCCESS;
            case OCI_ATTR_PRECISION: *static_cast<sb2*>(value) = c.Precision; return OCI_SUCCESS;
            case OCI_ATTR_SCALE: *static_cast<sb1*>(value) = c.Scale; return OCI_SUCCESS;
            case OCI_ATTR_CHARSET_FORM: *static_cast<ub1*>(value) = SQLCS_IMPLICIT; return OCI_SUCCESS;
            case OCI_ATTR_NAME:
                h->NameBuffer = c.Name;
                *static_cast<OraText**>(value) = reinterpret_cast<OraText*>(h->NameBuffer.data());
                if (sizep) *sizep = ub4(h->NameBuffer.size());
                return OCI_SUCCESS;
            default: return OCI_ERROR;
        }
    }
    return OCI_ERROR;
}

STANDIN_EXPORT sword OCIParamGet(const void* hndlp, ub4 htype, OCIError*, void** parmdpp, ub4 pos) {
    if (htype == OCI_HTYPE_ERROR) {
        // One row's error of a batch-error execution, copied into the caller's error handle.
        const THandle* source = H(hndlp);
        THandle* target = *parmdpp ? H(*parmdpp) : nullptr;
        if (!target || target->Type != OCI_HTYPE_ERROR || pos >= source->BatchErrors.size()) return OCI_ERROR;
        const TRowError& e = source->BatchErrors[pos];
        target->RowOffset = e.Row;
        target->ErrorCode = e.Code;
        target->ErrorText = e.Text;
        return OCI_SUCCESS;
    }
    THandle* param = New(OCI_DTYPE_PARAM);
    param->Column = pos - 1;
    *parmdpp = param;
    return OCI_SUCCESS;
}

STANDIN_EXPORT sword OCIStmtPrepare2(OCISvcCtx*, OCIStmt** stmtp, OCIError* errhp, const OraText* stmt, ub4 len,
                                     const OraText*, ub4, ub4, ub4) {
    const std::string sql(reinterpret_cast<const char*>(stmt), len);
    Log("OCIStmtPrepare2 sql=" + sql);
    State().Statements.push_back(sql);
    FileLog("sql", Escaped(sql));
    AnswerFromFile(sql);
    if (Fails("OCIStmtPrepare2", errhp)) return OCI_ERROR;
    THandle* h = New(OCI_HTYPE_STMT);
    h->Sql = sql;
    *stmtp = reinterpret_cast<OCIStmt*>(h);
    return OCI_SUCCESS;
}

STANDIN_EXPORT sword OCIStmtRelease(OCIStmt* stmtp, OCIError*, const OraText*, ub4, ub4) {
    Log("OCIStmtRelease");
    return OCIHandleFree(stmtp, OCI_HTYPE_STMT);
}

STANDIN_EXPORT sword OCIBindByPos(OCIStmt* stmtp, OCIBind** bindp, OCIError* errhp, ub4 position, void* valuep,
                                  sb4 value_sz, ub2 dty, void* indp, ub2* alenp, ub2*, ub4, ub4*, ub4) {
    const sb2 indicator = indp ? *static_cast<sb2*>(indp) : 0;
    Log("OCIBindByPos pos=" + std::to_string(position) + " dty=" + std::to_string(dty) +
        (indicator == -1 ? std::string(" null") : " value=" + BoundText(valuep, alenp ? sb4(*alenp) : value_sz, dty)));
    if (Fails("OCIBindByPos", errhp)) return OCI_ERROR;
    auto& binds = H(stmtp)->Binds;
    if (binds.size() < position) binds.resize(position);
    binds[position - 1] = {valuep, value_sz, dty, static_cast<sb2*>(indp), alenp};
    auto bind = std::make_unique<THandle>();
    bind->Type = OCI_HTYPE_BIND;
    *bindp = reinterpret_cast<OCIBind*>(bind.get());
    H(stmtp)->Children.push_back(std::move(bind));
    return OCI_SUCCESS;
}

STANDIN_EXPORT sword OCIDefineByPos(OCIStmt* stmtp, OCIDefine** defnp, OCIError*, ub4 position, void* valuep, sb4 value_sz,
                                    ub2 dty, void* indp, ub2* rlenp, ub2*, ub4) {
    Log("OCIDefineByPos pos=" + std::to_string(position) + " dty=" + std::to_string(dty) + " size=" + std::to_string(value_sz));
    THandle* stmt = H(stmtp);
    if (stmt->Defines.size() < position) stmt->Defines.resize(position);
    stmt->Defines[position - 1] = {valuep, value_sz, dty, static_cast<sb2*>(indp), rlenp};
    auto define = std::make_unique<THandle>();
    define->Type = OCI_HTYPE_DEFINE;
    *defnp = reinterpret_cast<OCIDefine*>(define.get());
    stmt->Children.push_back(std::move(define));
    return OCI_SUCCESS;
}

STANDIN_EXPORT sword OCIStmtExecute(OCISvcCtx*, OCIStmt* stmtp, OCIError* errhp, ub4 iters, ub4, const OCISnapshot*,
                                    OCISnapshot*, ub4 mode) {
    Log("OCIStmtExecute iters=" + std::to_string(iters) + " mode=" + std::to_string(mode));
    THandle* stmt = H(stmtp);
    stmt->NumDmlErrors = 0;
    // A program run against answers from a file finds every row it writes taken.
    stmt->RowCount = Answers().empty() ? State().RowsAffected : iters;
    if (errhp) H(errhp)->BatchErrors.clear();
    if (SessionEnds("OCIStmtExecute", errhp)) return OCI_ERROR;
    if (Fails("OCIStmtExecute", errhp)) return OCI_ERROR;
    stmt->NextRow = 0;
    AnswerFromFile(stmt->Sql);
    if (IsSelect(stmt->Sql) || iters == 0) return OCI_SUCCESS;
    // Every row is logged with its values as taken ("row") or refused ("rejected").
    const bool batchErrors = (mode & OCI_BATCH_ERRORS) != 0;
    std::vector<TRowError> errors;
    ub4 unmatched = 0;
    for (ub4 row = 0; row < iters; ++row) {
        const TRowRule* rule = FailingRule(*stmt, row);
        Log(std::string(rule ? "  rejected " : "  row ") + RowText(*stmt, row));
        FileLog(rule ? "rejected" : "row", RowText(*stmt, row, "\x1f", true));
        if (!rule) {
            if (MatchingRule(State().UnmatchedRules, *stmt, row)) ++unmatched;
            continue;
        }
        errors.push_back({row, rule->Code, rule->Text});
        if (!batchErrors) {
            // Without batch errors an array execution stops at its first failing row.
            H(errhp)->ErrorCode = rule->Code;
            H(errhp)->ErrorText = rule->Text;
            stmt->RowCount = row;
            return OCI_ERROR;
        }
    }
    if (batchErrors) stmt->RowCount = iters - ub4(errors.size()) - unmatched;
    else if (unmatched > 0) stmt->RowCount = 0;
    if (errors.empty()) return OCI_SUCCESS;
    stmt->NumDmlErrors = ub4(errors.size());
    H(errhp)->BatchErrors = errors;
    H(errhp)->ErrorCode = 24381;
    H(errhp)->ErrorText = "ORA-24381: error(s) in array DML";
    return State().BatchStatus;
}

STANDIN_EXPORT sword OCIStmtFetch2(OCIStmt* stmtp, OCIError* errhp, ub4 nrows, ub2, sb4, ub4) {
    Log("OCIStmtFetch2 nrows=" + std::to_string(nrows));
    if (SessionEnds("OCIStmtFetch2", errhp)) return OCI_ERROR;
    if (Fails("OCIStmtFetch2", errhp)) return OCI_ERROR;
    THandle* stmt = H(stmtp);
    const auto& rows = State().Rows;
    ub4 count = 0;
    for (; count < nrows && stmt->NextRow < rows.size(); ++count, ++stmt->NextRow) {
        const auto& row = rows[stmt->NextRow];
        for (size_t c = 0; c < stmt->Defines.size() && c < row.size(); ++c) {
            const TDefine& d = stmt->Defines[c];
            if (!row[c]) {
                d.Indicators[count] = -1;
                continue;
            }
            const size_t n = std::min(row[c]->size(), size_t(d.Size));
            std::memcpy(static_cast<char*>(d.Value) + size_t(count) * size_t(d.Size), row[c]->data(), n);
            d.Lengths[count] = ub2(n);
            d.Indicators[count] = n < row[c]->size() ? sb2(row[c]->size()) : 0;
        }
    }
    stmt->Fetched = count;
    return count < nrows ? OCI_NO_DATA : OCI_SUCCESS;
}

STANDIN_EXPORT sword OCIBreak(void* hndlp, OCIError*) {
    Log("OCIBreak type=" + std::to_string(H(hndlp)->Type));
    return OCI_SUCCESS;
}

STANDIN_EXPORT sword OCITransCommit(OCISvcCtx*, OCIError* errhp, ub4) {
    Log("OCITransCommit");
    if (SessionEnds("OCITransCommit", errhp)) return OCI_ERROR;
    return Fails("OCITransCommit", errhp) ? OCI_ERROR : OCI_SUCCESS;
}

STANDIN_EXPORT sword OCITransRollback(OCISvcCtx*, OCIError* errhp, ub4) {
    Log("OCITransRollback");
    return SessionEnds("OCITransRollback", errhp) ? OCI_ERROR : OCI_SUCCESS;
}

STANDIN_EXPORT sword OCIErrorGet(void* hndlp, ub4 recordno, OraText*, sb4* errcodep, OraText* bufp, ub4 bufsiz, ub4) {
    THandle* h = H(hndlp);
    if (recordno != 1 || h->ErrorText.empty()) return OCI_NO_DATA;
    *errcodep = h->ErrorCode;
    const size_t n = std::min(h->ErrorText.size(), size_t(bufsiz) - 1);
    std::memcpy(bufp, h->ErrorText.data(), n);
    bufp[n] = 0;
    return OCI_SUCCESS;
}

STANDIN_EXPORT sword OCIServerVersion(void*, OCIError* errhp, OraText* bufp, ub4 bufsz, ub1) {
    if (SessionEnds("OCIServerVersion", errhp)) return OCI_ERROR;
    const char* text = "Oracle Database 19c Stand-in Edition Release 19.0.0.0.0 - Production";
    std::strncpy(reinterpret_cast<char*>(bufp), text, bufsz - 1);
    bufp[bufsz - 1] = 0;
    return OCI_SUCCESS;
}

STANDIN_EXPORT sword OCILobGetLength2(OCISvcCtx*, OCIError* errhp, OCILobLocator*, oraub8* lenp) {
    if (SessionEnds("OCILobGetLength2", errhp)) return OCI_ERROR;
    *lenp = 0;
    return OCI_SUCCESS;
}

STANDIN_EXPORT sword OCILobRead2(OCISvcCtx*, OCIError*, OCILobLocator*, oraub8* byte_amtp, oraub8* char_amtp, oraub8, void*,
                                 oraub8, ub1, void*, OCICallbackLobRead2, ub2, ub1) {
    *byte_amtp = 0;
    *char_amtp = 0;
    return OCI_SUCCESS;
}
