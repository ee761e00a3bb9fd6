#include "dbaccess/UPgTypeMap.h"

#include <type_traits>
#include <array>

namespace {

using enum TFieldType;

// OIDs are fixed for built-in types (pg_type.dat); everything else is looked up by name at
// run time by the provider.
constexpr std::array<TPgTypeKind, 34> kTypes{{
    {16, "bool", ftBoolean, ftBoolean},
    // Raw bytes, never the server's hex text: values are unescaped into bytes.
    {17, "bytea", ftBlob, ftBlob},
    // The one-byte internal "char" type, not char(n).
    {18, "char", ftString, ftWideString},
    {19, "name", ftString, ftWideString},
    {20, "int8", ftLargeint, ftLargeint},
    {21, "int2", ftSmallint, ftSmallint},
    {23, "int4", ftInteger, ftInteger},
    {24, "regproc", ftString, ftWideString},
    // Unbounded text is a large object for the rest of the program.
    {25, "text", ftMemo, ftWideMemo},
    // Unsigned 32-bit.
    {26, "oid", ftLongWord, ftLongWord},
    {114, "json", ftMemo, ftWideMemo},
    {142, "xml", ftMemo, ftWideMemo},
    {650, "cidr", ftString, ftWideString},
    {700, "float4", ftFloat, ftFloat},
    {701, "float8", ftFloat, ftFloat},
    // The unknown type of untyped literals ("select 'a'") reads as text.
    {705, "unknown", ftString, ftWideString},
    {774, "macaddr8", ftString, ftWideString},
    // money reads as its plain amount (see MoneyAsNumber); the kind stays text, as a money
    // column takes the plain amount as well.
    {790, "money", ftString, ftWideString},
    {829, "macaddr", ftString, ftWideString},
    {869, "inet", ftString, ftWideString},
    // char(n): kept a plain string; values keep their padding.
    {1042, "bpchar", ftString, ftWideString},
    {1043, "varchar", ftString, ftWideString},
    {1082, "date", ftDate, ftDate},
    {1083, "time", ftTime, ftTime},
    // Time stamps keep their microseconds: the date-time kind would drop fractions.
    {1114, "timestamp", ftTimeStamp, ftTimeStamp},
    {1184, "timestamptz", ftTimeStampOffset, ftTimeStampOffset},
    // Intervals have no kind of their own outside Oracle; their text is kept.
    {1186, "interval", ftString, ftWideString},
    // A time with offset is no date kind: kept as text "HH:MM:SS.ffffff+HH:MM".
    {1266, "timetz", ftString, ftWideString},
    {1560, "bit", ftString, ftWideString},
    {1562, "varbit", ftString, ftWideString},
    // Exact decimal of any precision: carried as text, never through a double.
    {1700, "numeric", ftFMTBcd, ftFMTBcd},
    {2950, "uuid", ftGuid, ftGuid},
    {3802, "jsonb", ftMemo, ftWideMemo},
    {3614, "tsvector", ftMemo, ftWideMemo},
}};

}  // namespace

const TPgTypeKind* TPgTypeMap::Find(quint32 oid) {
    for (const TPgTypeKind& type : kTypes)
        if (type.Oid == oid) return &type;
    return nullptr;
}

TDBFieldDef TPgTypeMap::FieldDef(quint32 oid, int typmod, bool useUnicode) {
    TDBFieldDef def;
    const TPgTypeKind* type = Find(oid);
    if (!type) {
        def.DataType = useUnicode ? ftWideMemo : ftMemo;
        def.DBTypeName = QStringLiteral("unknown");
        return def;
    }
    def.DataType = useUnicode ? type->UnicodeKind : type->Kind;
    def.DBTypeName = QString::fromLatin1(type->Name);
    switch (oid) {
        case 1042:
        case 1043:
            // The type modifier of character types is the length plus the 4-byte header.
            if (typmod >= 4) def.Size = typmod - 4;
            break;
        case 1560:
        case 1562:
            if (typmod > 0) def.Size = typmod;
            break;
        case 1700:
            if (typmod >= 4) {
                def.Precision = ((typmod - 4) >> 16) & 0xffff;
                // The scale is an 11-bit signed number since scales may be negative.
                int scale = (typmod - 4) & 0x7ff;
                if (scale & 0x400) scale -= 0x800;
                def.Scale = scale;
            }
            break;
        case 1083:
        case 1114:
        case 1184:
        case 1266:
            def.Precision = typmod >= 0 ? typmod : 6;
            break;
        case 20: def.Precision = 19; break;
        case 21: def.Precision = 5; break;
        case 23: def.Precision = 10; break;
        default: break;
    }
    return def;
}

