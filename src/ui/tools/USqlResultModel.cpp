/*
 * Serves an open query's rows to a Qt view in batches of at most FetchStep rows. SetResult takes
 * the first rows read elsewhere, fetchMore reads each further batch on one worker thread and hands
 * it back to the model's thread through a queued call, and FetchAll reads the rest in place. A
 * generation counter, raised by SetResult, CloseCursor and Clear, drops batches read for a result
 * since replaced. Cell edits are kept apart from the read rows in FEdits until ApplyEdits or
 * WriteEdits writes them, one keyed UPDATE per row, and AcceptEdits folds them into the rows.
 */
#include "ui/tools/USqlResultModel.h"

#include "db/UDBHelper.h"
#include "db/UStatementSavepoint.h"
#include "dbaccess/UDBConnection.h"
#include "dbaccess/UDBQuery.h"
#include "dbaccess/UFieldKindGroups.h"
#include "platform/UException.h"

#include <QBrush>
#include <QCoreApplication>
#include <QEvent>

TSqlResultModel::TSqlResultModel(QObject* parent) : QAbstractTableModel(parent) {}

// Joining keeps the worker from reading FQuery after the model is gone; a joinable std::thread
// destroyed without a join would also call std::terminate.
TSqlResultModel::~TSqlResultModel() { WaitForFetch(); }

void TSqlResultModel::WaitForFetch() {
    // joinable is false when no read was started or it was joined already, so repeated calls
    // return at once.
    if (FFetch.joinable()) FFetch.join();
}

// Appends to rows and stops after count rows or at Eof, whichever comes first: count 256 on a
// cursor with 100 rows left appends 100 and leaves the cursor at Eof. Null cells keep an empty
// Text and no Bytes; binary columns keep their raw bytes besides the text.
void TSqlResultModel::ReadRows(TDBQuery& query, std::vector<TDBRow>& rows, int count) {
    const int columns = query.FieldCount();
    for (int i = 0; i < count && !query.Eof(); ++i) {
        TDBRow row(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            TDBValue& value = row[size_t(c)];
            value.Null = query.IsNull(c);
            if (value.Null) continue;
            value.Text = query.Value(c);
            if (IsBinaryKind(query.Field(c).DataType)) value.Bytes = query.Bytes(c);
        }
        rows.push_back(std::move(row));
        // The cursor moves only after the row is copied, so Eof at the loop head means no unread
        // row is left.
        query.Next();
    }
}

void TSqlResultModel::SetResult(std::unique_ptr<TDBQuery> query, std::vector<TDBRow> firstRows) {
    WaitForFetch();
    // Raised after the join: a batch read for the previous result that is still queued carries the
    // old number, and FetchArrived drops it.
    ++FGeneration;
    beginResetModel();
    FQuery = std::move(query);
    FFields = FQuery ? FQuery->Fields() : std::vector<TDBFieldDef>();
    FRows = std::move(firstRows);
    // A null query yields no columns and FAtEnd true, so canFetchMore stays false.
    FAtEnd = !FQuery || FQuery->Eof();
    // A new result takes no edits until SetEditTarget supplies a target; flags tests Refusal
    // before Editable, so the empty Editable vector here is never indexed.
    FTarget = TEditTarget{{}, {}, {}, {}, QStringLiteral("There is no result to edit.")};
    FEdits.clear();
    endResetModel();
}

void TSqlResultModel::CloseCursor() {
    WaitForFetch();
    ++FGeneration;
    // No model reset: the view keeps the rows and columns read so far.
    FQuery.reset();
    FAtEnd = true;
}

void TSqlResultModel::Clear() {
    WaitForFetch();
    ++FGeneration;
    beginResetModel();
    FQuery.reset();
    FFields.clear();
    FRows.clear();
    FAtEnd = true;
    FTarget = TEditTarget{{}, {}, {}, {}, QStringLiteral("There is no result to edit.")};
    FEdits.clear();
    endResetModel();
}

int TSqlResultModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(FRows.size());
}

int TSqlResultModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(FFields.size());
}

