#pragma once

#include "dbaccess/UDBField.h"
#include "dbaccess/UDBProvider.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <map>
#include <memory>
#include <thread>
#include <vector>

class TDBConnection;
class TDBHelper;
class TDBQuery;

// The rows of an open result, read from its cursor as the view asks for them (FetchStep rows
// at a time), so a result of millions of rows shows its first rows at once and holds only
// the rows scrolled to. The view's requests are read off the window thread and the rows
// shown when they arrive; whoever else uses the result's connection waits for a read under
// way first (WaitForFetch). Values are shown as the access layer gives them as text; nulls
// are empty.
class TSqlResultModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int FetchStep = 256;

    explicit TSqlResultModel(QObject* parent = nullptr);
    ~TSqlResultModel() override;

    // Reads the next rows (at most FetchStep) of an open query into rows; call it where the
    // query's work may run (off the window thread for the first rows).
    static void ReadRows(TDBQuery& query, std::vector<TDBRow>& rows, int count = FetchStep);

    // Shows an open query (owned) whose first rows were read already.
    void SetResult(std::unique_ptr<TDBQuery> query, std::vector<TDBRow> firstRows);
    // Closes the result and empties the model.
    void Clear();
    // Closes the result's cursor; the rows read so far stay, no more are read.
    void CloseCursor();
    bool HasResult() const { return FQuery != nullptr; }
    TDBQuery* Query() const { return FQuery.get(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent = {}) const override;
    void fetchMore(const QModelIndex& parent = {}) override;

    // Reads every row that is left (copying a whole column or the whole result needs them).
    void FetchAll();
    // Waits for a read the view asked for; its rows still arrive through the event loop.
    void WaitForFetch();
    bool Fetching() const { return FFetch.joinable(); }

    const TDBFieldDef& Field(int column) const { return FFields.at(size_t(column)); }
    QString ColumnTitle(int column) const;
    const TDBValue& Value(int row, int column) const { return FRows.at(size_t(row)).at(size_t(column)); }

    // Where edits of the result go: one table, its rows found by their primary key. A result
    // without such a table carries the reason instead, and takes no edits.
    struct TEditTarget {
        QString Schema;
        QString Table;
        std::vector<int> KeyColumns;  // result columns of the key, in key order
        std::vector<bool> Editable;   // per result column: a column of the table, not binary
        QString Refusal;              // why the result cannot be edited; empty when it can
    };
    void SetEditTarget(TEditTarget target);
    const TEditTarget& EditTarget() const { return FTarget; }
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Keeps the new text as an edit of the cell (shown at once, written by ApplyEdits).
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool HasEdits() const { return !FEdits.empty(); }
    // Writes every edited row to the table with one UPDATE on its key each, all in one
    // transaction. On an error nothing is written, the edits stay, and the error is raised.
    void ApplyEdits(TDBConnection& connection, const TDBHelper& helper);
    // The writing alone, for a connection in a transaction of its caller's: the updates join
    // it (under a savepoint, so a failure writes nothing) and are not committed. Touches no
    // view, so it may run off the window thread; AcceptEdits then shows the edits as written.
    void WriteEdits(TDBConnection& connection, const TDBHelper& helper) const;
    void AcceptEdits();
    // The statement that writes one edited row: values and key values as the parameters
    // :v0… and :k0…, names quoted in the helper's dialect.
    static QString UpdateStatement(const TDBHelper& helper, const QString& schema, const QString& table,
                                   const QStringList& setColumns, const QStringList& keyColumns);
    void CancelEdits();

Q_SIGNALS:
    // Reading further rows failed; the rows so far stay and no more are read.
    void FetchFailed(const QString& message);

private:
    void FetchArrived(quint64 generation, std::vector<TDBRow> rows, const QString& failure, bool atEnd);
    void InsertRows(std::vector<TDBRow>& rows);

    std::unique_ptr<TDBQuery> FQuery;
    std::thread FFetch;
    // Counts the results shown; rows read for an earlier one are dropped.
    quint64 FGeneration = 0;
    std::vector<TDBFieldDef> FFields;
    std::vector<TDBRow> FRows;
    bool FAtEnd = true;
    TEditTarget FTarget;
    std::map<int, std::map<int, QString>> FEdits;  // row → column → new text
};
