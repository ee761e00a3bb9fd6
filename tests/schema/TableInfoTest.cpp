/*
 * TFieldInfo::FromTable reads one column's type, flags and default from a TTableInfo. Lookups
 * ignore case, "-1" and "true" both count as set, and the default is trimmed. When FieldTypes has
 * no entry, the third argument supplies the type.
 */
#include "db/UFieldInfo.h"
#include "db/UTableInfo.h"

#include <gtest/gtest.h>

TEST(TableInfo, FieldInfoReadsFlagsAndDefaults) {
    TTableInfo table;
    table.FieldNames = {"id", "note"};
    table.FieldTypes.SetValue("id", "integer");
    table.NotNulls.SetValue("id", "-1");
    // The key is stored under "ID", yet it is found for "id".
    table.PrimaryKeys.SetValue("ID", "true");
    table.DefaultValues.SetValue("id", "  nextval('s')  ");

    const TFieldInfo id = TFieldInfo::FromTable(table, "id", "varchar(255)");
    EXPECT_EQ(id.FieldType, "integer");
    EXPECT_TRUE(id.NotNull);
    EXPECT_TRUE(id.PrimaryKey);
    EXPECT_FALSE(id.AutoIncrement);
    EXPECT_EQ(id.DefaultValue, "nextval('s')");

    // A column missing from every flag list is nullable, outside the key, not generated.
    const TFieldInfo note = TFieldInfo::FromTable(table, "NOTE", "varchar(255)");
    EXPECT_EQ(note.FieldType, "varchar(255)");
    EXPECT_FALSE(note.NotNull || note.PrimaryKey || note.AutoIncrement);
    EXPECT_EQ(note.DefaultValue, "");
}