namespace {

template <class Ch>
bool IsDigitAt(const Ch* s, qsizetype n, qsizetype i) {
    return i < n && s[i] >= '0' && s[i] <= '9';
}

// The first "dd:dd:dd" of the text: the end of the time of day, or -1.
template <class Ch>
qsizetype EndOfTimeOfDay(const Ch* s, qsizetype n) {
    for (qsizetype i = 0; i + 8 <= n; ++i)
        if (IsDigitAt(s, n, i) && IsDigitAt(s, n, i + 1) && s[i + 2] == ':' && IsDigitAt(s, n, i + 3) &&
            IsDigitAt(s, n, i + 4) && s[i + 5] == ':' && IsDigitAt(s, n, i + 6) && IsDigitAt(s, n, i + 7))
            return i + 8;
    return -1;
}

// Runs for every time value read, so it scans the server's text once and allocates only
// the result.
template <class Ch>
QString NormalizeTime(const Ch* s, qsizetype n) {
    const qsizetype time = EndOfTimeOfDay(s, n);
    if (time < 0) return QString();
    // Room for the dot, the padding of the fraction and a completed offset: at most 11 more
    // characters than the server sent.
    QString out(n + 12, Qt::Uninitialized);
    QChar* d = out.data();
    qsizetype o = 0;
    auto copy = [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i) d[o++] = QChar(char16_t(static_cast<std::make_unsigned_t<Ch>>(s[i])));
    };
    copy(0, time);
    qsizetype i = time;
    d[o++] = u'.';
    qsizetype digits = 0;
    if (i < n && s[i] == '.' && IsDigitAt(s, n, i + 1)) {
        const qsizetype from = ++i;
        while (IsDigitAt(s, n, i)) ++i;
        copy(from, i);
        digits = i - from;
    }
    for (; digits < 6; ++digits) d[o++] = u'0';
    if (i < n && (s[i] == '+' || s[i] == '-') && IsDigitAt(s, n, i + 1) && IsDigitAt(s, n, i + 2)) {
        copy(i, i + 3);
        i += 3;
        d[o++] = u':';
        const bool minutes = i < n && s[i] == ':' && IsDigitAt(s, n, i + 1) && IsDigitAt(s, n, i + 2);
        if (minutes) {
            copy(i + 1, i + 3);
            i += 3;
        } else {
            d[o++] = u'0';
            d[o++] = u'0';
        }
        if (i < n && s[i] == ':' && IsDigitAt(s, n, i + 1) && IsDigitAt(s, n, i + 2)) {
            copy(i, i + 3);
            i += 3;
        }
    }
    copy(i, n);
    out.truncate(o);
    return out;
}

}  // namespace

QString TPgTypeMap::NormalizeTimeText(const QString& text) {
    QString out = NormalizeTime(reinterpret_cast<const char16_t*>(text.constData()), text.size());
    return out.isNull() ? text : out;
}

QString TPgTypeMap::NormalizeTimeText(const char* text, qsizetype size) {
    QString out = NormalizeTime(text, size);
    return out.isNull() ? QString::fromLatin1(text, size) : out;
}

QString TPgTypeMap::MoneyAsNumber(const char* text, qsizetype size) {
    QString result;
    result.reserve(size);
    for (qsizetype i = 0; i < size; ++i)
        if (text[i] != '$' && text[i] != ',') result += QLatin1Char(text[i]);
    return result;
}
