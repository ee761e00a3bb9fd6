/*
 * Checks how TDefinedValuesParser reads DEFINE lines and substitutes &&name macros. Each case
 * first collects definitions from a text, then applies them to that same text, so the DEFINE lines
 * themselves must come back unchanged. The static helpers are checked on their own: listing macro
 * names, replacing one name and dropping DEFINE lines.
 */
#include "ui/tools/UDefinedValuesParser.h"

#include <gtest/gtest.h>

namespace {

struct TDefineCase {
    const char* Name;
    const char* Text;
    const char* Expected;  // the text after ApplyDefines
};

// DEFINE lines and &&name: exact case, one blank each side of "=", quotes, whole names.
TEST(DefinedValuesParser, AppliesDefinedValuesOnlyWhereTheDefinitionHolds) {
    const TDefineCase cases[] = {
        {"blanks around =", "DEFINE tab = emp\nselect * from &&tab", "DEFINE tab = emp\nselect * from emp"},
        {"lower case defines nothing", "define tab=emp\nselect * from &&tab", "define tab=emp\nselect * from &&tab"},
        {"two blanks keep a undefined", "DEFINE a  =  1\nselect &&a", "DEFINE a  =  1\nselect &&a"},
        {"several on a line", "DEFINE a=1 b=2\nselect &&a, &&b", "DEFINE a=1 b=2\nselect 1, 2"},
        {"names ignore case", "DEFINE Tab=emp\nselect * from &&TAB", "DEFINE Tab=emp\nselect * from emp"},
        {"quotes keep blanks", "DEFINE t=\"my table\"\nselect * from &&t", "DEFINE t=\"my table\"\nselect * from my table"},
        {"a does not replace inside ab", "DEFINE a=1\nselect &&a, &&ab, &&a_x, &&a", "DEFINE a=1\nselect 1, &&ab, &&a_x, 1"},
        {"ab defined beside a", "DEFINE a=1 ab=2\nselect &&ab, &&a", "DEFINE a=1 ab=2\nselect 2, 1"},
    };
    for (const auto& c : cases) {
        // A fresh parser per case keeps definitions from an earlier case out of the next.
        TDefinedValuesParser parser;
        parser.CollectDefines(QString::fromUtf8(c.Text));
        EXPECT_EQ(parser.ApplyDefines(QString::fromUtf8(c.Text)), QString::fromUtf8(c.Expected)) << c.Name;
    }
}

TEST(DefinedValuesParser, CollectsEveryTokenAfterDefineUnchanged) {
    TDefinedValuesParser parser;
    parser.CollectDefines(QStringLiteral("DEFINE a=1 b = 2\nselect 1\n  DEFINE c=\"x y\"\ndefine d=4"));
    // The blanks in "b = 2" are dropped and the quotes around "x y" are removed. The indented
    // DEFINE still counts, while the lower-case define adds no "d".
    EXPECT_EQ(parser.Values(), (QStringList{QStringLiteral("a=1"), QStringLiteral("b=2"), QStringLiteral("c=x y")}));
}

TEST(DefinedValuesParser, MacrosAreTheNamesLeftEachOnceAndReplaceWholeNames) {
    const QString text = QStringLiteral("select &&b, &&a, &&b, &&ab");
    // The names come in order of first appearance with repeats dropped, so the second &&b adds
    // nothing.
    EXPECT_EQ(TDefinedValuesParser::MacroNames(text), (QStringList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("ab")}));
    EXPECT_EQ(TDefinedValuesParser::ReplaceMacro(text, QStringLiteral("a"), QStringLiteral("X")),
              QStringLiteral("select &&b, X, &&b, &&ab"));
    // Lines starting with DEFINE after leading blanks go away, but "xDEFINE" stays because the
    // word is not at the line's start.
    EXPECT_EQ(TDefinedValuesParser::WithoutDefineLines(QStringLiteral("DEFINE a=1\nselect 1\n DEFINE b=2\nxDEFINE")),
              QStringLiteral("select 1\nxDEFINE"));
}

}  // namespace
