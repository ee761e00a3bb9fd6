#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The rows of a column map as a grid shows them: include flag, source column, target field
// (an index into the target list, -1 for none), format, NULLIF text and the per-field flag,
// which no column shows but every map carries. Only the include box, the target, the format
// and the NULLIF text can be edited.
class TFieldMapGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum TColumn { colInclude = 0, colSource = 1, colTarget = 2, colFormat = 3, colNullIf = 4, colCount = 5 };

    struct TRow {
        bool Include = true;
        QString Source;
        int Target = -1;
        QString Format;
        QString NullIf;
        bool KeyFlag = false;
    };

    // Five column captions, in column order.
    explicit TFieldMapGridModel(const QStringList& captions, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Replaces every row at once (one reset, however many rows).
    void SetRows(QList<TRow> rows);
    const QList<TRow>& Rows() const { return FRows; }
    const TRow& Row(int row) const { return FRows.at(row); }

    // The target list; rows keep their indexes, so set it before the rows' targets.
    void SetTargetList(const QStringList& targets);
    const QStringList& TargetList() const { return FTargets; }
    // The index of the entry equal to name ignoring case, or -1.
    int TargetIndexOf(const QString& name) const;
    void SetFormatList(const QStringList& formats) { FFormats = formats; }
    const QStringList& FormatList() const { return FFormats; }

    void SetInclude(int row, bool include);
    void SetAllIncluded(bool include);
    void SetTarget(int row, int target);
    QString TargetName(int row) const;
    void SetFormat(int row, const QString& format);
    void SetNullIf(int row, const QString& nullIf);
    void SetKeyFlag(int row, bool flag);

    // The user chose a target in the grid (not called for changes made from code).
    std::function<void(int row)> OnTargetEdited;

private:
    void RowChanged(int row, int first, int last);

    QStringList FCaptions;
    QList<TRow> FRows;
    QStringList FTargets;
    QHash<QString, int> FTargetIndex;  // lower-cased name → first index
    QStringList FFormats;
};
