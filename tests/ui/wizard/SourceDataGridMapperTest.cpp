/*
 * Tests TSourceDataGridMapper. Map turns column names and rows into a layout whose row zero holds
 * the names, whose column zero holds the row numbers, and which gives each column a width from its
 * texts. Fill puts names and values into a QTableWidget, with the names as column headers and the
 * row numbers as row headers.
 */
#include "ui/wizard/USourceDataGridMapper.h"

#include "UiTestSupport.h"

#include <QHeaderView>
#include <QTableWidget>
#include <gtest/gtest.h>

// Widths at font size 10: a name or value of n characters asks for 10 * n pixels.
TEST(SourceDataGridMapper, ColumnsTakeTheWidthOfTheirTextsUpTo200Pixels) {
    // One column per case: Header is its name, each entry of Values becomes one row, and Width is
    // the width expected for layout column 1, the only data column.
    struct TCase {
        const char* Name;
        QString Header;
        QStringList Values;
        int Width;
    };
    // The 200-pixel cap is applied when the next value is read, so a long last text keeps its full
    // width: 30 x's give 300, but 30 x's followed by "y" give 200.
    const TCase cases[] = {
        {"header alone", QStringLiteral("abcd"), {}, 40},
        {"narrower values keep the header's width", QStringLiteral("abcdef"), {QStringLiteral("ab")}, 60},
        {"a wider value widens", QStringLiteral("ab"), {QStringLiteral("abcdefgh")}, 80},
        {"the widest value wins", QStringLiteral("a"), {QStringLiteral("abc"), QStringLiteral("abcdefghijkl"), QStringLiteral("ab")}, 120},
        {"the last long value may pass 200", QStringLiteral("a"), {QString(30, u'x')}, 300},
        {"a column past 200 is cut back to 200 by the next value", QStringLiteral("a"),
         {QString(30, u'x'), QStringLiteral("y")}, 200},
        {"a long header is cut back to 200 by its first value", QString(25, u'h'), {QStringLiteral("v")}, 200},
    };
    for (const TCase& c : cases) {
        QList<QStringList> rows;
        for (const QString& value : c.Values) rows << QStringList{value};
        // At font size 10, "abcd" alone asks for 4 * 10 = 40 pixels.
        const auto layout = TSourceDataGridMapper::Map({c.Header}, rows, 10);
        // Index 1 is used because column 0 holds the row numbers.
        EXPECT_EQ(layout.ColWidths.at(1), c.Width) << c.Name;
    }
}

TEST(SourceDataGridMapper, RowZeroHoldsTheNamesAndColumnZeroTheRowNumbers) {
    const auto layout = TSourceDataGridMapper::Map({QStringLiteral("id"), QStringLiteral("name")},
                                                   {{QStringLiteral("1"), QStringLiteral("Ann")},
                                                    {QStringLiteral("2"), QStringLiteral("Bob")}},
                                                   8);
    // Two names plus the number column give 3 columns, and two rows plus the names row give 3
    // rows.
    EXPECT_EQ(layout.ColCount, 3);
    EXPECT_EQ(layout.RowCount, 3);
    EXPECT_EQ(layout.Cells.at(0), (QStringList{"", "id", "name"}));
    // Each data row starts with its 1-based number; here the id "1" happens to match it.
    EXPECT_EQ(layout.Cells.at(1), (QStringList{"1", "1", "Ann"}));
    EXPECT_EQ(layout.Cells.at(2), (QStringList{"2", "2", "Bob"}));

    // With no names and no rows there is still the names row, the number column and one empty
    // cell, so both counts are 2.
    const auto empty = TSourceDataGridMapper::Map({}, {}, 8);
    EXPECT_EQ(empty.ColCount, 2);
    EXPECT_EQ(empty.RowCount, 2);
}

TEST(SourceDataGridMapper, TheGridShowsNamesAsColumnHeadersAndNumbersAsRowHeaders) {
    QTableWidget grid;
    TSourceDataGridMapper::Fill(grid, {QStringLiteral("id"), QStringLiteral("name")},
                                {{QStringLiteral("7"), QStringLiteral("Ann")}});
    // Names and row numbers go into the headers, so the grid itself holds only the 2 columns and 1
    // row of data.
    ASSERT_EQ(grid.columnCount(), 2);
    ASSERT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.horizontalHeaderItem(1)->text(), QStringLiteral("name"));
    // Row headers count from 1 whatever the data holds; the id here is 7.
    EXPECT_EQ(grid.verticalHeaderItem(0)->text(), QStringLiteral("1"));
    EXPECT_EQ(grid.item(0, 1)->text(), QStringLiteral("Ann"));

    // A source without columns leaves one empty cell, not the last sample.
    TSourceDataGridMapper::Fill(grid, {}, {});
    EXPECT_EQ(grid.columnCount(), 1);
    EXPECT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.item(0, 0)->text(), QString());
}
