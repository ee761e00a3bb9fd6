#pragma once

#include <QList>
#include <QStringList>

class QTableWidget;
class QWidget;

// Lays out the sample of a source (column names and its first rows) as the sample grid
// shows it: row 0 the column names from column 1 on, column 0 the 1-based row numbers,
// columns as wide as the font size times the length of their texts, at most 200 pixels
// wide unless a column name alone is wider.
class TSourceDataGridMapper {
public:
    static constexpr int kMaxColumnWidth = 200;
    // A fresh grid's column width.
    static constexpr int kDefaultColumnWidth = 64;

    struct TLayout {
        int ColCount = 0;
        int RowCount = 0;
        // RowCount rows of ColCount cells.
        QList<QStringList> Cells;
        QList<int> ColWidths;
    };

    static TLayout Map(const QStringList& columnNames, const QList<QStringList>& rows, int fontSize);
    // The width a column of `width` pixels takes to show a text of textLength characters: widened
    // to font size times length while at most kMaxColumnWidth, cut back to it when wider. The
    // summary page's preview grid follows the same rule.
    static int FittedWidth(int width, int fontSize, qsizetype textLength);
    // The grid's font size in pixels: a character's width stays below it, so texts are not cut.
    static int FontSize(const QWidget& grid);
    // Row 0 becomes the column headers and column 0 the row headers of the grid.
    static void Apply(const TLayout& layout, QTableWidget& grid);
    // Maps with the grid's font size in pixels and applies.
    static void Fill(QTableWidget& grid, const QStringList& columnNames, const QList<QStringList>& rows);
};
