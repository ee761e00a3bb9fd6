/*
 * Tests TTableDesign, the editable form of a table description. UniqueName gives repeated names a
 * counter within a length limit. FillFromTableInfo turns a TTableInfo into columns and indexes
 * named as the given creator names them, and ReadDesign turns the design back into a TTableInfo.
 * The setters keep related flags consistent, and Validate reports the first problem with a
 * message, a place and the row and field to focus. An Oracle creator from NewTableCreator supplies
 * the normalization, default type and name checks throughout.
 */
#include "platform/UNameValueList.h"
#include "schema/UTableCreator.h"
#include "schema/UTableDesign.h"

#include <gtest/gtest.h>

namespace {

// The counter is an underscore and three digits, four characters in all, so a name at the limit
// keeps limit minus four before it. For example, ABCDEFGHIJ at 10 becomes ABCDEF_001, and
// ABCDEF_007 goes on to ABCDEF_008.
TEST(TableDesign, RepeatedNamesGetCountersWithinTheLengthLimit) {
    const struct {
        const char* Name;
        QStringList Earlier;
        int Limit;
        const char* Expected;
    } cases[] = {
        {"ID", {}, 30, "ID"},
        {"ID", {"ID"}, 30, "ID_001"},
        {"ID", {"ID", "ID_001"}, 30, "ID_002"},
        // cut to the limit less four, so the counter fits
        {"ABCDEFGHIJ", {"ABCDEFGHIJ"}, 10, "ABCDEF_001"},
        // a counter past the kept part goes on from its number
        {"ABCDEF_007", {"ABCDEF_007"}, 10, "ABCDEF_008"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TTableDesign::UniqueName(QString::fromUtf8(c.Name), c.Earlier, c.Limit), QString::fromUtf8(c.Expected))
            << c.Name;
}

TEST(TableDesign, FillsFromATableDescriptionInTheCreatorsTerms) {
    auto creator = TTableCreator::NewTableCreator(QStringLiteral("Oracle"));
    TTableInfo info;
    info.Schema = QStringLiteral("HR");
    info.TableName = QStringLiteral("orders");
    // Two names that the creator makes the same.
    info.FieldNames = QStringList{QStringLiteral("id"), QStringLiteral(" id "), QStringLiteral("note")};
    info.FieldTypes.SetValue(QStringLiteral("id"), QStringLiteral("number(10)"));
    info.NotNulls.SetValue(QStringLiteral("id"), QStringLiteral("-1"));
    // PrimaryKeys holds "true" here and AutoIncrements a value that is not a flag. The design must
    // read the first as set and the second as not set.
    info.PrimaryKeys.SetValue(QStringLiteral("id"), QStringLiteral("true"));
    info.AutoIncrements.SetValue(QStringLiteral("id"), QStringLiteral("garbage"));
    info.DefaultValues.SetValue(QStringLiteral("note"), QStringLiteral("'n/a'"));
    info.IndexColumns.SetValue(QStringLiteral("IX_NOTE"), QStringLiteral("note, id"));
    info.IndexTypes.SetValue(QStringLiteral("IX_NOTE"), QStringLiteral("NON_UNIQUE"));

    TTableDesign design;
    design.FillFromTableInfo(info, *creator);
    EXPECT_EQ(design.Schema, QStringLiteral("HR"));
    EXPECT_EQ(design.TableName, QStringLiteral("ORDERS"));
    ASSERT_EQ(design.Columns.size(), 3);
    EXPECT_EQ(design.Columns[0].Name, QStringLiteral("ID"));
    // " id " normalizes to ID as well, so it takes the first counter.
    EXPECT_EQ(design.Columns[1].Name, QStringLiteral("ID_001"));
    EXPECT_EQ(design.Columns[2].Name, QStringLiteral("NOTE"));
    EXPECT_EQ(design.Columns[0].Type, QStringLiteral("number(10)"));
    // A column with no type in the description takes the creator's default type.
    EXPECT_EQ(design.Columns[1].Type, creator->DefaultFieldType());
    EXPECT_TRUE(design.Columns[0].NotNull);
    EXPECT_TRUE(design.Columns[0].PrimaryKey);
    EXPECT_FALSE(design.Columns[0].AutoIncrement);
    EXPECT_EQ(design.Columns[2].Default, QStringLiteral("'n/a'"));
    ASSERT_EQ(design.Indexes.size(), 1);
    // Each index column is normalized and the list is rejoined without blanks.
    EXPECT_EQ(design.Indexes[0].Columns, QStringLiteral("NOTE,ID"));
    EXPECT_FALSE(design.Indexes[0].Unique);

    // A whole-table type, then back to what each column was proposed.
    design.SetFieldTypeMode(QStringLiteral("clob"));
    for (const auto& column : design.Columns) EXPECT_EQ(column.Type, QStringLiteral("clob"));
    design.SetFieldTypeMode(TTableDesign::AutoDetect);
    EXPECT_EQ(design.Columns[0].Type, QStringLiteral("number(10)"));
    EXPECT_EQ(design.Columns[1].Type, creator->DefaultFieldType());

    // Unticking NOT NULL clears the key and auto-increment; ticking changes nothing else.
    design.Columns[0].AutoIncrement = true;
    // SetNotNull to true leaves PrimaryKey and AutoIncrement alone; setting it to false clears
    // both on that row.
    design.SetNotNull(0, true);
    EXPECT_TRUE(design.Columns[0].PrimaryKey);
    design.SetNotNull(0, false);
    EXPECT_FALSE(design.Columns[0].PrimaryKey);
    EXPECT_FALSE(design.Columns[0].AutoIncrement);

    // ReadDesign writes the unticked NOT NULL as "0" and keeps the index type NON_UNIQUE.
    const TTableInfo read = design.ReadDesign();
    EXPECT_EQ(read.FieldNames, (QStringList{QStringLiteral("ID"), QStringLiteral("ID_001"), QStringLiteral("NOTE")}));
    EXPECT_EQ(read.NotNulls.Value(QStringLiteral("ID")), QStringLiteral("0"));
    EXPECT_EQ(read.IndexTypes.Value(QStringLiteral("IX_NOTE")), QStringLiteral("NON_UNIQUE"));
}

// Each check in turn, with the message the user sees and where the focus goes.
TEST(TableDesign, ValidationStopsAtTheFirstProblem) {
    auto creator = TTableCreator::NewTableCreator(QStringLiteral("Oracle"));
    using P = TTableDesign::TProblem;
    const auto column = [](const char* name, const char* type, bool key = false) {
        TTableDesign::TColumn c;
        c.Name = QString::fromUtf8(name);
        c.Type = QString::fromUtf8(type);
        c.PrimaryKey = key;
        return c;
    };
    const auto index = [](const char* name, const char* columns) {
        // Every index built here is unique.
        return TTableDesign::TIndex{QString::fromUtf8(name), QString::fromUtf8(columns), true};
    };
    const struct {
        const char* Table;
        QList<TTableDesign::TColumn> Columns;
        QList<TTableDesign::TIndex> Indexes;
        const char* Message;
        P::TPlace Place;
        int Row;
        int Field;
    } cases[] = {
        {"  ", {}, {}, "Please input Table Name", P::TableName, -1, -1},
        {"T", {}, {}, "No Field, Please add", P::ColumnsGrid, -1, -1},
        {"T", {column("A", "number"), column(" ", "number")}, {}, "Please input Field Name, Row: 2", P::ColumnCell, 1, 0},
        {"T", {column("A", "")}, {}, "Please select Data Type, Row: 1", P::ColumnCell, 0, 1},
        {"T", {column("A", "clob", true)}, {}, "can not set primary key to data type clob", P::ColumnCell, 0, 4},
        {"T", {column("ID", "number"), column("ID", "number")}, {},
         "Duplicate column name \"ID\" at row 1 and row 2", P::ColumnCell, 1, 0},
        {"T", {column("ID", "number")}, {index("", "ID")}, "Please input Index Name, Row: 1", P::IndexCell, 0, 0},
        {"T", {column("ID", "number")}, {index("IX", " ")}, "Please input Columns, Row: 1", P::IndexCell, 0, 1},
        {"T", {column("ID", "number")}, {index("IX", "ID"), index("IX", "ID")},
         "Duplicate index name \"IX\" at row 1 and row 2", P::IndexCell, 1, 0},
    };
    for (const auto& c : cases) {
        TTableDesign design;
        design.TableName = QString::fromUtf8(c.Table);
        design.Columns = c.Columns;
        design.Indexes = c.Indexes;
        const auto problem = design.Validate(*creator);
        ASSERT_TRUE(problem.has_value()) << c.Message;
        EXPECT_EQ(problem->Message, QString::fromUtf8(c.Message));
        EXPECT_EQ(problem->Place, c.Place) << c.Message;
        EXPECT_EQ(problem->Row, c.Row) << c.Message;
        EXPECT_EQ(problem->Field, c.Field) << c.Message;
    }
    // A single typed key column with no indexes passes every check.
    TTableDesign good;
    good.TableName = QStringLiteral("T");
    good.Columns = {column("ID", "number", true)};
    EXPECT_FALSE(good.Validate(*creator).has_value());

    // The creator's own name checks come with the row.
    const QString tooLong(creator->MaxFieldNameLength() + 1, u'X');
    ASSERT_FALSE(creator->ValidateFieldName(tooLong).isEmpty());
    good.Columns << column("A", "number");
    good.Columns.last().Name = tooLong;
    const auto problem = good.Validate(*creator);
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->Message, creator->ValidateFieldName(tooLong) + QStringLiteral(" Row: 2"));
}

}  // namespace
