#pragma once

#include <QString>

struct TTableInfo;

// Gives the key and index columns of a table to be created on Oracle types Oracle takes in a
// key: a key's (or index's) columns together stay within the index key limit, and no primary
// key or unique index holds a time zone.
class TOracleKeyColumns {
public:
    // The bytes Oracle counts for the column type in an index key. Texts in CHAR semantics count
    // four bytes a character (AL32UTF8), national texts two (AL16UTF16); 0 for types no key holds.
    static int KeyBytes(const QString& type);

    // Oracle refuses an index whose columns may take more than 6,398 bytes on 8 KB blocks
    // (ORA-01450). Text columns of a key or index that would pass it share what the other
    // columns leave of this many bytes; a longer value is then a failed row.
    static constexpr int kKeyBudgetBytes = 6000;

    // Applies both rules to the description's key and its indexes (types as Oracle writes them):
    // TIMESTAMP WITH TIME ZONE in the key or a unique index becomes TIMESTAMP WITH LOCAL TIME
    // ZONE, which keeps the instant (ORA-02329 refuses the former in keys); text columns are
    // narrowed to the budget. Every change is logged.
    static void Shape(TTableInfo& info);
};
