/*
 * Holds the column map rows and the target list behind a five-column table model. Each row stores
 * its target as an index into the target list, and a hash of lower-cased names finds an index by
 * name. Grid edits arrive through setData and go to the Set methods, which emit dataChanged for
 * just the cells they touch. SetRows instead resets the whole model.
 */
#include "ui/wizard/UFieldMapGridModel.h"

// Pads a short caption list with empty strings up to the five columns; a longer list is kept as
// given.
TFieldMapGridModel::TFieldMapGridModel(const QStringList& captions, QObject* parent)
    : QAbstractTableModel(parent), FCaptions(captions) {
    while (FCaptions.size() < colCount) FCaptions << QString();
}

int TFieldMapGridModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invalid root index has rows.
    return parent.isValid() ? 0 : int(FRows.size());
}

int TFieldMapGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : colCount; }

QVariant TFieldMapGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= FRows.size()) return {};
    const TRow& row = FRows.at(index.row());
    // The include column shows only its check box and has no text in any role.
    if (index.column() == colInclude) {
        if (role == Qt::CheckStateRole) return row.Include ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    switch (index.column()) {
        case colSource: return row.Source;
        case colTarget: return TargetName(index.row());
        case colFormat: return row.Format;
        case colNullIf: return row.NullIf;
        default: return {};
    }
}

// Each editable column accepts only its own role. A typed target name that is not in the list
// stores -1. OnTargetEdited fires only here, so code that calls SetTarget directly never triggers
// it.
bool TFieldMapGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= FRows.size()) return false;
    const int r = index.row();
    switch (index.column()) {
        case colInclude:
            if (role != Qt::CheckStateRole) return false;
            SetInclude(r, value.toInt() == Qt::Checked);
            return true;
        case colTarget:
            if (role != Qt::EditRole) return false;
            SetTarget(r, TargetIndexOf(value.toString()));
            if (OnTargetEdited) OnTargetEdited(r);
            return true;
        case colFormat:
            if (role != Qt::EditRole) return false;
            SetFormat(r, value.toString());
            return true;
        case colNullIf:
            if (role != Qt::EditRole) return false;
            SetNullIf(r, value.toString());
            return true;
        default: return false;
    }
}

Qt::ItemFlags TFieldMapGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == colInclude) result |= Qt::ItemIsUserCheckable;
    // The target column and every column after it (format, NULLIF) are editable; the source column
    // is read-only.
    if (index.column() >= colTarget) result |= Qt::ItemIsEditable;
    return result;
}

QVariant TFieldMapGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return FCaptions.value(section);
    // Row headers count from one, so section 0 shows 1.
    return section + 1;
}

void TFieldMapGridModel::SetRows(QList<TRow> rows) {
    beginResetModel();
    FRows = std::move(rows);
    endResetModel();
}

void TFieldMapGridModel::SetTargetList(const QStringList& targets) {
    FTargets = targets;
    FTargetIndex.clear();
    FTargetIndex.reserve(targets.size());
    // Walks backwards so an earlier entry overwrites a later one with the same lower-cased name;
    // for ["Id", "ID"] the key "id" ends at 0.
    for (int i = int(targets.size()) - 1; i >= 0; --i) FTargetIndex.insert(targets[i].toLower(), i);
    for (TRow& row : FRows)
        if (row.Target >= FTargets.size()) row.Target = -1;
    // Every row's target text may have changed, so the whole target column is reported at once.
    if (!FRows.isEmpty()) Q_EMIT dataChanged(index(0, colTarget), index(int(FRows.size()) - 1, colTarget));
}

int TFieldMapGridModel::TargetIndexOf(const QString& name) const {
    if (name.isEmpty()) return -1;
    return FTargetIndex.value(name.toLower(), -1);
}

void TFieldMapGridModel::SetInclude(int row, bool include) {
    // No signal when the flag already has that value.
    if (FRows[row].Include == include) return;
    FRows[row].Include = include;
    RowChanged(row, colInclude, colInclude);
}

void TFieldMapGridModel::SetAllIncluded(bool include) {
    if (FRows.isEmpty()) return;
    for (TRow& row : FRows) row.Include = include;
    // One signal covers the whole include column, limited to the check state role.
    Q_EMIT dataChanged(index(0, colInclude), index(int(FRows.size()) - 1, colInclude), {Qt::CheckStateRole});
}

void TFieldMapGridModel::SetTarget(int row, int target) {
    // Any index outside the list, negative ones included, is stored as -1.
    FRows[row].Target = target >= 0 && target < FTargets.size() ? target : -1;
    RowChanged(row, colTarget, colTarget);
}

QString TFieldMapGridModel::TargetName(int row) const {
    const int target = FRows.at(row).Target;
    // A row without a valid target shows an empty name.
    return target >= 0 && target < FTargets.size() ? FTargets.at(target) : QString();
}

void TFieldMapGridModel::SetFormat(int row, const QString& format) {
    FRows[row].Format = format;
    RowChanged(row, colFormat, colFormat);
}

void TFieldMapGridModel::SetNullIf(int row, const QString& nullIf) {
    FRows[row].NullIf = nullIf;
    RowChanged(row, colNullIf, colNullIf);
}

// No signal is emitted, because no column shows the key flag.
void TFieldMapGridModel::SetKeyFlag(int row, bool flag) { FRows[row].KeyFlag = flag; }

void TFieldMapGridModel::RowChanged(int row, int first, int last) {
    Q_EMIT dataChanged(index(row, first), index(row, last));
}
