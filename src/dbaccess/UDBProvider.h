#pragma once

#include "dbaccess/UDBConnectionParams.h"
#include "dbaccess/UDBError.h"
#include "dbaccess/UDBField.h"
#include "dbaccess/UDBParam.h"
#include "dbaccess/UParamParser.h"

#include <memory>
#include <vector>

// What a database provider implements. TDBConnection and TDBQuery are the only users; the
// rest of the program never sees these classes.

using TDBRow = std::vector<TDBValue>;

class TDBProviderStatement {
public:
    virtual ~TDBProviderStatement() = default;

    virtual void Prepare(const TParsedSql& sql, const TDBParams& params) = 0;
    virtual void Unprepare() = 0;
    virtual bool Prepared() const = 0;
    // Runs a statement that returns no rows to the caller; the number of rows affected.
    virtual qint64 Execute(const TParsedSql& sql, const TDBParams& params) = 0;
    // Runs a statement that returns no rows once for every parameter set, in as few round trips
    // as the provider can. A row that fails does not stop the others: its error comes back with
    // the row's index as RowOffset, in row order. Errors that concern the statement as a whole
    // are raised. Without a way of its own, the provider executes row by row.
    // ArrayRowsAffected then holds the rows the executions affected together (an UPDATE whose
    // key matches nothing affects none).
    virtual std::vector<TDBError> ExecuteArray(const TParsedSql& sql, const std::vector<TDBParams>& rows) {
        std::vector<TDBError> errors;
        ArrayRowsAffected = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            try {
                const qint64 affected = Execute(sql, rows[i]);
                ArrayRowsAffected += affected;
            } catch (const TDBError& e) {
                // Rows are not refused by a connection that is gone: the error is the batch's.
                if (SessionGone()) throw;
                errors.emplace_back(e.Provider(), e.Action(), e.NativeCode(), e.ServerMessage(), e.Sql(), qint64(i));
            }
        }
        return errors;
    }
    qint64 ArrayRowsAffected = 0;
    // The connection the statement runs on ended for good (see TDBProviderConnection::Connected).
    virtual bool SessionGone() const { return false; }
    // Starts a forward-only result; afterwards Fields() describes its columns.
    virtual void Open(const TParsedSql& sql, const TDBParams& params, int fetchRows) = 0;
    // Puts the next rows (at most the fetch size) into rows in place of what it held, reusing
    // its storage; false once the result is exhausted and rows is left empty.
    virtual bool Fetch(std::vector<TDBRow>& rows) = 0;
    virtual void CloseResult() = 0;
    virtual const std::vector<TDBFieldDef>& Fields() const = 0;
    // Column descriptions without running the statement.
    virtual std::vector<TDBFieldDef> Describe(const TParsedSql& sql, const TDBParams& params) = 0;
};

class TDBProviderConnection {
public:
    virtual ~TDBProviderConnection() = default;

    virtual QString ProviderName() const = 0;
    virtual void Open(const TDBConnectionParams& params) = 0;
    virtual void Close() = 0;
    virtual bool Connected() const = 0;
    virtual QString ServerVersion() = 0;
    virtual void StartTransaction() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    virtual bool InTransaction() const = 0;
    virtual std::unique_ptr<TDBProviderStatement> NewStatement() = 0;
    // Asks the server to abandon the statement running on this connection, which then fails
    // with the server's cancel error. Safe to call from any thread, also while another thread
    // waits in a call of this connection, and harmless when nothing runs.
    virtual void Cancel() {}
    // How long one statement may run and how long it may wait for a lock on this session, in
    // seconds (0: no limit). A statement that passes either fails with the server's error.
    virtual void SetWaitLimits(int statementSeconds, int lockSeconds) { (void)statementSeconds, (void)lockSeconds; }

    // Bulk loading through "COPY … FROM STDIN": data holds whole rows in the server's text
    // form. Providers without it keep the defaults and are never asked to copy.
    virtual bool CanCopyIn() const { return false; }
    // Runs the COPY statement with data as its input; the number of rows it stored. Either
    // every row is stored or, on an error, none.
    virtual qint64 CopyIn(const QString& sql, const QByteArray& data) {
        (void)sql, (void)data;
        return -1;
    }
    // A COPY may be started before its rows are all known, so that the server prepares it and
    // reads the first rows while the rest are made: StartCopyIn sends the statement,
    // FeedCopyIn hands over the rows so far (data only ever grows), and CopyIn with the same
    // statement and all the rows ends it. Nothing is stored before CopyIn; any other use of
    // the connection meanwhile, or CancelCopyIn, abandons the started COPY, and CopyIn then
    // runs it whole. Providers may ignore the hints.
    virtual void StartCopyIn(const QString& sql) { (void)sql; }
    virtual void FeedCopyIn(const QByteArray& data) { (void)data; }
    virtual void CancelCopyIn() {}
};