QVariant TSqlResultModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const auto edited = FEdits.find(index.row());
    const bool isEdited = edited != FEdits.end() && edited->second.count(index.column()) > 0;
    // Cells with a pending edit get a pale yellow background.
    if (role == Qt::BackgroundRole) return isEdited ? QVariant(QBrush(QColor(255, 255, 200))) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    // A pending edit's text wins over the read value in both the display and the edit role.
    if (isEdited) return edited->second.at(index.column());
    const TDBValue& value = Value(index.row(), index.column());
    // A null shows as an empty string, the same as empty text.
    if (value.Null) return QString();
    return value.Text;
}

QString TSqlResultModel::ColumnTitle(int column) const { return Field(column).Name; }

QVariant TSqlResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return section < int(FFields.size()) ? ColumnTitle(section) : QVariant();
    // Rows are numbered from 1 in the vertical header.
    return section + 1;
}

bool TSqlResultModel::canFetchMore(const QModelIndex& parent) const {
    // Stays false until the worker is joined, even once it has finished, so only one read runs at
    // a time and none starts before FetchArrived takes the previous batch.
    return !parent.isValid() && FQuery && !FAtEnd && !FFetch.joinable();
}

void TSqlResultModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    // The server is not waited for here: the rows are shown when they have arrived.
    FFetch = std::thread([this, query = FQuery.get(), generation = FGeneration] {
        std::vector<TDBRow> rows;
        QString failure;
        bool atEnd = true;
        try {
            ReadRows(*query, rows);
            // On an exception atEnd stays true, so a failed read ends further reads, and the rows
            // read before the failure are still delivered.
            atEnd = query->Eof();
        } catch (const Exception& e) {
            failure = e.Message();
        }
        // Queued to the model's thread with the rows moved into the call; Qt discards the call if
        // the model is destroyed before it runs.
        QMetaObject::invokeMethod(
            this,
            [this, generation, rows = std::move(rows), failure, atEnd]() mutable {
                FetchArrived(generation, std::move(rows), failure, atEnd);
            },
            Qt::QueuedConnection);
    });
}

void TSqlResultModel::FetchArrived(quint64 generation, std::vector<TDBRow> rows, const QString& failure, bool atEnd) {
    // This call is the worker's last step, so the join returns promptly and frees FFetch for the
    // next fetchMore.
    WaitForFetch();
    // A stale batch is dropped only after the join, so the thread never stays joinable.
    if (generation != FGeneration) return;
    FAtEnd = atEnd;
    InsertRows(rows);
    // Rows are inserted before the failure is signalled, so they are already shown when the
    // failure is reported.
    if (!failure.isEmpty()) Q_EMIT FetchFailed(failure);
}

void TSqlResultModel::InsertRows(std::vector<TDBRow>& rows) {
    if (rows.empty()) return;
    const int first = int(FRows.size());
    // The last index is inclusive: 256 rows after 512 existing ones insert rows 512 through 767.
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    for (auto& row : rows) FRows.push_back(std::move(row));
    endInsertRows();
}

void TSqlResultModel::FetchAll() {
    WaitForFetch();
    // A read already under way delivers later; its rows come first.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    while (FQuery && !FAtEnd) {
        std::vector<TDBRow> rows;
        QString failure;
        try {
            ReadRows(*FQuery, rows);
        } catch (const Exception& e) {
            failure = e.Message();
        }
        // A failure ends the loop and also stops later fetchMore calls.
        FAtEnd = !failure.isEmpty() || FQuery->Eof();
        InsertRows(rows);
        if (!failure.isEmpty()) Q_EMIT FetchFailed(failure);
    }
}

void TSqlResultModel::SetEditTarget(TEditTarget target) {
    FTarget = std::move(target);
    // Editable is padded with false, or cut, to the column count, so flags can index it for every
    // column.
    FTarget.Editable.resize(FFields.size(), false);
}

Qt::ItemFlags TSqlResultModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && FTarget.Refusal.isEmpty() && FTarget.Editable.at(size_t(index.column())))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool TSqlResultModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    const QString text = value.toString();
    const TDBValue& original = Value(index.row(), index.column());
    auto& row = FEdits[index.row()];
    // Typing a non-null original's text back removes the edit; on a null cell even empty text
    // stays an edit, since writing it turns the null into text.
    if (!original.Null && original.Text == text)
        row.erase(index.column());
    else
        row[index.column()] = text;
    // Emptied rows are removed so HasEdits reports only real edits.
    if (row.empty()) FEdits.erase(index.row());
    Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole, Qt::BackgroundRole});
    return true;
}

