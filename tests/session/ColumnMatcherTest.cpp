// The automatic pairing of source columns with destination fields.

#include "session/UColumnMatcher.h"

#include <gtest/gtest.h>

namespace {

struct TCase {
    const char* Name;
    QStringList Sources;
    QStringList Targets;
    QList<int> Expected;
    bool ByPosition = false;
};

TEST(ColumnMatcher, EachFieldTakesTheColumnNamedAfterItOnce) {
    const TCase cases[] = {
        {"by name, in another order", {"id", "first_name", "city"}, {"city", "id", "first_name"}, {1, 2, 0}},
        {"case ignored", {"ID", "Name"}, {"id", "name"}, {0, 1}},
        // Two columns of one name but for case go to their own fields, whatever their order;
        // once, both went to the first field that matched ignoring case.
        {"case twins", {"Note", "note"}, {"note", "Note"}, {1, 0}},
        {"case twin and one field", {"Note", "note"}, {"NOTE"}, {0, -1}},
        {"exact name before a case match", {"note", "Note"}, {"Note"}, {-1, 0}},
        {"normalised name", {"a.b", "c/d"}, {"A_B", "c_d"}, {0, 1}},
        {"ROWID as created on Oracle", {"Rowid", "id"}, {"ID", "ROWID_"}, {1, 0}},
        // Oracle's case for "ß" is "SS": the created column is still the source column's.
        {"upper case of sharp s", {"straße", "id"}, {"ID", "STRASSE"}, {1, 0}},
        // A name ending in a blank is its own column, before the one without the blank.
        {"trailing blank", {"note ", "note"}, {"note", "note "}, {1, 0}},
        {"trailing blank as a last resort", {"note "}, {"NOTE"}, {0}},
        {"ROWID_ only for ROWID", {"rowi", "x_"}, {"ROWI_", "X__", "y"}, {-1, -1}},
        {"no name in common, as many columns", {"x", "y"}, {"a", "b"}, {0, 1}, true},
        {"no name in common, fewer fields", {"x", "y"}, {"a"}, {-1, -1}},
        {"some names in common: no guess", {"id", "y"}, {"id", "b"}, {0, -1}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TColumnMatcher::TMatch match = TColumnMatcher::Match(c.Sources, c.Targets);
        EXPECT_EQ(match.Targets, c.Expected);
        EXPECT_EQ(match.ByPosition, c.ByPosition);
    }
}

}  // namespace
