/*
 * Cuts names to a UTF-8 byte limit and hands out names unique per schema. Claim cuts the name,
 * tries suffixes from _2 upward until the schema-and-name key is free, and records that key in the
 * set Holds reads.
 */
#include "schema/UNameRegistry.h"

QString LeftBytes(const QString& name, int maxBytes) {
    int bytes = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        const bool pair = QChar::isHighSurrogate(c) && i + 1 < name.size();
        // This is the UTF-8 length of one UTF-16 unit. A high surrogate followed by another unit
        // is a 4-byte pair, while a lone surrogate counts 3; for example, é counts 2.
        const int size = c < 0x80 ? 1 : c < 0x800 ? 2 : pair ? 4 : 3;
        if (bytes + size > maxBytes) return name.left(i);
        bytes += size;
        if (pair) ++i;
    }
    return name;
}

QString TNameRegistry::Claim(const QString& schema, const QString& name, int maxBytes) {
    QString claimed = LeftBytes(name, maxBytes);
    for (int n = 2; FNames.contains(Key(schema, claimed)); ++n) {
        const QString suffix = u'_' + QString::number(n);
        // Each try cuts the original name, not the previous try. With maxBytes 30 and suffix _2,
        // the result is the first 28 bytes plus _2.
        claimed = LeftBytes(name, maxBytes - int(suffix.size())) + suffix;
    }
    FNames.insert(Key(schema, claimed));
    return claimed;
}

bool TNameRegistry::Holds(const QString& schema, const QString& name) const { return FNames.contains(Key(schema, name)); }
