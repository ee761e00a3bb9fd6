#pragma once

#include <QString>
#include <QStringList>

class QTableWidget;

// Row access to the item grid that the three column controllers of the item map share:
// column 0 the include tick, 1 the source item, 2 the destination item, 3 the fields cell.
// Filling blocks the grid's signals and painting, so thousands of rows appear at once.
class TItemMapGrid {
public:
    enum TColumn { kInclude = 0, kSource = 1, kDest = 2, kFields = 3, kColumnCount = 4 };

    explicit TItemMapGrid(QTableWidget& grid) : FGrid(grid) {}

    // One ticked row per name, without destination.
    void Fill(const QStringList& sourceNames);
    int RowCount() const;
    QString SourceName(int row) const;
    QString DestName(int row) const;
    void SetDestName(int row, const QString& name);
    bool IsTicked(int row) const;
    void SetTicked(int row, bool ticked);
    void SetAllTicked(bool ticked);
    // Makes the row current and gives the grid the focus.
    void FocusRow(int row, int column = kSource);
    QTableWidget& Widget() const { return FGrid; }

private:
    QTableWidget& FGrid;
};

// Keeps a grid's signals and painting off while many cells change.
class TGridFillGuard {
public:
    explicit TGridFillGuard(QTableWidget& grid);
    ~TGridFillGuard();
    TGridFillGuard(const TGridFillGuard&) = delete;
    TGridFillGuard& operator=(const TGridFillGuard&) = delete;

private:
    QTableWidget& FGrid;
    bool FSignalsBlocked;
    bool FUpdates;
};
