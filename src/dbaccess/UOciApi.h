#pragma once

// Our declarations of the part of the Oracle Call Interface we use, written from Oracle's
// public OCI documentation. Only the Oracle provider's sources (and the test stand-in library)
// include this header. The client library is loaded at run time, so every function is a
// pointer type resolved by TOciLibrary.

#include <cstddef>
#include <cstdint>

namespace oci {

// Oracle's portable integer types.
using ub1 = std::uint8_t;
using sb1 = std::int8_t;
using ub2 = std::uint16_t;
using sb2 = std::int16_t;
using ub4 = std::uint32_t;
using sb4 = std::int32_t;
using ub8 = std::uint64_t;
using sb8 = std::int64_t;
using oraub8 = std::uint64_t;
using sword = std::int32_t;
using uword = std::uint32_t;
using OraText = unsigned char;

// One distinct incomplete type per handle and descriptor kind, so that a handle of one kind
// cannot be passed where another is expected.
struct OCIEnv;
struct OCIError;
struct OCISvcCtx;
struct OCIServer;
struct OCISession;
struct OCIStmt;
struct OCIBind;
struct OCIDefine;
struct OCIParam;
struct OCILobLocator;
struct OCISnapshot;

// Return codes.
constexpr sword OCI_SUCCESS = 0;
constexpr sword OCI_SUCCESS_WITH_INFO = 1;
constexpr sword OCI_NO_DATA = 100;
constexpr sword OCI_ERROR = -1;
constexpr sword OCI_INVALID_HANDLE = -2;
constexpr sword OCI_NEED_DATA = 99;
constexpr sword OCI_STILL_EXECUTING = -3123;

// Modes.
constexpr ub4 OCI_DEFAULT = 0x00000000;
constexpr ub4 OCI_THREADED = 0x00000001;
constexpr ub4 OCI_DESCRIBE_ONLY = 0x00000010;
constexpr ub4 OCI_COMMIT_ON_SUCCESS = 0x00000020;
// Array DML: rows that fail are reported one by one instead of ending the execution.
constexpr ub4 OCI_BATCH_ERRORS = 0x00000080;

// Handle types.
constexpr ub4 OCI_HTYPE_ENV = 1;
constexpr ub4 OCI_HTYPE_ERROR = 2;
constexpr ub4 OCI_HTYPE_SVCCTX = 3;
constexpr ub4 OCI_HTYPE_STMT = 4;
constexpr ub4 OCI_HTYPE_BIND = 5;
constexpr ub4 OCI_HTYPE_DEFINE = 6;
constexpr ub4 OCI_HTYPE_SERVER = 8;
constexpr ub4 OCI_HTYPE_SESSION = 9;

// Descriptor types.
constexpr ub4 OCI_DTYPE_LOB = 50;
constexpr ub4 OCI_DTYPE_PARAM = 53;

// Attributes.
constexpr ub4 OCI_ATTR_DATA_SIZE = 1;
constexpr ub4 OCI_ATTR_DATA_TYPE = 2;
constexpr ub4 OCI_ATTR_NAME = 4;
constexpr ub4 OCI_ATTR_PRECISION = 5;
constexpr ub4 OCI_ATTR_SCALE = 6;
constexpr ub4 OCI_ATTR_SERVER = 6;   // on a service context
constexpr ub4 OCI_ATTR_SESSION = 7;  // on a service context
constexpr ub4 OCI_ATTR_ROW_COUNT = 9;
constexpr ub4 OCI_ATTR_PREFETCH_ROWS = 11;
constexpr ub4 OCI_ATTR_PARAM_COUNT = 18;
constexpr ub4 OCI_ATTR_USERNAME = 22;
constexpr ub4 OCI_ATTR_PASSWORD = 23;
constexpr ub4 OCI_ATTR_STMT_TYPE = 24;
constexpr ub4 OCI_ATTR_NUM_DML_ERRORS = 73;  // on a statement, after a batch-error execution
constexpr ub4 OCI_ATTR_DML_ROW_OFFSET = 74;  // on a row's error handle: the failing iteration
constexpr ub4 OCI_ATTR_CHARSET_FORM = 32;
constexpr ub4 OCI_ATTR_ROWS_FETCHED = 197;
constexpr ub4 OCI_ATTR_CALL_TIMEOUT = 531;  // on a service context: milliseconds per round trip, 0 none
constexpr ub4 OCI_ATTR_CHAR_USED = 285;
constexpr ub4 OCI_ATTR_CHAR_SIZE = 286;

// Credentials and session modes of OCISessionBegin.
constexpr ub4 OCI_CRED_RDBMS = 1;
constexpr ub4 OCI_CRED_EXT = 2;
constexpr ub4 OCI_SYSDBA = 0x00000002;
constexpr ub4 OCI_SYSOPER = 0x00000004;

// Statement types (OCI_ATTR_STMT_TYPE).
constexpr ub2 OCI_STMT_SELECT = 1;
constexpr ub2 OCI_STMT_BEGIN = 8;
constexpr ub2 OCI_STMT_DECLARE = 9;

// Statement syntax of OCIStmtPrepare2.
constexpr ub4 OCI_NTV_SYNTAX = 1;

// Fetch orientation.
constexpr ub2 OCI_FETCH_NEXT = 0x02;

// Piece of a LOB read.
constexpr ub1 OCI_ONE_PIECE = 0;

// Character set forms.
constexpr ub1 SQLCS_IMPLICIT = 1;
constexpr ub1 SQLCS_NCHAR = 2;

// Character set id of AL32UTF8.
constexpr ub2 OCI_AL32UTF8_CHARSET_ID = 873;

// External and internal data types (SQLT_...).
constexpr ub2 SQLT_CHR = 1;
constexpr ub2 SQLT_NUM = 2;
constexpr ub2 SQLT_INT = 3;
constexpr ub2 SQLT_FLT = 4;
constexpr ub2 SQLT_STR = 5;
constexpr ub2 SQLT_LNG = 8;
constexpr ub2 SQLT_RID = 11;
constexpr ub2 SQLT_DAT = 12;
constexpr ub2 SQLT_BFLOAT = 21;
constexpr ub2 SQLT_BDOUBLE = 22;
constexpr ub2 SQLT_BIN = 23;
constexpr ub2 SQLT_LBI = 24;
constexpr ub2 SQLT_AFC = 96;
constexpr ub2 SQLT_IBFLOAT = 100;
constexpr ub2 SQLT_IBDOUBLE = 101;
constexpr ub2 SQLT_RDD = 104;
constexpr ub2 SQLT_NTY = 108;
constexpr ub2 SQLT_CLOB = 112;
constexpr ub2 SQLT_BLOB = 113;
constexpr ub2 SQLT_BFILEE = 114;
constexpr ub2 SQLT_TIMESTAMP = 187;
constexpr ub2 SQLT_TIMESTAMP_TZ = 188;
constexpr ub2 SQLT_INTERVAL_YM = 189;
constexpr ub2 SQLT_INTERVAL_DS = 190;
constexpr ub2 SQLT_TIMESTAMP_LTZ = 232;
constexpr ub2 SQLT_BOL = 252;

using OCICallbackLobRead2 = sb4 (*)(void* ctxp, const void* bufp, oraub8 len, ub1 piece, void** changed_bufpp,
                                     oraub8* changed_lenp);

// Function types, one per entry point.
using OCIEnvNlsCreate_t = sword (*)(OCIEnv** envp, ub4 mode, void* ctxp, void* (*malocfp)(void*, size_t),
                                    void* (*ralocfp)(void*, void*, size_t), void (*mfreefp)(void*, void*),
                                    size_t xtramem_sz, void** usrmempp, ub2 charset, ub2 ncharset);
using OCIHandleAlloc_t = sword (*)(const void* parenth, void** hndlpp, ub4 type, size_t xtramem_sz, void** usrmempp);
using OCIHandleFree_t = sword (*)(void* hndlp, ub4 type);
using OCIDescriptorAlloc_t = sword (*)(const void* parenth, void** descpp, ub4 type, size_t xtramem_sz,
                                       void** usrmempp);
using OCIDescriptorFree_t = sword (*)(void* descp, ub4 type);
using OCIServerAttach_t = sword (*)(OCIServer* srvhp, OCIError* errhp, const OraText* dblink, sb4 dblink_len, ub4 mode);
using OCIServerDetach_t = sword (*)(OCIServer* srvhp, OCIError* errhp, ub4 mode);
using OCISessionBegin_t = sword (*)(OCISvcCtx* svchp, OCIError* errhp, OCISession* usrhp, ub4 credt, ub4 mode);
using OCISessionEnd_t = sword (*)(OCISvcCtx* svchp, OCIError* errhp, OCISession* usrhp, ub4 mode);
using OCIAttrGet_t = sword (*)(const void* trgthndlp, ub4 trghndltyp, void* attributep, ub4* sizep, ub4 attrtype,
                               OCIError* errhp);
using OCIAttrSet_t = sword (*)(void* trgthndlp, ub4 trghndltyp, void* attributep, ub4 size, ub4 attrtype,
                               OCIError* errhp);
using OCIParamGet_t = sword (*)(const void* hndlp, ub4 htype, OCIError* errhp, void** parmdpp, ub4 pos);
using OCIStmtPrepare2_t = sword (*)(OCISvcCtx* svchp, OCIStmt** stmtp, OCIError* errhp, const OraText* stmt,
                                    ub4 stmt_len, const OraText* key, ub4 keylen, ub4 language, ub4 mode);
using OCIStmtRelease_t = sword (*)(OCIStmt* stmtp, OCIError* errhp, const OraText* key, ub4 keylen, ub4 mode);
using OCIBindByPos_t = sword (*)(OCIStmt* stmtp, OCIBind** bindp, OCIError* errhp, ub4 position, void* valuep,
                                 sb4 value_sz, ub2 dty, void* indp, ub2* alenp, ub2* rcodep, ub4 maxarr_len,
                                 ub4* curelep, ub4 mode);
using OCIDefineByPos_t = sword (*)(OCIStmt* stmtp, OCIDefine** defnp, OCIError* errhp, ub4 position, void* valuep,
                                   sb4 value_sz, ub2 dty, void* indp, ub2* rlenp, ub2* rcodep, ub4 mode);
using OCIStmtExecute_t = sword (*)(OCISvcCtx* svchp, OCIStmt* stmtp, OCIError* errhp, ub4 iters, ub4 rowoff,
                                   const OCISnapshot* snap_in, OCISnapshot* snap_out, ub4 mode);
using OCIStmtFetch2_t = sword (*)(OCIStmt* stmtp, OCIError* errhp, ub4 nrows, ub2 orientation, sb4 scrollOffset,
                                  ub4 mode);
using OCIBreak_t = sword (*)(void* hndlp, OCIError* errhp);
using OCITransCommit_t = sword (*)(OCISvcCtx* svchp, OCIError* errhp, ub4 flags);
using OCITransRollback_t = sword (*)(OCISvcCtx* svchp, OCIError* errhp, ub4 flags);
using OCIErrorGet_t = sword (*)(void* hndlp, ub4 recordno, OraText* sqlstate, sb4* errcodep, OraText* bufp,
                                ub4 bufsiz, ub4 type);
using OCIServerVersion_t = sword (*)(void* hndlp, OCIError* errhp, OraText* bufp, ub4 bufsz, ub1 hndltype);
using OCILobGetLength2_t = sword (*)(OCISvcCtx* svchp, OCIError* errhp, OCILobLocator* locp, oraub8* lenp);
using OCILobRead2_t = sword (*)(OCISvcCtx* svchp, OCIError* errhp, OCILobLocator* locp, oraub8* byte_amtp,
                                oraub8* char_amtp, oraub8 offset, void* bufp, oraub8 bufl, ub1 piece, void* ctxp,
                                OCICallbackLobRead2 cbfp, ub2 csid, ub1 csfrm);

// Every entry point we resolve at load time.
#define TARNLIGHT_OCI_FUNCTIONS(X) \
    X(OCIEnvNlsCreate)             \
    X(OCIHandleAlloc)              \
    X(OCIHandleFree)               \
    X(OCIDescriptorAlloc)          \
    X(OCIDescriptorFree)           \
    X(OCIServerAttach)             \
    X(OCIServerDetach)             \
    X(OCISessionBegin)             \
    X(OCISessionEnd)               \
    X(OCIAttrGet)                  \
    X(OCIAttrSet)                  \
    X(OCIParamGet)                 \
    X(OCIStmtPrepare2)             \
    X(OCIStmtRelease)              \
    X(OCIBindByPos)                \
    X(OCIDefineByPos)              \
    X(OCIStmtExecute)              \
    X(OCIStmtFetch2)               \
    X(OCIBreak)                    \
    X(OCITransCommit)              \
    X(OCITransRollback)            \
    X(OCIErrorGet)                 \
    X(OCIServerVersion)            \
    X(OCILobGetLength2)            \
    X(OCILobRead2)

}  // namespace oci

struct TOciApi {
#define TARNLIGHT_OCI_MEMBER(name) oci::name##_t name = nullptr;
    TARNLIGHT_OCI_FUNCTIONS(TARNLIGHT_OCI_MEMBER)
#undef TARNLIGHT_OCI_MEMBER
};
