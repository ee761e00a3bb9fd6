#pragma once

#include "dbaccess/UDBField.h"
#include "dbaccess/UDBParam.h"

#include <QString>
#include <memory>
#include <vector>

class TDBConnection;
class TDBError;
class TDBProviderStatement;
struct TParsedSql;

// A statement over a connection: SQL text with ":name" parameters, executed or opened as a
// forward-only result that is fetched FetchRows rows per round trip. Other queries can run on
// the same connection while this one is open.
class TDBQuery {
public:
    static constexpr int DefaultFetchRows = 50;

    explicit TDBQuery(TDBConnection& connection);
    ~TDBQuery();
    TDBQuery(const TDBQuery&) = delete;
    TDBQuery& operator=(const TDBQuery&) = delete;

    // Setting the text closes and unprepares the query; parameters of names that stay keep
    // their values.
    void SetSQL(const QString& sql);
    const QString& SQL() const noexcept;
    // Off: the text goes to the server as it is, ":name" included (scripts, PL/SQL triggers
    // with :new and :old). Takes effect with the next SetSQL.
    void SetParamCheck(bool check) { FParamCheck = check; }
    TDBParams& Params() noexcept { return FParams; }
    TDBParam& ParamByName(const QString& name) { return FParams.ParamByName(name); }

    // Rows per round trip while reading; values below 1 select the default of 50.
    void SetFetchRows(int rows);
    int FetchRows() const noexcept { return FFetchRows; }

    void Prepare();
    void Unprepare();
    bool Prepared() const;

    // Runs the statement; returns the number of rows it affected.
    qint64 Execute();
    qint64 RowsAffected() const noexcept { return FRowsAffected; }
    // Runs the statement once per parameter set (each laid out like Params()), in one round
    // trip where the provider can. Returns the errors of the rows that failed, each with the
    // row's index as RowOffset; the other rows took effect (RowsAffected counts them).
    std::vector<TDBError> ExecuteArray(const std::vector<TDBParams>& rows);

    // Runs the statement and stands on its first row (Eof() at once when there is none).
    void Open();
    void Close();
    bool Active() const noexcept { return FActive; }
    bool Eof() const noexcept;
    void Next();
    // 1-based number of the current row; 0 when there is none.
    qint64 RecNo() const noexcept { return FRecNo; }

    // Rows of the open statement, counted by a separate "select count(*)" over the same text
    // and parameters on the same connection (forward-only results cannot know it in advance).
    qint64 RecordCount();

    int FieldCount() const noexcept { return int(FFields.size()); }
    const std::vector<TDBFieldDef>& Fields() const noexcept { return FFields; }
    const TDBFieldDef& Field(int index) const { return FFields.at(size_t(index)); }
    // -1 when there is no such column; names compare without regard to case.
    int FieldIndex(const QString& name) const;

    bool IsNull(int index) const;
    // The value as text; empty for null. Binary columns give upper-case hexadecimal.
    QString Value(int index) const;
    QString Value(const QString& fieldName) const;
    QByteArray Bytes(int index) const;

    // Column descriptions of the statement without fetching any row.
    std::vector<TDBFieldDef> DescribeFields();

    // For TDBConnection.
    void ReleaseStatement();
    void ConnectionGone();

private:
    TDBConnection& Connection() const;
    TDBProviderStatement& Statement();
    const TDBValue& Current(int index) const;
    void FetchMore();

    TDBConnection* FConnection;
    std::unique_ptr<TDBProviderStatement> FStatement;
    std::unique_ptr<TParsedSql> FParsed;
    TDBParams FParams;
    int FFetchRows = DefaultFetchRows;
    bool FParamCheck = true;
    qint64 FRowsAffected = 0;
    bool FActive = false;
    bool FExhausted = false;
    std::vector<TDBFieldDef> FFields;
    std::vector<std::vector<TDBValue>> FBatch;
    size_t FRowInBatch = 0;
    qint64 FRecNo = 0;
    qint64 FRecordCount = -1;
};
