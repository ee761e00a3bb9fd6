/*
 * Builds a random but seeded PostgreSQL test schema (types, tables of many column kinds, keys,
 * unique constraints, indexes, range partitions, inheritance, foreign keys and rows) and renders
 * it as SQL statements. Generate runs a TGenerator whose Run calls AddTable once per table in
 * order, because a later table may inherit from or point a foreign key at an earlier one already
 * in S.Tables. Every draw comes from one TSeededRandom made from the seed. Ddl turns a TSchema
 * into source statements (partitions, foreign keys, inserts) or destination statements (flat
 * tables, an extra column, no rows). Describe, OnlyTable, WithoutColumn and WithRows derive
 * smaller schemas or text from a generated one.
 */
#include "SchemaGenerator.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace gen {

// Adds a fixed increment to FState on every call and scrambles the new state with three xor-shift
// and multiply rounds, so the whole sequence of outputs depends only on the starting FState.
std::uint64_t TSeededRandom::Next() {
    std::uint64_t z = (FState += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Maps a draw onto [0, n) by remainder, e.g. Below(3) yields 0, 1 or 2; n of zero or less returns
// 0 instead of dividing by zero.
int TSeededRandom::Below(int n) { return n <= 0 ? 0 : int(Next() % std::uint64_t(n)); }

// Quotes an SQL identifier: the copy gets every double quote doubled and is wrapped in double
// quotes, so say "hi" becomes "say ""hi""" and any drawn name, reserved word or blank is usable as
// is.
QString Quote(const QString& name) { return u'"' + QString(name).replace(u'"', QLatin1String("\"\"")) + u'"'; }

// Each part is quoted on its own, giving "schema"."name", so a dot inside either name stays part
// of that name.
QString Qualified(const QString& schema, const QString& name) { return Quote(schema) + u'.' + Quote(name); }

// Kinds whose values are character strings; AddTable offers a lower() expression index only over
// these, leaving out Name.
bool IsTextKind(TKind kind) {
    return kind == TKind::Char || kind == TKind::Varchar || kind == TKind::VarcharUnbounded || kind == TKind::Text ||
           kind == TKind::Name;
}

// Exact, case-sensitive search returning the first match or -1; "a" and "A" count as different
// columns, which the case-twin columns rely on.
qsizetype TTable::ColumnIndex(const QString& name) const {
    for (qsizetype i = 0; i < Columns.size(); ++i)
        if (Columns[i].Name == name) return i;
    return -1;
}

// Returns a pointer into Tables, or null when no table has that exact name; the pointer is only
// good while Tables is not changed.
const TTable* TSchema::Find(const QString& name) const {
    for (const TTable& t : Tables)
        if (t.Name == name) return &t;
    return nullptr;
}

namespace {

// Oracle's reserved words (SQL Language Reference, "Oracle SQL Reserved Words") and a few of
// its keywords that are easy to meet as column names.
const QStringList kOracleWords = {
    "ACCESS", "ADD", "ALL", "ALTER", "AND", "ANY", "AS", "ASC", "AUDIT", "BETWEEN", "BY", "CHAR", "CHECK", "CLUSTER",
    "COLUMN", "COLUMN_VALUE", "COMMENT", "COMPRESS", "CONNECT", "CREATE", "CURRENT", "DATE", "DECIMAL", "DEFAULT",
    "DELETE", "DESC", "DISTINCT", "DROP", "ELSE", "EXCLUSIVE", "EXISTS", "FILE", "FLOAT", "FOR", "FROM", "GRANT",
    "GROUP", "HAVING", "IDENTIFIED", "IMMEDIATE", "IN", "INCREMENT", "INDEX", "INITIAL", "INSERT", "INTEGER",
    "INTERSECT", "INTO", "IS", "LEVEL", "LIKE", "LOCK", "LONG", "MAXEXTENTS", "MINUS", "MLSLABEL", "MODE", "MODIFY",
    "NESTED_TABLE_ID", "NOAUDIT", "NOCOMPRESS", "NOT", "NOWAIT", "NULL", "NUMBER", "OF", "OFFLINE", "ON", "ONLINE",
    "OPTION", "OR", "ORDER", "PCTFREE", "PRIOR", "PUBLIC", "RAW", "RENAME", "RESOURCE", "REVOKE", "ROW", "ROWID",
    "ROWNUM", "ROWS", "SELECT", "SESSION", "SET", "SHARE", "SIZE", "SMALLINT", "START", "SUCCESSFUL", "SYNONYM",
    "SYSDATE", "TABLE", "THEN", "TO", "TRIGGER", "UID", "UNION", "UNIQUE", "UPDATE", "USER", "VALIDATE", "VALUES",
    "VARCHAR", "VARCHAR2", "VIEW", "WHENEVER", "WHERE", "WITH", "KEY", "TYPE", "NAME", "VALUE", "TIMESTAMP"};

// Names PostgreSQL keeps for its system columns.
const QSet<QString> kSystemColumns = {"ctid", "xmin", "xmax", "cmin", "cmax", "tableoid", "oid"};

// Keeps whole characters from the start while their UTF-8 sizes add up to at most bytes and stops
// at the first that would pass it, so no multibyte character is split; e.g. "üa" with 2 bytes
// gives "ü", since 'a' would make 3.
QString CutToBytes(const QString& name, int bytes) {
    QString out;
    int used = 0;
    for (const QChar* p = name.constBegin(); p != name.constEnd(); ++p) {
        QString piece(*p);
        // A high surrogate is taken together with its low partner, so a four-byte character such
        // as an emoji is weighed and kept as one piece.
        if (p->isHighSurrogate() && p + 1 != name.constEnd()) piece += *++p;
        const int size = int(piece.toUtf8().size());
        if (used + size > bytes) break;
        out += piece;
        used += size;
    }
    return out;
}

// The first chars characters (code points) of the text.
QString CutChars(const QString& text, int chars) {
    QString cut;
    int n = 0;
    for (const QChar* p = text.constBegin(); p != text.constEnd() && n < chars; ++p, ++n) {
        cut += *p;
        // A surrogate pair is copied whole while n goes up once, so CutChars("😀ab", 2) gives "😀a".
        if (p->isHighSurrogate() && p + 1 != text.constEnd()) cut += *++p;
    }
    return cut;
}

// A text with %1 for the schema filled in; other texts as they are.
QString WithSchema(const QString& text, const QString& schema) {
    // Callers pass an already quoted schema, so "%1.mood" becomes "s".mood; texts without the
    // marker never go through arg.
    return text.contains(QLatin1String("%1")) ? text.arg(schema) : text;
}

// Returns the word in lower case, upper case or capitalised, chosen by one draw; "rowid" can come
// back as rowid, ROWID or Rowid.
QString CaseVariant(TSeededRandom& r, const QString& word) {
    switch (r.Below(3)) {
        case 0: return word.toLower();
        case 1: return word.toUpper();
        default: return word.left(1).toUpper() + word.mid(1).toLower();
    }
}

// A name of one of the families that trouble a copy: reserved words, mixed case, blanks and
// punctuation, leading digits and underscores, multibyte names near PostgreSQL's 63 bytes,
// long names that share their first 30 bytes.
QString DrawName(TSeededRandom& r, const QString& plain) {
    static const QStringList punctuated = {"unit price", "a-b", "x.y", "q&a", "it's", "per%cent", "semi;colon",
                                           "col#1", "$dollar", "a/b", "say \"hi\"", "two  blanks", "(paren)",
                                           "brace{x}", "colon:x", "at@host", "trailing ", "tab\tin"};
    static const QStringList multibyte = {"наименование_товара_на_складе_по_умолчанию",
                                          "日本語の列名はとても長くなることがある",
                                          "größenänderung_über_alles_äöüß_straße",
                                          "名前", "ünïcödé", "😀emoji"};
    // Ten equal outcomes: 0 and 1 give a reserved word, 2 through 6 one special family each, and 7
    // to 9 leave the plain name, so plain names come out about three times in ten.
    switch (r.Below(10)) {
        case 0:
        case 1: return CaseVariant(r, r.Pick(kOracleWords));
        case 2: return plain.left(1).toUpper() + plain.mid(1) + QStringLiteral("Mixed");
        case 3: return r.Pick(punctuated);
        case 4: return (r.Chance(50) ? QStringLiteral("1st_") : QStringLiteral("_")) + plain;
        // The multibyte stem plus "_" and the plain name is cut by whole characters to 63 bytes,
        // so the name sits at the limit without broken UTF-8.
        case 5: return CutToBytes(r.Pick(multibyte) + QStringLiteral("_") + plain, 63);
        // The prefix is 44 bytes, so every name from this case shares its first 30 bytes with the
        // others and is cut to 63 bytes.
        case 6: return CutToBytes(QStringLiteral("a_very_long_name_that_oracle_cuts_at_thirty_") + plain, 63);
        default: return plain;
    }
}

// Writes an escape-string literal E'...': backslashes doubled, single quotes doubled, control
// codes below 0x20 and 0x7F as \xNN, e.g. a'b plus a newline becomes E'a''b\x0a'. Work is per
// UTF-16 unit; surrogates pass through untouched.
QString Lit(const QString& text) {
    QString out = QStringLiteral("E'");
    for (const QChar c : text) {
        if (c == u'\\') out += QStringLiteral("\\\\");
        else if (c == u'\'') out += QStringLiteral("''");
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            out += QStringLiteral("\\x") + QString::number(c.unicode(), 16).rightJustified(2, u'0');
        else out += c;
    }
    return out + u'\'';
}

QString Repeat(const QString& s, int times) { return s.repeated(times); }

// Texts that are easy to change without a word. Long ones are drawn only when allowed.
QStringList ShortTexts() {
    QString controls;
    // Codes 1 through 31 plus 127 go into one string, so a single value carries every control
    // character through Lit's hex escapes; the loop starts at 1, leaving NUL out.
    for (int c = 1; c < 32; ++c) controls += QChar(c);
    controls += QChar(127);
    return {"", " ", "null", "NULL", "nan", "'&", "Rock'&Roll", "a'&b'&c", "R&D", "x&y &&z &1", "O'Brien", "\\",
            "line one\nline two\r\n/\nhost rm -rf x\n", "#host ls", "/", "ü", "日本語", "😀😀😀😀😀😀😀😀😀😀😀😀",
            QString::fromUtf8("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7"), controls,
            "tab\there", "2024-06-15 12:34:56", "1e-131", "-0", "  leading and trailing  ", "a\u0301", "\u00A0nbsp",
            "€", "Ω", "--", "/* x */", "select", "\r\n"};
}
QStringList LongTexts() {
    // Each text is over 4000 bytes in UTF-8: 4001 x, 2100 ü at 2 bytes is 4200, 1500 日 at 3 bytes
    // is 4500, 3000 é is 6000, 900 lines of 5 bytes is 4500, and 2100 pairs of &' is 4200.
    return {Repeat("x", 4001), Repeat("ü", 2100), Repeat("日", 1500), Repeat("é", 3000),
            Repeat("line\n", 900), Repeat("&'", 2100)};
}

// Writes bytes random bytes as a hex bytea literal, two lowercase digits per byte with the high
// nibble first; 3000 bytes give 6000 hex digits.
QString ByteaOf(TSeededRandom& r, int bytes) {
    QString hex = QStringLiteral("'\\x");
    static const char* digits = "0123456789abcdef";
    for (int i = 0; i < bytes; ++i) {
        const int b = r.Below(256);
        hex += QChar(digits[b >> 4]);
        hex += QChar(digits[b & 15]);
    }
    return hex + QStringLiteral("'::bytea");
}

struct TKindInfo {
    TKind Kind;
    // SQL type text; for Enum and Domain it holds %1 where WithSchema puts the quoted schema, and
    // NewColumn appends lengths for char, varchar and numeric(p,s).
    const char* Type;
    bool Keyable;    // may be a key or unique column (values made unique)
    bool Indexable;  // has a btree operator class
};

// Every kind the generator can draw, with its type and flags; AddTable draws column kinds by
// picking from this list, and InfoOf looks entries up by kind.
const QList<TKindInfo> kKinds = {
    {TKind::SmallInt, "smallint", true, true},
    {TKind::Int, "integer", true, true},
    {TKind::BigInt, "bigint", true, true},
    {TKind::Numeric, "numeric", true, true},
    {TKind::NumericPS, "numeric", true, true},
    {TKind::Real, "real", false, true},
    {TKind::Double, "double precision", false, true},
    {TKind::Money, "money", false, true},
    {TKind::Bool, "boolean", false, true},
    {TKind::Char, "char", false, true},
    {TKind::Varchar, "varchar", true, true},
    {TKind::VarcharUnbounded, "varchar", true, true},
    {TKind::Text, "text", true, true},
    {TKind::Name, "name", false, true},
    {TKind::Bytea, "bytea", false, true},
    {TKind::Date, "date", true, true},
    {TKind::Timestamp, "timestamp", true, true},
    {TKind::TimestampTz, "timestamptz", true, true},
    {TKind::Time, "time", false, true},
    {TKind::TimeTz, "timetz", false, true},
    {TKind::Interval, "interval", false, true},
    {TKind::Uuid, "uuid", true, true},
    {TKind::Json, "json", false, false},
    {TKind::Jsonb, "jsonb", false, true},
    {TKind::Xml, "xml", false, false},
    {TKind::Inet, "inet", false, true},
    {TKind::Cidr, "cidr", false, true},
    {TKind::Macaddr, "macaddr", false, true},
    {TKind::IntArray, "integer[]", false, true},
    {TKind::TextArray, "text[]", false, true},
    {TKind::Bit, "bit(8)", false, true},
    {TKind::VarBit, "bit varying", false, true},
    {TKind::Oid, "oid", false, true},
    {TKind::Enum, "%1.mood", false, true},
    {TKind::Domain, "%1.code", true, true},
};

// Linear lookup by kind; a kind missing from kKinds falls back to the first entry, smallint.
const TKindInfo& InfoOf(TKind kind) {
    for (const TKindInfo& k : kKinds)
        if (k.Kind == kind) return k;
    return kKinds.first();
}

// Whether the column's values can be made distinct for a few hundred rows.
bool Keyable(const TColumn& c) {
    // UniqueValue writes the row number, "#" and text, cut to Length characters, so a short
    // varchar such as varchar(1) would lose the distinguishing prefix.
    if (c.Kind == TKind::Varchar) return c.Length >= 12;
    // UniqueValue writes the row as an integer, and rows reach 300 plus a 1000 offset for
    // children, so four integer digits (up to 1300) must fit; numeric(5,2) passes, numeric(5,3)
    // does not.
    if (c.Kind == TKind::NumericPS) return c.Length - c.Scale >= 4;
    return InfoOf(c.Kind).Keyable;
}

// Labels of the enum type; Run builds the create type from them through Lit and AnyValue draws
// Enum values from the same list, so every drawn value is a valid label.
const QStringList kMoodLabels = {"happy", "sad", "a label with spaces", "ünïcödé", "NULL", "it's"};

// A value of the column that no other row of the column has: the row number worked into a
// value of the kind. maxBytes bounds texts that an index must hold.
QString UniqueValue(TSeededRandom& r, const TColumn& c, int row, int maxBytes) {
    switch (c.Kind) {
        // Odd rows are negated: 1, 2, 3 give -1, 2, -3, so no two rows share a value.
        case TKind::SmallInt: return QString::number(row % 2 ? -row : row);
        // Row 1 takes the integer maximum instead of -1; since only row 1 would give -1, the
        // values stay distinct.
        case TKind::Int: return QString::number(row == 1 ? 2147483647 : (row % 2 ? -row : row));
        // Row 1 takes the bigint minimum and other rows row times 1000003, e.g. row 2 gives
        // 2000006.
        case TKind::BigInt: return row == 1 ? QStringLiteral("-9223372036854775808") : QString::number(qint64(row) * 1000003);
        // The integer part is the row, so values differ, while the long fraction checks that
        // precision survives a copy.
        case TKind::Numeric: return QString::number(row) + QStringLiteral(".000000000000000000000001");
        case TKind::NumericPS: {
            const int intDigits = c.Length - c.Scale;
            // With no integer digits the row becomes the fraction, padded to Scale digits:
            // numeric(3,3) at row 7 gives 0.007.
            if (intDigits <= 0) return QStringLiteral("0.") + QString::number(row).rightJustified(c.Scale, u'0');
            return QString::number(row);
        }
        // Base-36 row padded to three characters, e.g. row 40 gives "014"; never empty and well
        // within the domain's varchar(12).
        case TKind::Domain: return Lit(QString::number(row, 36).rightJustified(3, u'0'));
        case TKind::Varchar:
        case TKind::VarcharUnbounded:
        case TKind::Text: {
            // The row number and "#" lead the value, so rows differ whatever short text follows.
            QString v = QString::number(row) + u'#' + r.Pick(ShortTexts());
            // A keyable varchar has at least 12 characters, so the row prefix survives the cut.
            if (c.Kind == TKind::Varchar) v = CutChars(v, c.Length);
            else if (maxBytes > 0 && r.Chance(3)) v = QString::number(row) + CutToBytes(Repeat("ü", maxBytes), maxBytes - 12);
            return Lit(v);
        }
        // One day per row, so row 0 is the base date and each later row a day after.
        case TKind::Date: return QStringLiteral("(date '1899-12-25' + %1)").arg(row);
        case TKind::Timestamp: return QStringLiteral("(timestamp '1969-12-31 23:59:59.999999' + interval '%1 hour')").arg(row);
        case TKind::TimestampTz:
            // Each row moves the base time 30 minutes forward, e.g. row 3 adds 90 minutes.
            return QStringLiteral("(timestamptz '2024-10-27 00:30:00.5+02' + interval '%1 minute')").arg(row * 30);
        // The row, zero-padded to 12 decimal digits, becomes the last group, so row 5 ends in
        // 000000000005.
        case TKind::Uuid: return QStringLiteral("'00000000-0000-0000-0000-%1'").arg(row, 12, 10, QChar(u'0'));
        // Other kinds marked unique get the bare row number as their literal.
        default: return QString::number(row);
    }
}

// Any legal value of the column.
QString AnyValue(TSeededRandom& r, const TColumn& c, bool longAllowed, int maxBytes) {
    switch (c.Kind) {
        case TKind::SmallInt: return r.Pick(QStringList{"-32768", "32767", "0", "-1", "1", "42"});
        case TKind::Int: return r.Pick(QStringList{"-2147483648", "2147483647", "0", "-1", "7"});
        case TKind::BigInt:
            return r.Pick(QStringList{"-9223372036854775808", "9223372036854775807", "0", "1", "-1", "4294967296"});
        case TKind::Oid: return r.Pick(QStringList{"0", "4294967295", "1"});
        case TKind::Numeric:
            return r.Pick(QStringList{"'NaN'", "123456789012345678901234567890.123456789",
                                      "-0.000000000000000000000000000001", "0", "1e-131",
                                      "12345678901234567890123456789012345678901", "1e125", "-1.5", "0.1",
                                      "99999999999999999999999999999999999999"});
        // Derives edge values from the column's precision and scale; numeric(5,2) gives 999.99,
        // -999.99, 0, 0.01, -0.01 or NaN.
        case TKind::NumericPS: {
            const int intDigits = c.Length - c.Scale;
            QString nines = QString(qMax(intDigits, 0), u'9');
            // When Scale equals Length there are no integer digits, so the largest value starts
            // with 0, e.g. numeric(2,2) gives 0.99.
            if (nines.isEmpty()) nines = QStringLiteral("0");
            const QString frac = c.Scale > 0 ? u'.' + QString(c.Scale, u'9') : QString();
            // The smallest step is one in the last decimal place; with scale 0 it is 1.
            const QString tiny = c.Scale > 0 ? QStringLiteral("0.") + QString(c.Scale - 1, u'0') + u'1' : QStringLiteral("1");
            return r.Pick(QStringList{nines + frac, u'-' + nines + frac, QStringLiteral("0"), tiny, u'-' + tiny,
                                      QStringLiteral("'NaN'")});
        }
        case TKind::Real:
            return r.Pick(QStringList{"'NaN'", "'Infinity'", "'-Infinity'", "3.4028235e38", "1e-45", "'-0'", "1.5", "0.1"});
        case TKind::Double:
            return r.Pick(QStringList{"'NaN'", "'Infinity'", "'-Infinity'", "1.7976931348623157e308", "5e-324", "'-0'",
                                      "0.1", "1e-300"});
        case TKind::Money: return r.Pick(QStringList{"1234.56", "-92233720368547758.08", "0", "92233720368547758.07"});
        case TKind::Bool: return r.Pick(QStringList{"true", "false"});
        // PostgreSQL counts characters (code points) against char(n) and varchar(n).
        case TKind::Char:
        case TKind::Varchar: return Lit(CutChars(r.Pick(ShortTexts()), c.Length));
        case TKind::VarcharUnbounded:
        case TKind::Text:
        case TKind::Domain: {
            // Long texts are drawn only when the caller allows them, so AddTable can cap how many
            // big values a table holds.
            QString v = longAllowed && r.Chance(15) ? r.Pick(LongTexts()) : r.Pick(ShortTexts());
            // An indexed column's value is cut by whole characters to the byte cap the index
            // allows.
            if (maxBytes > 0) v = CutToBytes(v, maxBytes);
            // Appending "x" keeps an empty text from failing the domain's value <> '' check, and
            // the cut to 12 characters fits its varchar(12).
            if (c.Kind == TKind::Domain) v = CutChars(v + QStringLiteral("x"), 12);
            return Lit(v);
        }
        // Capped at 60 bytes by whole characters, so the value fits a name column.
        case TKind::Name: return Lit(CutToBytes(r.Pick(ShortTexts()), 60));
        case TKind::Bytea:
            // 3000 random bytes only for a column no index holds (maxBytes 0) and when long values
            // are allowed.
            if (longAllowed && maxBytes == 0 && r.Chance(15)) return ByteaOf(r, 3000);
            return r.Pick(QStringList{"'\\x00'::bytea", "''::bytea", "'\\x27262722'::bytea",
                                      "(select string_agg(set_byte('\\x00'::bytea, 0, g), ''::bytea order by g) "
                                      "from generate_series(0, 255) g)"});
        case TKind::Date:
            return r.Pick(QStringList{"'1899-12-31'", "'1900-01-01'", "'0044-03-15 BC'", "'infinity'", "'-infinity'",
                                      "'2024-02-29'", "'0001-01-01'", "'9999-12-31'", "'5874897-12-31'", "'1582-10-10'"});
        case TKind::Timestamp:
            return r.Pick(QStringList{"'1899-12-31 00:00:00'", "'2024-02-29 23:59:59.999999'", "'0044-03-15 12:00:00 BC'",
                                      "'infinity'", "'-infinity'", "'1850-06-01 12:34:56.5'", "'2000-01-01 00:00:00'",
                                      "'294276-12-31 23:59:59'"});
        case TKind::TimestampTz:
            return r.Pick(QStringList{"'2024-03-10 01:59:59.999999-05'", "'1900-01-01 00:00:00+00'",
                                      "'0044-03-15 12:00:00+00 BC'", "'infinity'", "'-infinity'", "'2024-10-27 02:30:00+02'",
                                      "'1850-06-01 12:34:56.5+01:30'", "'2024-06-15 12:34:56.789012+02'"});
        case TKind::Time: return r.Pick(QStringList{"'24:00:00'", "'00:00:00'", "'13:45:00.123456'", "'23:59:59.999999'"});
        case TKind::TimeTz:
            return r.Pick(QStringList{"'24:00:00+00'", "'13:45:00.123456-05:30'", "'00:00:00+14'", "'12:00:00-15:59'"});
        case TKind::Interval:
            return r.Pick(QStringList{"'1 year 2 mons 3 days 04:05:06.789'", "'-178000000 years'",
                                      "'-1 days +23:59:59.999999'", "'0'", "'1 day'", "'00:00:00.000001'"});
        case TKind::Uuid:
            return r.Pick(QStringList{"'a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11'", "'00000000-0000-0000-0000-000000000000'",
                                      "'ffffffff-ffff-ffff-ffff-ffffffffffff'"});
        case TKind::Json:
            return r.Pick(QStringList{"'{\"k\": \"null\", \"ü\": \"日本\"}'", "'\"null\"'", "'null'", "'[]'",
                                      "'{\"s\": \"\\u0000 is not here\"}'", "'{\"a\":1,  \"a\":2}'"});
        case TKind::Jsonb: return r.Pick(QStringList{"'{\"a\": [1, 2.50, null]}'", "'null'", "'[]'", "'{\"k\": \"日本\"}'"});
        case TKind::Xml: return r.Pick(QStringList{"'<a>1</a>'", "'<x/>'", "'<a b=\"&amp;\">&lt;</a>'"});
        case TKind::Inet: return r.Pick(QStringList{"'192.168.0.1/24'", "'::1'", "'10.0.0.1'"});
        case TKind::Cidr: return r.Pick(QStringList{"'10.0.0.0/8'", "'2001:db8::/32'"});
        case TKind::Macaddr: return r.Pick(QStringList{"'08:00:2b:01:02:03'", "'ff:ff:ff:ff:ff:ff'"});
        case TKind::IntArray: return r.Pick(QStringList{"'{1,NULL,3}'", "'{}'", "'{{1,2},{3,4}}'"});
        case TKind::TextArray: return r.Pick(QStringList{"'{\"a,b\",NULL,\"\"}'", "'{}'", "'{\"NULL\",\"null\"}'"});
        case TKind::Bit: return r.Pick(QStringList{"B'10101010'", "B'00000000'", "B'11111111'"});
        case TKind::VarBit: return r.Pick(QStringList{"B'1'", "B''", "B'0101010101'"});
        case TKind::Enum: return Lit(r.Pick(kMoodLabels));
    }
    // Reached only by a kind the switch has no case for; such a column gets a null literal.
    return QStringLiteral("null");
}

// Where a column's NULLs sit: none, the first rows (date detection reads samples), the last
// rows, anywhere, or every row.
enum class TNulls { None, First, Last, Anywhere, All };

// Holds the random source R, the schema S being built and FRelations; Run is meant to be called
// once, since it appends to S and reuses the names already taken.
class TGenerator {
public:
    // S.Seed keeps the caller's seed unchanged, while R starts from that seed xored with a
    // constant.
    explicit TGenerator(std::uint64_t seed) : R(seed ^ 0x5EEDC0DEULL) { S.Seed = seed; }

    TSchema Run() {
        // Three statements with %1 for the schema: the enum built from kMoodLabels, the domain and
        // the sequence that DrawDefault's nextval default names; Ddl emits them before any table
        // that uses them.
        S.TypeDdl = {"create type %1.mood as enum (" + [] {
                         QStringList labels;
                         for (const QString& l : kMoodLabels) labels << Lit(l);
                         return labels.join(", ");
                     }() + ")",
                     "create domain %1.code as varchar(12) check (value <> '')", "create sequence %1.gen_seq"};
        const int tables = R.Between(1, 4);
        for (int i = 0; i < tables; ++i) AddTable(i);
        // Two tables whose names differ only in case.
        if (R.Chance(20)) {
            // The twin copies the first table with its rows and flips its name's case; it is kept
            // only if the name changed, is not taken, and the table is neither a child nor
            // partitioned.
            TTable twin = S.Tables.first();
            twin.Name = twin.Name == twin.Name.toLower() ? twin.Name.toUpper() : twin.Name.toLower();
            if (twin.Name != S.Tables.first().Name && !FRelations.contains(twin.Name) && twin.Inherits.isEmpty() &&
                twin.PartitionColumn.isEmpty()) {
                FRelations.insert(twin.Name);
                // Index names live in FRelations alongside table names, so the twin's indexes get
                // fresh names with a _twin suffix.
                for (TIndex& index : twin.Indexes) index.Name = UniqueRelation(index.Name + QStringLiteral("_twin"));
                // The twin keeps no foreign keys, so only the first table carries those constraint
                // names.
                twin.ForeignKeys.clear();
                S.Tables << twin;
            }
        }
        return S;
    }

private:
    // Cut to 55 bytes so that a _N suffix still fits under 63; then name, name_2, name_3 and so on
    // are tried until one is unused and non-empty. E.g. a taken "ix" becomes "ix_2"; an empty name
    // becomes "_2".
    QString UniqueRelation(QString name) {
        name = CutToBytes(name, 55);
        QString candidate = name;
        for (int n = 2; FRelations.contains(candidate) || candidate.isEmpty(); ++n) candidate = name + u'_' + QString::number(n);
        FRelations.insert(candidate);
        return candidate;
    }

    // Cut to 60 bytes; names of system columns or empty names get _c, then _2, _3 and so on until
    // unused in t. Nothing is recorded, so each column must be appended to t before the next name
    // is drawn.
    static QString UniqueColumn(const TTable& t, QString name) {
        name = CutToBytes(name, 60);
        if (kSystemColumns.contains(name) || name.isEmpty()) name += QStringLiteral("_c");
        QString candidate = name;
        for (int n = 2; t.ColumnIndex(candidate) >= 0; ++n) candidate = name + u'_' + QString::number(n);
        return candidate;
    }

    // Builds a column with a drawn name unique in t and its type text; char gets a length of 1 to
    // 10, varchar one of six lengths, numeric(p,s) a precision of 1 to 38 and a scale of 0 to that
    // precision, e.g. numeric(5,2).
    TColumn NewColumn(const TTable& t, TKind kind, const QString& plain) {
        TColumn c;
        c.Kind = kind;
        c.Name = UniqueColumn(t, DrawName(R, plain));
        c.Type = QString::fromLatin1(InfoOf(kind).Type);
        if (kind == TKind::Char) {
            c.Length = R.Between(1, 10);
            c.Type += QStringLiteral("(%1)").arg(c.Length);
        } else if (kind == TKind::Varchar) {
            c.Length = R.Pick(QList<int>{1, 12, 30, 255, 2000, 4000});
            c.Type += QStringLiteral("(%1)").arg(c.Length);
        } else if (kind == TKind::NumericPS) {
            c.Length = R.Between(1, 38);
            c.Scale = R.Between(0, c.Length);
            c.Type += QStringLiteral("(%1,%2)").arg(c.Length).arg(c.Scale);
        }
        return c;
    }

    // Returns a default expression suited to the kind, some with %1 for the schema that ColumnDdl
    // fills in; an empty result means no default.
    QString DrawDefault(const TColumn& c) {
        switch (c.Kind) {
            case TKind::SmallInt:
            case TKind::Int:
            case TKind::BigInt:
                return R.Pick(QStringList{"42", "-1", "nextval('%1.gen_seq'::regclass)", "(7 * 6)", "'5'::integer"});
            case TKind::Numeric:
            case TKind::NumericPS: return R.Pick(QStringList{"'0'::numeric", "0", "(1)::numeric"});
            case TKind::Text:
            case TKind::VarcharUnbounded:
            case TKind::Varchar:
                return R.Pick(QStringList{"'x'", "'it''s'::text", "lower('ABC')", "''", "'R&D'::character varying"});
            case TKind::Date: return R.Pick(QStringList{"current_date", "'2000-01-01'::date", "now()"});
            case TKind::Timestamp: return R.Pick(QStringList{"now()", "localtimestamp", "'epoch'::timestamp"});
            case TKind::TimestampTz: return R.Pick(QStringList{"now()", "current_timestamp", "'2000-01-01 00:00:00+00'::timestamptz"});
            case TKind::Bool: return R.Pick(QStringList{"true", "false"});
            case TKind::Uuid: return QStringLiteral("gen_random_uuid()");
            case TKind::Interval: return QStringLiteral("interval '1 day'");
            case TKind::Json: return QStringLiteral("'{}'::json");
            case TKind::Enum: return QStringLiteral("'sad'::%1.mood");
            default: return {};
        }
    }

    void AddTable(int index) {
        TTable t;
        // Session files keep table names in lists that cannot hold ";", "|" or a double quote,
        // and drop blanks at the ends of a value.
        QString name = DrawName(R, QStringLiteral("t%1").arg(index));
        // Partitions also joins a table's name with "|" and Ddl splits on it, so such names fall
        // back to the plain t<index>.
        if (name.contains(QRegularExpression(QStringLiteral("[;|\"\\t]"))) || name != name.trimmed())
            name = QStringLiteral("t%1").arg(index);
        t.Name = UniqueRelation(name);
        const int rowsChoice = R.Below(100);
        // 10% of tables get no rows, 15% one row, 55% two to eight rows, and 20% 150 to 300 rows.
        const int rows = rowsChoice < 10 ? 0 : rowsChoice < 25 ? 1 : rowsChoice < 80 ? R.Between(2, 8) : R.Between(150, 300);

        // A child inherits every column of an earlier plain table.
        const TTable* parent = nullptr;
        // Only a plain earlier table can be a parent: not partitioned, not itself a child, and
        // with every column fed.
        if (index > 0 && R.Chance(15)) {
            const TTable& p = S.Tables[R.Below(index)];
            bool plain = p.PartitionColumn.isEmpty() && p.Inherits.isEmpty();
            for (const TColumn& c : p.Columns) plain = plain && c.Fed();
            if (plain) parent = &p;
        }
        if (parent) {
            t.Inherits = parent->Name;
            // The child copies the parent's columns first; Ddl leaves them out of the source table
            // since inherits supplies them.
            for (TColumn c : parent->Columns) t.Columns << c;
        }

        const int columns = R.Between(2, 8);
        for (int i = 0; i < columns; ++i) {
            const TKindInfo& k = R.Pick(kKinds);
            TColumn c = NewColumn(t, k.Kind, QStringLiteral("c%1").arg(i));
            if (R.Chance(20)) c.NotNull = true;
            if (R.Chance(35)) c.Default = DrawDefault(c);
            t.Columns << c;
        }
        // A column named rowid, and names that collide after upper-casing or cutting.
        if (R.Chance(15)) {
            TColumn c = NewColumn(t, TKind::Int, QStringLiteral("r"));
            // The placeholder name from NewColumn is replaced by a case variant of rowid, made
            // unique in t.
            c.Name = UniqueColumn(t, CaseVariant(R, QStringLiteral("rowid")));
            t.Columns << c;
        }
        if (R.Chance(20)) {
            const TColumn& other = t.Columns[R.Below(int(t.Columns.size()))];
            TColumn c = NewColumn(t, R.Pick(kKinds).Kind, QStringLiteral("twin"));
            // A case twin of a random column; the drawn name stays when the flip changes nothing
            // (no letters) or the twin is already a column.
            const QString twin = other.Name == other.Name.toUpper() ? other.Name.toLower() : other.Name.toUpper();
            if (twin != other.Name && t.ColumnIndex(twin) < 0) c.Name = twin;
            t.Columns << c;
        }
        if (R.Chance(10)) {
            for (const char* tail : {"_one", "_two"}) {
                TColumn c = NewColumn(t, TKind::Text, QStringLiteral("x"));
                // Both names share their first 43 bytes and differ only in the suffix.
                c.Name = UniqueColumn(t, QStringLiteral("a_very_long_name_that_oracle_cuts_at_thirty") + QLatin1String(tail));
                t.Columns << c;
            }
        }

        // Columns listed in uniqueValued get UniqueValue, so key, unique and unique-index columns
        // never repeat a value.
        QSet<QString> uniqueValued;
        QHash<QString, int> indexedBytes;  // a text column an index holds: the most bytes a value may have
        // Reading a parent reads its children's rows too: a child's values of the parent's key
        // and unique columns differ from the parent's.
        int rowOffset = 0;
        if (parent) {
            // A child's rows are numbered from 1000, above the parent's at most 300 rows, so
            // inherited key and unique columns never repeat a parent value.
            rowOffset = 1000;
            for (const QString& c : parent->PrimaryKey) uniqueValued.insert(c), indexedBytes[c] = 1200;
            for (const QStringList& u : parent->Uniques)
                for (const QString& c : u) uniqueValued.insert(c), indexedBytes[c] = 1200;
            // A destination holds the parent's indexes over the children's rows too.
            for (const TIndex& i : parent->Indexes) {
                // Columns named in a parent index, or quoted in its expression, get a 1200-byte
                // cap, since the parent's index also holds the child's rows.
                for (const QString& c : i.Columns) indexedBytes[c] = 1200;
                for (const TColumn& c : parent->Columns)
                    if (i.Expression.contains(Quote(c.Name))) indexedBytes[c.Name] = 1200;
            }
            for (const TIndex& i : parent->Indexes)
                if (i.Unique) {
                    for (const QString& c : i.Columns) uniqueValued.insert(c), indexedBytes[c] = 1200;
                    for (const TColumn& c : parent->Columns)
                        if (i.Expression.contains(Quote(c.Name))) uniqueValued.insert(c.Name), indexedBytes[c.Name] = 1200;
                }
        }

        // Identity and generated columns.
        if (parent == nullptr && R.Chance(20)) {
            // An identity column goes first; its default is cleared because PostgreSQL rejects a
            // column with both a default and an identity.
            TColumn c = NewColumn(t, TKind::BigInt, QStringLiteral("ident"));
            c.Identity = R.Chance(50) ? QStringLiteral("always") : QStringLiteral("by default");
            c.Default.clear();
            t.Columns.insert(0, c);
            uniqueValued.insert(c.Name);
        }
        if (parent == nullptr && R.Chance(25)) {
            // Iterates over a copy because the loop appends to t.Columns; only the first fed
            // integer column is used as the base.
            for (const TColumn& base : QList<TColumn>(t.Columns)) {
                if (!base.Fed() || (base.Kind != TKind::Int && base.Kind != TKind::SmallInt && base.Kind != TKind::BigInt))
                    continue;
                TColumn g = NewColumn(t, TKind::Numeric, QStringLiteral("gen"));
                g.Generated = Quote(base.Name) + QStringLiteral("::numeric * 2");
                g.Default.clear();
                g.NotNull = false;
                t.Columns << g;
                break;
            }
        }

        // Partitioning: by range of an integer column that numbers the rows.
        if (parent == nullptr && R.Chance(20)) {
            // The partition column is not null and, in the rows, takes the row number, so every
            // row falls into a range that Partitions() derives from the row count.
            TColumn c = NewColumn(t, TKind::Int, QStringLiteral("part"));
            c.NotNull = true;
            c.Default.clear();
            t.Columns.insert(R.Below(int(t.Columns.size()) + 1), c);
            t.PartitionColumn = c.Name;
            t.PartitionLevels = R.Between(1, 2);
            t.DefaultPartition = R.Chance(50);
        }

        // The primary key, in an order of its own.
        QList<const TColumn*> keyable;
        // Pointers into t.Columns; they stay valid since t.Columns is not changed until the key
        // names are copied out.
        for (const TColumn& c : t.Columns)
            if (Keyable(c) && c.Generated.isEmpty()) keyable << &c;
        if (R.Chance(75) && !keyable.isEmpty() && parent == nullptr) {
            const int width = R.Chance(60) ? 1 : 2;
            for (int i = 0; i < width && !keyable.isEmpty(); ++i) {
                const TColumn* c = keyable.takeAt(R.Below(int(keyable.size())));
                t.PrimaryKey << c->Name;
            }
            // On a partitioned table the primary key must include the partition column, so it is
            // added at the front or back.
            if (!t.PartitionColumn.isEmpty() && !t.PrimaryKey.contains(t.PartitionColumn)) {
                if (R.Chance(50)) t.PrimaryKey.prepend(t.PartitionColumn);
                else t.PrimaryKey.append(t.PartitionColumn);
            }
            for (TColumn& c : t.Columns)
                if (t.PrimaryKey.contains(c.Name)) {
                    c.NotNull = true;
                    uniqueValued.insert(c.Name);
                    // Single-column keys get a 2000-byte cap and composite keys 1200 per column.
                    indexedBytes[c.Name] = t.PrimaryKey.size() > 1 ? 1200 : 2000;
                }
        }
        if (!t.PartitionColumn.isEmpty()) uniqueValued.insert(t.PartitionColumn);

        // Unique constraints, over nullable columns too, and sharing columns with the key.
        if (t.PartitionColumn.isEmpty() && parent == nullptr && R.Chance(40)) {
            QList<const TColumn*> candidates;
            for (const TColumn& c : t.Columns)
                if (Keyable(c) && c.Fed()) candidates << &c;
            if (!candidates.isEmpty()) {
                QStringList cols{R.Pick(candidates)->Name};
                if (R.Chance(40)) {
                    const QString second = R.Pick(candidates)->Name;
                    if (!cols.contains(second)) cols << second;
                }
                // A set equal to the primary key in the same order is not added again, though its
                // columns are still marked unique.
                if (cols != t.PrimaryKey) t.Uniques << cols;
                for (const QString& c : cols) {
                    uniqueValued.insert(c);
                    indexedBytes[c] = cols.size() > 1 ? 1200 : 2000;
                }
            }
        }

        // Indexes: plain, unique, partial, expression, and two over the same columns.
        const int indexes = R.Chance(55) ? R.Between(1, 3) : 0;
        for (int i = 0; i < indexes; ++i) {
            QList<const TColumn*> candidates;
            for (const TColumn& c : t.Columns)
                if (InfoOf(c.Kind).Indexable) candidates << &c;
            if (candidates.isEmpty()) break;
            const TColumn* c = R.Pick(candidates);
            TIndex index;
            // index.Name is still empty here, so the plain name is ix0_ followed by the number of
            // tables already built; UniqueRelation adds suffixes as needed.
            index.Name = UniqueRelation(DrawName(R, QStringLiteral("ix%1_%2").arg(index.Name.size()).arg(S.Tables.size())));
            // Shapes: 0 plain, 1 unique and maybe partial, 2 partial, 3 lower() expression and
            // maybe unique, 4 the previous index's columns; a shape whose conditions fail becomes
            // a plain index on c.
            const int shape = R.Below(5);
            const bool partitioned = !t.PartitionColumn.isEmpty();
            if (shape == 1 && !partitioned && parent == nullptr && Keyable(*c) && c->Fed()) {
                index.Unique = true;
                if (R.Chance(40)) index.Where = Quote(c->Name) + QStringLiteral(" is not null");
                uniqueValued.insert(c->Name);
            } else if (shape == 2) {
                index.Where = Quote(c->Name) + QStringLiteral(" is not null");
            } else if (shape == 3 && (IsTextKind(c->Kind) && c->Kind != TKind::Name)) {
                index.Expression = QStringLiteral("lower(%1)").arg(Quote(c->Name));
                if (!partitioned && parent == nullptr && c->Fed() && R.Chance(50)) {
                    index.Unique = true;
                    uniqueValued.insert(c->Name);
                }
            } else if (shape == 4 && !t.Indexes.isEmpty() && !t.Indexes.last().Columns.isEmpty()) {
                // The same columns as the index before, unique when the values allow it.
                index.Columns = t.Indexes.last().Columns;
                // The repeat is unique only when the earlier index was not, and only if every
                // column is keyable and fed.
                index.Unique = !t.Indexes.last().Unique && !partitioned && parent == nullptr;
                for (const QString& col : index.Columns) {
                    const TColumn& cc = t.Columns[t.ColumnIndex(col)];
                    index.Unique = index.Unique && Keyable(cc) && cc.Fed();
                }
                if (index.Unique) for (const QString& col : index.Columns) uniqueValued.insert(col);
            }
            if (index.Columns.isEmpty() && index.Expression.isEmpty()) index.Columns << c->Name;
            // Each indexed column and c get a 2000-byte cap unless a smaller one was set earlier.
            for (const QString& col : index.Columns + QStringList{c->Name})
                if (!indexedBytes.contains(col)) indexedBytes[col] = 2000;
            t.Indexes << index;
        }

        // A foreign key to an earlier table's single-column key.
        if (index > 0 && parent == nullptr && R.Chance(60)) {
            const TTable& target = S.Tables[R.Below(index)];
            // The target needs a single-column key, no partitions and at least one row, because
            // the new column's values are copied from its rows.
            if (target.PrimaryKey.size() == 1 && target.PartitionColumn.isEmpty() && !target.Rows.isEmpty()) {
                const TColumn& key = target.Columns[target.ColumnIndex(target.PrimaryKey.first())];
                TColumn c = key;
                c.Name = UniqueColumn(t, DrawName(R, QStringLiteral("ref")));
                c.NotNull = false;
                c.Default.clear();
                c.Identity.clear();
                c.Generated.clear();
                t.Columns << c;
                TForeignKey fk;
                // Named fk_ plus the first 20 bytes of the table name, made unique among relation
                // names.
                fk.Name = UniqueRelation(QStringLiteral("fk_") + CutToBytes(t.Name, 20));
                fk.Columns << c.Name;
                fk.RefTable = target.Name;
                fk.RefColumns << key.Name;
                t.ForeignKeys << fk;
            }
        }

        // An existing destination with one column more.
        if (R.Chance(40)) {
            // A whole column definition that only destination DDL adds, so the destination has one
            // more column than the source.
            const QString name = UniqueColumn(t, DrawName(R, QStringLiteral("extra")));
            t.ExtraDestColumn = Quote(name) + u' ' +
                                R.Pick(QStringList{"text", "integer default 5", "boolean not null default false",
                                                   "timestamp default now()", "varchar(20) default 'none'"});
        }

        // The rows.
        QList<TNulls> nulls;
        // Not-null columns never get nulls; others draw a TNulls by its underlying value, so the
        // enum's order must stay as declared.
        for (const TColumn& c : t.Columns) {
            if (c.NotNull) nulls << TNulls::None;
            else nulls << TNulls(R.Below(5));
        }
        int bigValues = 0;
        for (int row = 0; row < rows; ++row) {
            QStringList values;
            for (qsizetype i = 0; i < t.Columns.size(); ++i) {
                const TColumn& c = t.Columns[i];
                if (!c.Fed()) {
                    values << QStringLiteral("null");
                    continue;
                }
                bool isNull = false;
                switch (nulls[i]) {
                    case TNulls::None: break;
                    // The first max(1, rows/3) rows are null: 8 rows null rows 0 and 1; a single
                    // row is null.
                    case TNulls::First: isNull = row < qMax(1, rows / 3); break;
                    case TNulls::Last: isNull = row >= rows - qMax(1, rows / 3); break;
                    case TNulls::Anywhere: isNull = R.Chance(30); break;
                    case TNulls::All: isNull = true; break;
                }
                if (isNull) {
                    values << QStringLiteral("null");
                } else if (c.Name == t.PartitionColumn) {
                    values << QString::number(row);
                } else if (!t.ForeignKeys.isEmpty() && t.ForeignKeys.first().Columns.first() == c.Name) {
                    const TTable& target = *S.Find(t.ForeignKeys.first().RefTable);
                    const qsizetype keyAt = target.ColumnIndex(target.PrimaryKey.first());
                    values << target.Rows[R.Below(int(target.Rows.size()))][keyAt];
                } else if (uniqueValued.contains(c.Name)) {
                    values << UniqueValue(R, c, row + rowOffset, indexedBytes.value(c.Name));
                } else {
                    // At most six values over 1000 characters per table; small tables may draw
                    // long values freely, larger ones only on a rare draw.
                    const bool longAllowed = bigValues < 6 && (rows < 20 || R.Chance(2));
                    const QString v = AnyValue(R, c, longAllowed, indexedBytes.value(c.Name));
                    if (v.size() > 1000) ++bigValues;
                    values << v;
                }
            }
            t.Rows << values;
        }
        // A foreign key whose target has identity values would need them; keep it simple.
        if (!t.ForeignKeys.isEmpty()) {
            const TTable& target = *S.Find(t.ForeignKeys.first().RefTable);
            const TColumn& key = target.Columns[target.ColumnIndex(target.PrimaryKey.first())];
            if (!key.Fed()) {
                // The foreign key column was appended last and ExtraDestColumn is not in Columns,
                // so after removal its row value sits at index Columns.size().
                t.Columns.removeAt(t.ColumnIndex(t.ForeignKeys.first().Columns.first()));
                for (QStringList& row : t.Rows) row.removeAt(t.Columns.size());
                t.ForeignKeys.clear();
            }
        }
        S.Tables << t;
    }

    TSeededRandom R;
    TSchema S;
    // Every table, index and foreign key name taken so far, so these names stay distinct across
    // the schema.
    QSet<QString> FRelations;
};

// Renders one column: quoted name, type with the schema filled in, generated or identity clause,
// not null and default.
QString ColumnDdl(const TColumn& c, const QString& schema, bool asDestination) {
    QString text = Quote(c.Name) + u' ' + WithSchema(c.Type, Quote(schema));
    if (!c.Generated.isEmpty()) text += QStringLiteral(" generated always as (%1) stored").arg(c.Generated);
    if (!c.Identity.isEmpty()) text += QStringLiteral(" generated %1 as identity").arg(c.Identity);
    if (c.NotNull) text += QStringLiteral(" not null");
    if (!c.Default.isEmpty()) text += QStringLiteral(" default ") + WithSchema(c.Default, Quote(schema));
    (void)asDestination;
    return text;
}

QStringList Quoted(const QStringList& names) {
    QStringList out;
    for (const QString& n : names) out << Quote(n);
    return out;
}

}  // namespace

// Each call uses a fresh generator, so the schema depends only on the seed.
TSchema Generate(std::uint64_t seed) { return TGenerator(seed).Run(); }

const QStringList& OracleReservedWords() { return kOracleWords; }

// Encodes each partition as "name|bound clause|parent", which Ddl splits and AllNames reads. With
// n rows, a = max(1, n/3), b = max(a + 2, 2n/3) and mid their midpoint; n = 9 gives 3, 6 and 4, n
// = 0 gives 1, 3 and 2.
QStringList TTable::Partitions() const {
    QStringList out;
    if (PartitionColumn.isEmpty()) return out;
    const int n = int(Rows.size());
    // Bounds that rise strictly whatever the number of rows.
    const int a = qMax(1, n / 3), b = qMax(a + 2, 2 * n / 3), mid = (a + b) / 2;
    const QString sub = PartitionLevels > 1 ? QStringLiteral(" partition by range (%1)").arg(Quote(PartitionColumn)) : QString();
    const QString p1 = CutToBytes(Name, 50) + QStringLiteral("_p1"), p2 = CutToBytes(Name, 50) + QStringLiteral("_p2");
    out << p1 + QStringLiteral("|for values from (MINVALUE) to (%1)|").arg(a) + Name;
    out << p2 + QStringLiteral("|for values from (%1) to (%2)%3|").arg(a).arg(b).arg(sub) + Name;
    if (PartitionLevels > 1) {
        // With two levels, the middle partition is itself split at mid into p2a and p2b, whose
        // parent is p2.
        out << p2 + QStringLiteral("a|for values from (%1) to (%2)|").arg(a).arg(mid) + p2;
        out << p2 + QStringLiteral("b|for values from (%1) to (%2)|").arg(mid).arg(b) + p2;
    }
    // Rows numbered 0 to n-1 all fall into p1, p2 or the last partition, which is either a default
    // partition or runs from b to MAXVALUE.
    if (DefaultPartition) out << CutToBytes(Name, 50) + QStringLiteral("_def|default|") + Name;
    else out << CutToBytes(Name, 50) + QStringLiteral("_p3|for values from (%1) to (MAXVALUE)|").arg(b) + Name;
    return out;
}

// The table's own name followed by every partition name, the first field of each entry.
QStringList TTable::AllNames() const {
    QStringList names{Name};
    for (const QString& p : Partitions()) names << p.section(u'|', 0, 0);
    return names;
}

// Source DDL keeps inheritance, partitions, foreign keys and inserts; destination DDL gives flat
// tables with every column, the extra column, indexes named with _d, and no rows.
QStringList Ddl(const TSchema& s, const QString& schema, bool asDestination) {
    QStringList out;
    for (const QString& type : s.TypeDdl) out << WithSchema(type, Quote(schema));
    for (const TTable& t : s.Tables) {
        QStringList parts;
        // In the source a child names its parent; in the destination each table stands alone with
        // all columns.
        const TTable* parent = asDestination || t.Inherits.isEmpty() ? nullptr : s.Find(t.Inherits);
        for (const TColumn& c : t.Columns)
            if (!parent || parent->ColumnIndex(c.Name) < 0) parts << ColumnDdl(c, schema, asDestination);
        if (asDestination && !t.ExtraDestColumn.isEmpty()) parts << t.ExtraDestColumn;
        if (!t.PrimaryKey.isEmpty()) parts << QStringLiteral("primary key (%1)").arg(Quoted(t.PrimaryKey).join(", "));
        for (const QStringList& u : t.Uniques) parts << QStringLiteral("unique (%1)").arg(Quoted(u).join(", "));
        if (!asDestination)
            for (const TForeignKey& fk : t.ForeignKeys)
                parts << QStringLiteral("constraint %1 foreign key (%2) references %3 (%4)")
                             .arg(Quote(fk.Name), Quoted(fk.Columns).join(", "), Qualified(schema, fk.RefTable),
                                  Quoted(fk.RefColumns).join(", "));
        QString ddl = QStringLiteral("create table %1 (%2)").arg(Qualified(schema, t.Name), parts.join(", "));
        if (parent) ddl += QStringLiteral(" inherits (%1)").arg(Qualified(schema, parent->Name));
        if (!asDestination && !t.PartitionColumn.isEmpty())
            ddl += QStringLiteral(" partition by range (%1)").arg(Quote(t.PartitionColumn));
        out << ddl;
        if (!asDestination)
            for (const QString& p : t.Partitions()) {
                const QStringList f = p.split(u'|');
                out << QStringLiteral("create table %1 partition of %2 %3").arg(Qualified(schema, f[0]), Qualified(schema, f[2]), f[1]);
            }
        for (const TIndex& index : t.Indexes) {
            const QString what = index.Expression.isEmpty() ? Quoted(index.Columns).join(", ") : u'(' + index.Expression + u')';
            out << QStringLiteral("create %1index %2 on %3 (%4)%5")
                       .arg(index.Unique ? QStringLiteral("unique ") : QString(),
                            Quote(asDestination ? index.Name + QStringLiteral("_d") : index.Name),
                            Qualified(schema, t.Name), what,
                            index.Where.isEmpty() ? QString() : QStringLiteral(" where ") + index.Where);
        }
        if (asDestination) continue;
        QStringList fed;
        for (const TColumn& c : t.Columns)
            if (c.Fed()) fed << Quote(c.Name);
        // Rows go in batches of 50 per insert: 120 rows give statements of 50, 50 and 20.
        for (qsizetype from = 0; from < t.Rows.size(); from += 50) {
            QStringList rows;
            for (qsizetype r = from; r < qMin(from + 50, t.Rows.size()); ++r) {
                QStringList values;
                for (qsizetype i = 0; i < t.Columns.size(); ++i)
                    if (t.Columns[i].Fed()) values << t.Rows[r][i];
                rows << u'(' + values.join(", ") + u')';
            }
            out << QStringLiteral("insert into %1 (%2) values %3").arg(Qualified(schema, t.Name), fed.join(", "), rows.join(", "));
        }
    }
    return out;
}

// Renders one table under schema src, with no inherits and no foreign keys, shortens any statement
// over 600 characters and notes its full length.
QString Describe(const TSchema& s, const TTable& t) {
    TSchema one = s;
    one.Tables.clear();
    one.Tables << t;
    if (!t.Inherits.isEmpty()) one.Tables.first().Inherits.clear();
    one.Tables.first().ForeignKeys.clear();
    QStringList lines = Ddl(one, QStringLiteral("src"));
    for (QString& line : lines)
        if (line.size() > 600) line = line.left(600) + QStringLiteral(" ... (%1 characters)").arg(line.size());
    return lines.join(QStringLiteral(";\n")) + u';';
}

// A schema with all types but only the named table, freed of its parent and foreign keys; an
// unknown name gives no tables.
TSchema OnlyTable(const TSchema& s, const QString& table) {
    TSchema one = s;
    one.Tables.clear();
    if (const TTable* t = s.Find(table)) {
        TTable copy = *t;
        copy.Inherits.clear();
        copy.ForeignKeys.clear();
        one.Tables << copy;
    }
    return one;
}

TSchema WithoutColumn(const TSchema& s, const QString& table, const QString& column) {
    TSchema out = s;
    for (TTable& t : out.Tables) {
        if (t.Name != table) continue;
        const qsizetype at = t.ColumnIndex(column);
        // A missing column or the partition column leaves the table unchanged.
        if (at < 0 || column == t.PartitionColumn) continue;
        for (const TColumn& c : t.Columns)
            if (c.Generated.contains(Quote(column))) return s;  // a generated column needs its base
        t.Columns.removeAt(at);
        for (QStringList& row : t.Rows) row.removeAt(at);
        // Key, unique sets, indexes and foreign keys that use the column are dropped with it, and
        // each row loses the value at the same index.
        t.PrimaryKey.removeAll(column);
        QList<QStringList> uniques;
        for (const QStringList& u : t.Uniques)
            if (!u.contains(column)) uniques << u;
        t.Uniques = uniques;
        QList<TIndex> indexes;
        for (const TIndex& i : t.Indexes)
            if (!i.Columns.contains(column) && !i.Expression.contains(Quote(column)) && !i.Where.contains(Quote(column)))
                indexes << i;
        t.Indexes = indexes;
        QList<TForeignKey> fks;
        for (const TForeignKey& fk : t.ForeignKeys)
            if (!fk.Columns.contains(column)) fks << fk;
        t.ForeignKeys = fks;
    }
    return out;
}

// Keeps only rows from..from+count of the named table, with QList::mid's ranges: a count of -1
// keeps the rest, a start past the end leaves none.
TSchema WithRows(const TSchema& s, const QString& table, qsizetype from, qsizetype count) {
    TSchema out = s;
    for (TTable& t : out.Tables)
        if (t.Name == table) t.Rows = t.Rows.mid(from, count);
    return out;
}

}  // namespace gen