void TSqlResultModel::CancelEdits() {
    if (FEdits.empty()) return;
    FEdits.clear();
    Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QString TSqlResultModel::UpdateStatement(const TDBHelper& helper, const QString& schema, const QString& table,
                                        const QStringList& setColumns, const QStringList& keyColumns) {
    QStringList sets, keys;
    for (qsizetype i = 0; i < setColumns.size(); ++i)
        sets << helper.QuoteName(setColumns[i]) + QStringLiteral(" = :v") + QString::number(i);
    for (qsizetype i = 0; i < keyColumns.size(); ++i)
        keys << helper.QuoteName(keyColumns[i]) + QStringLiteral(" = :k") + QString::number(i);
    return QStringLiteral("update ") + helper.GetQualifiedName(schema, table) + QStringLiteral(" set ") +
           sets.join(QStringLiteral(", ")) + QStringLiteral(" where ") + keys.join(QStringLiteral(" and "));
}

void TSqlResultModel::WriteEdits(TDBConnection& connection, const TDBHelper& helper) const {
    if (FEdits.empty()) return;
    if (!FTarget.Refusal.isEmpty()) throw Exception(FTarget.Refusal);
    const QString table = helper.GetQualifiedName(FTarget.Schema, FTarget.Table);
    TStatementSavepoint::Run(connection, [&] {
        // Values and keys are bound, never written into the statement.
        for (const auto& [row, columns] : FEdits) {
            QStringList setNames, keyNames;
            // Both the name list and the v parameters below walk the same column map in column
            // order, so :vN is bound to the value of the Nth name.
            for (const auto& column : columns) setNames << Field(column.first).Name;
            for (int key : FTarget.KeyColumns) keyNames << Field(key).Name;
            TDBQuery update(connection);
            update.SetSQL(UpdateStatement(helper, FTarget.Schema, FTarget.Table, setNames, keyNames));
            int n = 0;
            for (const auto& column : columns)
                update.ParamByName(QStringLiteral("v") + QString::number(n++)).SetString(column.second);
            n = 0;
            for (int key : FTarget.KeyColumns)
                update.ParamByName(QStringLiteral("k") + QString::number(n++)).SetString(Value(row, key).Text);
            // Exactly one row must match; zero or several raise, and the savepoint undoes every
            // row's update.
            if (update.Execute() != 1)
                throw Exception(QStringLiteral("Row %1 was not found in %2 by its key; it may have been changed or deleted "
                                               "meanwhile. Nothing was written.")
                                    .arg(row + 1)
                                    .arg(table));
        }
    });
}

void TSqlResultModel::AcceptEdits() {
    if (FEdits.empty()) return;
    for (const auto& [row, columns] : FEdits)
        for (const auto& column : columns) {
            TDBValue& value = FRows.at(size_t(row)).at(size_t(column.first));
            // Written cells stop being null; clearing FEdits afterwards also removes their
            // highlight.
            value.Null = false;
            value.Text = column.second;
        }
    FEdits.clear();
    Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void TSqlResultModel::ApplyEdits(TDBConnection& connection, const TDBHelper& helper) {
    if (FEdits.empty()) return;
    if (!FTarget.Refusal.isEmpty()) throw Exception(FTarget.Refusal);
    if (connection.InTransaction()) {
        // Inside the caller's transaction the updates join it and are left uncommitted.
        WriteEdits(connection, helper);
        AcceptEdits();
        return;
    }
    // An open result survives a commit but not a rollback of the transaction it was opened
    // in: that transaction ends first, so a refused edit cannot take the rows being read along.
    connection.StartTransaction();
    connection.Commit();
    connection.StartTransaction();
    try {
        WriteEdits(connection, helper);
        connection.Commit();
    } catch (...) {
        try {
            connection.Rollback();
        } catch (const Exception&) {
        }
        throw;
    }
    AcceptEdits();
}
