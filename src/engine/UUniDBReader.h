#pragma once

#include "engine/UDBReader.h"

#include <memory>

class TDBConnection;
class TDBHelper;
class TDBQuery;

// Reads a statement of a source connection, fetching the configured number of rows per round
// trip. The record count is taken when the reader opens; a count that fails is an error.
class TUniDBReader : public TDBReader {
public:
    TUniDBReader();
    ~TUniDBReader() override;

    virtual void SetConnection(TDBConnection* connection);
    void SetFetchRows(int rows) override { FFetchRows = rows; }
    int GetFetchRows() const override { return FFetchRows; }

    // Runs the statements of SQL (all but the last as a script), opens the last one, reads the
    // column names and counts the rows.
    void Open() override;
    // For a table: only the first count rows. A query runs unchanged.
    void OpenFirst(int count) override;
    void Close() override;
    // Moves forwards to the 1-based index; never backwards.
    void GotoIndex(std::int64_t index) override;
    bool HasNext() const override;
    void Next() override;
    QString GetFieldName(int column) const override;
    QString GetValue(int column) const override;
    bool IsNull(int column) const override;
    QByteArray GetBytes(int column) const override;
    bool IsBinary(int column) const override;
    virtual void CalcRecordCount();
    bool ConnectionLost() const override;

    // Rows per round trip when the source is a stored PostgreSQL table.
    static constexpr int kStoredTableFetchRows = 2000;

private:
    TDBConnection& Connection() const;
    // The configured fetch size, or kStoredTableFetchRows when it is larger and the source is a
    // stored table (see the definition).
    int StoredTableFetchRows() const;
    void ReadFieldNames();

    TDBConnection* FConnection = nullptr;
    std::unique_ptr<TDBHelper> FHelper;
    std::unique_ptr<TDBQuery> FQuery;
    std::vector<bool> FBinary;
    int FFetchRows = 50;
};
