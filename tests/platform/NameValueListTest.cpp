#include "platform/UBoolText.h"
#include "platform/UNameValueList.h"

#include <gtest/gtest.h>

TEST(NameValueList, LookupIgnoresCaseAndKeepsWrittenCase) {
    TNameValueList list({"id=integer", "Name=varchar(50)", "expr=a=b", "name=shadowed"});
    EXPECT_EQ(list.Value("ID"), "integer");
    EXPECT_EQ(list.Value("NAME"), "varchar(50)");  // the first line of a name wins
    EXPECT_EQ(list.Value("expr"), "a=b");           // value is everything after the first "="
    EXPECT_EQ(list.Value("missing"), "");
    list.SetValue("NAME", "text");
    EXPECT_EQ(list.Line(1), "Name=text");
    list.SetValue("New", "x");
    EXPECT_EQ(list.Names(), (QStringList{"id", "Name", "expr", "name", "New"}));
}

// Columns whose names differ only in case are two columns: each name finds its own line.
// Once "name" found the line of "Name", so one column took the other's type.
TEST(NameValueList, ALineOfExactlyTheNameComesFirst) {
    TNameValueList list({"Name=varchar(50)", "name=bytea", "NAME=date"});
    EXPECT_EQ(list.Value("name"), "bytea");
    EXPECT_EQ(list.Value("NAME"), "date");
    EXPECT_EQ(list.Value("nAmE"), "varchar(50)");
    list.SetValue("name", "text");
    EXPECT_EQ(list.Lines(), (QStringList{"Name=varchar(50)", "name=text", "NAME=date"}));
    list.Delete(0);
    EXPECT_EQ(list.Value("nAmE"), "text");
}

TEST(NameValueList, EmptyValueRemovesTheLine) {
    TNameValueList list({"pk_orders=id", "ix_date=order_date,id"});
    list.SetValue("PK_ORDERS", "");
    EXPECT_EQ(list.Lines(), QStringList{"ix_date=order_date,id"});
    list.SetValue("absent", "");
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.IndexOfName("ix_date"), 0);
}

TEST(NameValueList, BooleanTexts) {
    TNameValueList list({"a=-1", "b=1", "c=true", "d=True", "e=0", "f=false", "g=yes", "h="});
    for (const char* name : {"a", "b", "c", "d"}) EXPECT_TRUE(list.BoolValue(name)) << name;
    for (const char* name : {"e", "f", "g", "h", "missing"}) EXPECT_FALSE(list.BoolValue(name)) << name;
    EXPECT_TRUE(BoolFromText("", true));
    EXPECT_TRUE(BoolFromText("nonsense", true));
    EXPECT_FALSE(BoolFromText("0", true));
}
