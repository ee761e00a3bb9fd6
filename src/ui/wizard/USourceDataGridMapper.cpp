/*
 * Turns a source's column names and sample rows into a layout table (Map), then writes that table
 * into a QTableWidget (Apply). Fill runs both steps using the grid's font size in pixels. Row 0
 * and column 0 of the layout are header cells, which Apply moves into the grid's header labels.
 */
#include "ui/wizard/USourceDataGridMapper.h"

#include <QFontInfo>
#include <QHeaderView>
#include <QTableWidget>
#include <algorithm>

TSourceDataGridMapper::TLayout TSourceDataGridMapper::Map(const QStringList& columnNames,
                                                           const QList<QStringList>& rows, int fontSize) {
    TLayout layout;
    // An empty list still yields one blank data column, making 2 with the header column. Empty
    // rows likewise give one blank row. For example, 3 names give ColCount 4.
    layout.ColCount = columnNames.isEmpty() ? 2 : int(columnNames.size()) + 1;
    layout.RowCount = rows.isEmpty() ? 2 : int(rows.size()) + 1;
    layout.Cells = QList<QStringList>(layout.RowCount, QStringList(layout.ColCount));
    layout.ColWidths = QList<int>(layout.ColCount, kDefaultColumnWidth);
    for (int c = 0; c < columnNames.size(); ++c) {
        layout.Cells[0][c + 1] = columnNames[c];
        // A header's width starts at font size times name length with no cap, e.g. 12 px × 8
        // characters = 96.
        layout.ColWidths[c + 1] = fontSize * int(columnNames[c].size());
    }
    for (int r = 0; r < rows.size(); ++r) {
        QStringList& cells = layout.Cells[r + 1];
        cells[0] = QString::number(r + 1);
        const QStringList& values = rows[r];
        // Values past the last named column are dropped, and a short row leaves its remaining
        // cells empty.
        for (int c = 0; c < values.size() && c + 1 < layout.ColCount; ++c) {
            const QString& value = values[c];
            cells[c + 1] = value;
            int& width = layout.ColWidths[c + 1];
            // The width is carried over from the header and from each earlier value of the same
            // column.
            width = FittedWidth(width, fontSize, value.size());
        }
    }
    return layout;
}

void TSourceDataGridMapper::Apply(const TLayout& layout, QTableWidget& grid) {
    // Repaints pause while the grid is rebuilt. Afterwards the previous setting is restored, so a
    // grid that was already disabled stays disabled.
    const bool updates = grid.updatesEnabled();
    grid.setUpdatesEnabled(false);
    grid.clear();
    grid.setColumnCount(layout.ColCount - 1);
    grid.setRowCount(layout.RowCount - 1);
    // The headers are row 0 without its corner cell, and the row labels are the numbers in column
    // 0.
    QStringList headers = layout.Cells[0].mid(1);
    grid.setHorizontalHeaderLabels(headers);
    QStringList numbers;
    for (int r = 1; r < layout.RowCount; ++r) numbers << layout.Cells[r][0];
    grid.setVerticalHeaderLabels(numbers);
    for (int r = 1; r < layout.RowCount; ++r)
        for (int c = 1; c < layout.ColCount; ++c) {
            auto* item = new QTableWidgetItem(layout.Cells[r][c]);
            // Cells can be selected but not edited.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            grid.setItem(r - 1, c - 1, item);
        }
    for (int c = 1; c < layout.ColCount; ++c) grid.setColumnWidth(c - 1, layout.ColWidths[c]);
    grid.setUpdatesEnabled(updates);
}

int TSourceDataGridMapper::FittedWidth(int width, int fontSize, qsizetype textLength) {
    // A width already over the cap returns the cap. Otherwise the width grows to fit, e.g. 64 with
    // a 12 px font and 10 characters gives 120.
    if (width > kMaxColumnWidth) return kMaxColumnWidth;
    return std::max(width, fontSize * int(textLength));
}

// QFontInfo reports the pixel size of the font as actually resolved.
int TSourceDataGridMapper::FontSize(const QWidget& grid) { return QFontInfo(grid.font()).pixelSize(); }

void TSourceDataGridMapper::Fill(QTableWidget& grid, const QStringList& columnNames, const QList<QStringList>& rows) {
    Apply(Map(columnNames, rows, FontSize(grid)), grid);
}
