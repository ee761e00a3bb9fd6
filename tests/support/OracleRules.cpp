/*
 * Checks SQL statements and SQL*Plus scripts against Oracle and SQL*Plus rules, and returns each
 * broken rule as one readable line that starts with the rule's code. A hand-written tokenizer
 * turns a statement into tokens, and the mask, literal and schema checks walk those tokens.
 * TChecker keeps state across calls: known tables with their column types and NOT NULL columns,
 * plus the names of created tables, indexes and constraints, indexed column lists and key lists. A
 * CREATE TABLE must therefore be checked before the INSERT, CREATE INDEX or ALTER TABLE that
 * refers to it. CheckScript splits a script the way SQL*Plus reads it and passes each statement to
 * CheckStatement, which first runs CheckSchemaObjects. Free functions check file bytes, encodings,
 * lengths, numbers, intervals and date texts, pull INSERT values apart, and write normalised
 * statement shapes to a folder.
 */
#include "OracleRules.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace oraclerules {

// Each rule pairs the code Oracle or SQL*Plus reports with a short text. Several rules share a
// code (ORA-01861, ORA-00904, SP2-0734, ORA-02329), and labels such as "SQLPREFIX", "ENCODING" or
// "NUMBER-RANGE" name conditions that have no server code of their own.
const TRule kStringLiteralTooLong{"ORA-01704", "string literal longer than 4000 bytes"};
const TRule kIdentifierTooLong{"ORA-00972", "identifier longer than the server's limit"};
const TRule kQuoteInIdentifier{"ORA-03001", "a double quote inside an identifier"};
const TRule kEmptyIdentifier{"ORA-01741", "zero-length identifier"};
const TRule kLobInKey{"ORA-02329", "LOB column in a primary key or unique constraint"};
const TRule kLobInIndex{"ORA-02327", "LOB column in an index"};
const TRule kLobCompared{"ORA-00932", "LOB column compared with = (MERGE ... ON, WHERE key)"};
const TRule kUnknownColumn{"ORA-00904", "index or constraint column not in the table"};
const TRule kMeridianWithHH24{"ORA-01818", "'HH24' with a meridian indicator in a date mask"};
const TRule kFormatNotRecognised{"ORA-01821", "date format element not recognised"};
const TRule kFormatTwice{"ORA-01810", "date format code appears twice"};
const TRule kPictureEndsEarly{"ORA-01830", "date format picture ends before converting entire input string"};
const TRule kLiteralMismatch{"ORA-01861", "literal does not match format string"};
const TRule kNotNumeric{"ORA-01858", "a non-numeric character was found where a numeric was expected"};
const TRule kYearOutOfRange{"ORA-01841", "(full) year must be between -4713 and +9999, and not be 0"};
const TRule kEraRequired{"ORA-01856", "BC/B.C. or AD/A.D. required"};
const TRule kMeridianRequired{"ORA-01855", "AM/A.M. or PM/P.M. required"};
const TRule kMonthOutOfRange{"ORA-01843", "not a valid month"};
const TRule kDayOutOfRange{"ORA-01847", "day of month must be between 1 and last day of month"};
const TRule kHourOutOfRange{"ORA-01850", "hour must be between 0 and 23 (1 and 12 for HH, ORA-01849)"};
const TRule kMinuteOutOfRange{"ORA-01851", "minutes must be between 0 and 59"};
const TRule kSecondOutOfRange{"ORA-01852", "seconds must be between 0 and 59"};
const TRule kLineTooLong{"SP2-0027", "script line longer than 2499 characters"};
const TRule kBlankLineEndsStatement{"SP2-0042", "blank line inside a statement without SET SQLBLANKLINES ON"};
const TRule kSubstitution{"SP2-0552", "& read as a substitution variable (no SET DEFINE OFF)"};
const TRule kPrefixCommand{"SQLPREFIX", "line starting with # runs as a SQL*Plus command"};
const TRule kCommandInScript{"SP2-0734", "line SQL*Plus reads as a command of its own"};
const TRule kSlashRepeats{"SQLPLUS-/", "a lone / outside a PL/SQL block runs the buffer again"};
const TRule kUnfinished{"SQLPLUS-END", "statement without its end never runs"};
const TRule kDateWithoutMask{"ORA-01861", "date or time text into a DATE/TIMESTAMP column without a mask (read by NLS_DATE_FORMAT)"};
const TRule kMarkBeforeCommand{"SP2-0734", "byte order mark before a SQL*Plus command: the line is unknown and skipped"};
const TRule kUtf16Script{"SP2-UTF16", "SQL*Plus reads scripts in the NLS_LANG character set, never UTF-16"};
const TRule kNotInEncoding{"ENCODING", "character the file's encoding cannot hold (written as ?)"};
const TRule kNationalTooLong{"ORA-12899", "value too large for NCHAR/NVARCHAR2 column (UTF-16 code units)"};
const TRule kNumberOverflow{"ORA-01426", "numeric overflow: NUMBER holds magnitudes below 1E126"};
const TRule kNumberUnderflow{"NUMBER-RANGE", "magnitude below 1E-130, which NUMBER stores as 0"};
const TRule kNumberPrecision{"NUMBER-DIGITS", "more than 38 significant digits, which NUMBER rounds"};
const TRule kIntervalOutOfRange{"ORA-01873", "the leading precision of the interval is too small (hours 0-23)"};
const TRule kNullIntoNotNull{"ORA-01400", "cannot insert NULL (or '') into a NOT NULL column"};
const TRule kReservedTableName{"ORA-00903", "invalid table name: a reserved word unquoted"};
const TRule kReservedColumnName{"ORA-00904", "invalid identifier: a reserved word unquoted, or ROWID as a column"};
const TRule kReservedIndexName{"ORA-00953", "missing or invalid index name: a reserved word unquoted"};
const TRule kColumnListIndexed{"ORA-01408", "such column list already indexed"};
const TRule kKeyTooLong{"ORA-01450", "maximum key length (6398) exceeded"};
const TRule kColumnTwice{"ORA-00957", "duplicate column name"};
const TRule kNameInUse{"ORA-00955", "name is already used by an existing object"};
const TRule kConstraintNameInUse{"ORA-02264", "name already used by an existing constraint"};
const TRule kTimeZoneInKey{"ORA-02329", "TIMESTAMP WITH TIME ZONE column in a primary key or unique constraint"};
const TRule kTableUnknown{"ORA-00942", "table or view does not exist"};
const TRule kForeignKeyColumnCount{"ORA-02256", "number of referencing columns must match referenced columns"};
const TRule kForeignKeyType{"ORA-02267", "column type incompatible with referenced column type"};
const TRule kNoMatchingKey{"ORA-02270", "no matching unique or primary key for this column-list"};
const TRule kForeignKeyAction{"ORA-00905", "missing keyword (a foreign key action Oracle does not have)"};

namespace {

// Every message the checks return is built here, so each one reads "CODE text: detail", for
// example "ORA-01400 cannot insert NULL (or '') into a NOT NULL column: COL in T".
QString Violation(const TRule& rule, const QString& detail) {
    return QString::fromLatin1(rule.Error) + u' ' + QString::fromLatin1(rule.Text) + QStringLiteral(": ") + detail;
}

// Keeps the first 160 characters and shows line breaks as \n so that a message stays on one line.
// CRLF is replaced before a lone LF so that it becomes one \n, not two. A 200-character text gives
// 160 characters followed by "...".
QString Excerpt(const QString& text) {
    QString e = text.left(160);
    e.replace(QLatin1String("\r\n"), QLatin1String("\\n")).replace(u'\n', QLatin1String("\\n"));
    return text.size() > 160 ? e + QStringLiteral("...") : e;
}

// Word is an unquoted name or keyword, Quoted a "identifier", String a '...' or N'...' literal,
// Bind a :name, Number a numeric literal, Symbol punctuation or an operator.
enum class TKind { Word, Quoted, String, Bind, Number, Symbol };

// At and End are offsets into the tokenized text, with End exclusive. Checks compare one token's
// End with the next token's At to find tokens that touch, and ParseShape copies the text between
// tokens.
struct TToken {
    TKind Kind;
    QString Text;  // a word as written, an identifier or string without its quotes (undoubled)
    qsizetype At = 0;
    qsizetype End = 0;
    QString Upper() const { return Text.toUpper(); }
    // Only Word tokens can match, and they match case-insensitively, so a quoted "NULL" never
    // counts as the keyword NULL.
    bool Is(const char* word) const { return Kind == TKind::Word && Text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0; }
    bool IsSymbol(const char* s) const { return Kind == TKind::Symbol && Text == QLatin1String(s); }
};

// Letters, digits, _, $ and #: the characters an unquoted Oracle name may go on with; the same
// test also decides where a bind name ends.
bool IsWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

// Oracle's lexical rules: '' inside a string, no escape inside "identifiers", -- and /* */ comments.
QList<TToken> Tokenize(const QString& sql) {
    // Walks the text once. Each branch either skips whitespace or a comment, or consumes exactly
    // one token and records its offsets.
    QList<TToken> tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n') ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == u'\'' || ((c == u'n' || c == u'N') && i + 1 < n && sql[i + 1] == u'\'')) {
            const qsizetype start = i;
            if (c != u'\'') ++i;
            QString text;
            ++i;
            while (i < n) {
                if (sql[i] == u'\'') {
                    if (i + 1 < n && sql[i + 1] == u'\'') {
                        text += u'\'';
                        i += 2;
                        continue;
                    }
                    break;
                }
                text += sql[i++];
            }
            ++i;
            tokens.append({TKind::String, text, start, i});
        } else if (c == u'"') {
            // No escapes exist inside a quoted identifier: it ends at the next ". So "a""b" gives
            // two Quoted tokens that touch, which CheckStatement reports as a quote inside an
            // identifier.
            const qsizetype start = i;
            const qsizetype end = sql.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? n : end;
            tokens.append({TKind::Quoted, sql.mid(i + 1, stop - i - 1), start, stop + 1});
            i = stop + 1;
        } else if (c == u':' && i + 1 < n && (sql[i + 1].isLetterOrNumber() || sql[i + 1] == u'_')) {
            const qsizetype start = i++;
            while (i < n && IsWordChar(sql[i])) ++i;
            tokens.append({TKind::Bind, sql.mid(start, i - start), start, i});
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && sql[i + 1].isDigit())) {
            const qsizetype start = i;
            while (i < n && (sql[i].isLetterOrNumber() || sql[i] == u'.' ||
                             ((sql[i] == u'+' || sql[i] == u'-') && (sql[i - 1] == u'e' || sql[i - 1] == u'E'))))
                ++i;
            tokens.append({TKind::Number, sql.mid(start, i - start), start, i});
        } else if (IsWordChar(c)) {
            const qsizetype start = i;
            while (i < n && IsWordChar(sql[i])) ++i;
            tokens.append({TKind::Word, sql.mid(start, i - start), start, i});
        } else {
            // Two-character operators are read as one symbol, so <= and || never split; any other
            // character is a symbol of its own.
            static const QStringList kPairs{"||", "<=", ">=", "<>", "!=", ":=", "=>"};
            const QString two = sql.mid(i, 2);
            const QString symbol = kPairs.contains(two) ? two : QString(c);
            tokens.append({TKind::Symbol, symbol, i, i + symbol.size()});
            i += symbol.size();
        }
    }
    return tokens;
}

// An identifier as Oracle stores it: quoted ones as written, others upper-cased.
QString Stored(const TToken& t) { return t.Kind == TKind::Quoted ? t.Text : t.Text.toUpper(); }

// The type of one column item of a CREATE TABLE as written: the tokens after the name up to
// its default or constraints, spaced as Oracle prints a type.
QString ColumnTypeText(const QList<TToken>& item) {
    // Starts at k = 1, past the column name, and stops at the first DEFAULT, NOT, NULL,
    // CONSTRAINT, PRIMARY, UNIQUE or CHECK. No space goes before a symbol or after "(", so "number
    // ( 10 , 2 )" becomes "number(10, 2)" and "varchar2 ( 20 char )" becomes "varchar2(20 char)".
    QString type;
    for (qsizetype k = 1; k < item.size(); ++k) {
        if (item[k].Is("default") || item[k].Is("not") || item[k].Is("null") || item[k].Is("constraint") ||
            item[k].Is("primary") || item[k].Is("unique") || item[k].Is("check"))
            break;
        type += (type.isEmpty() || item[k].Kind == TKind::Symbol || type.endsWith(u'(') ? QString() : QStringLiteral(" ")) +
                item[k].Text;
    }
    return type;
}

// A name may be written plain or quoted.
bool IsName(const TToken& t) { return t.Kind == TKind::Word || t.Kind == TKind::Quoted; }

// Compares only the part before any "(", trimmed; callers pass an upper-cased type, so "BLOB" and
// "CLOB (x)" both match.
bool IsLobType(const QString& upperType) {
    static const QStringList kLobs{"CLOB", "NCLOB", "BLOB", "BFILE"};
    return kLobs.contains(upperType.section(u'(', 0, 0).trimmed());
}

// A qualified name starting at token i: returns the stored "SCHEMA.TABLE" (or "TABLE") and moves i past it.
QString QualifiedName(const QList<TToken>& t, qsizetype& i) {
    // Reads name, then ".", then name, for as long as dots follow, storing each part the way
    // Oracle would: s."Tab" gives "S.Tab". If the token at i is not a name, it returns an empty
    // string and leaves i where it was.
    QString name;
    while (i < t.size() && IsName(t[i])) {
        name += Stored(t[i]);
        ++i;
        if (i < t.size() && t[i].IsSymbol(".")) {
            name += u'.';
            ++i;
        } else {
            break;
        }
    }
    return name;
}

// The tokens inside the parentheses that open at token `open`, split at top-level commas.
QList<QList<TToken>> ParenItems(const QList<TToken>& t, qsizetype open, qsizetype* close = nullptr) {
    // Starts with one empty item, so "()" yields a single empty list. Depth keeps commas inside
    // nested parentheses in their item; the outer pair is dropped but inner ones are kept.
    // Example: "(a, f(b, c))" gives [a] and [f ( b , c )]. *close receives the index of the
    // matching ")", or t.size() when none is found.
    QList<QList<TToken>> items(1);
    int depth = 0;
    for (qsizetype i = open; i < t.size(); ++i) {
        if (t[i].IsSymbol("(")) {
            if (depth++ == 0) continue;
        } else if (t[i].IsSymbol(")")) {
            if (--depth == 0) {
                if (close) *close = i;
                return items;
            }
        } else if (depth == 1 && t[i].IsSymbol(",")) {
            items.append(QList<TToken>());
            continue;
        }
        items.last().append(t[i]);
    }
    if (close) *close = t.size();
    return items;
}

// The items of a CREATE TABLE's parenthesised list: column definitions, and the table's
// constraints (CONSTRAINT, PRIMARY KEY, UNIQUE) apart.
struct TCreateItems {
    // Items in the order written; each begins with the token of its column's name.
    QList<QList<TToken>> Columns;
    // Items that begin with CONSTRAINT, PRIMARY or UNIQUE, kept whole.
    QList<QList<TToken>> Constraints;
};

// Any item that does not begin with CONSTRAINT, PRIMARY or UNIQUE counts as a column, with its
// first token as the column's name. Empty items, as left by "()", are dropped.
TCreateItems CreateItems(const QList<TToken>& t, qsizetype open) {
    TCreateItems items;
    for (const QList<TToken>& item : ParenItems(t, open)) {
        if (item.isEmpty()) continue;
        const bool constraint = item[0].Is("constraint") || item[0].Is("primary") || item[0].Is("unique");
        (constraint ? items.Constraints : items.Columns) << item;
    }
    return items;
}

// Oracle's datetime format elements, longest first so that HH24 is read before HH.
struct TElement {
    // The element as written in an upper-cased mask.
    const char* Text;
    const char* Group;  // elements of one group may appear only once
};
// CheckMask and CheckDateText take the first entry whose text matches at the current position, so
// every longer form comes before its prefix: SYYYY before YYYY, DDD before DD, MONTH before MON,
// HH24 before HH, FF1 before FF. FM and FX have an empty group, so repeating them is never
// reported.
const TElement kElements[] = {
    {"SYYYY", "year"}, {"YYYY", "year"}, {"IYYY", "year"}, {"Y,YYY", "year"}, {"RRRR", "year"}, {"YYY", "year"},
    {"IYY", "year"},   {"YY", "year"},   {"RR", "year"},   {"IY", "year"},    {"Y", "year"},    {"MONTH", "month"},
    {"MON", "month"},  {"MM", "month"},  {"RM", "month"},  {"DDD", "dayyear"}, {"DD", "day"},   {"DAY", "weekday"},
    {"DY", "weekday"}, {"HH24", "hour"}, {"HH12", "hour"}, {"HH", "hour"},    {"MI", "minute"}, {"SSSSS", "sssss"},
    {"SS", "second"},  {"FF1", "ff"},    {"FF2", "ff"},    {"FF3", "ff"},     {"FF4", "ff"},    {"FF5", "ff"},
    {"FF6", "ff"},     {"FF7", "ff"},    {"FF8", "ff"},    {"FF9", "ff"},     {"FF", "ff"},     {"A.M.", "meridian"},
    {"P.M.", "meridian"}, {"AM", "meridian"}, {"PM", "meridian"}, {"B.C.", "era"}, {"A.D.", "era"}, {"BC", "era"},
    {"AD", "era"},     {"TZH", "tzh"},   {"TZM", "tzm"},   {"TZR", "tzr"},    {"TZD", "tzd"},   {"FM", ""},
    {"FX", ""},        {"J", "julian"},  {"D", "weekday"}, {"Q", "quarter"},  {"WW", "week"},   {"IW", "week"},
    {"W", "week"},     {"X", "x"},
};

// The violations of one mask given to TO_DATE, TO_TIMESTAMP or TO_TIMESTAMP_TZ.
QStringList CheckMask(const QString& function, const QString& mask) {
    // Scans the upper-cased mask left to right. Quoted text and punctuation are passed over; at
    // each letter or digit the matching element is consumed. Example: 'YYYY MM YY' reports YY
    // twice, because it repeats the year group. 'DD-MM-YYYY HH24:MI AM' reports HH24 with a
    // meridian.
    QStringList found;
    QSet<QString> groups;
    bool hh24 = false, meridian = false, fractions = false, zone = false;
    const QString m = mask.toUpper();
    qsizetype i = 0;
    while (i < m.size()) {
        const QChar c = m[i];
        if (c == u'"') {
            const qsizetype end = m.indexOf(u'"', i + 1);
            i = end < 0 ? m.size() : end + 1;
            continue;
        }
        // Punctuation is copied as it is.
        if (!c.isLetterOrNumber()) {
            ++i;
            continue;
        }
        const TElement* match = nullptr;
        for (const TElement& e : kElements)
            if (m.mid(i, qsizetype(qstrlen(e.Text))) == QLatin1String(e.Text)) {
                match = &e;
                break;
            }
        if (!match) {
            // The detail shows the mask from the unknown element on; scanning stops there, so at
            // most one such fault comes from the scan.
            found << Violation(kFormatNotRecognised, QStringLiteral("'%1' at \"%2\"").arg(mask, mask.mid(i)));
            break;
        }
        const QString group = QString::fromLatin1(match->Group);
        if (!group.isEmpty() && groups.contains(group))
            found << Violation(kFormatTwice, QStringLiteral("'%1' in '%2'").arg(QLatin1String(match->Text), mask));
        if (!group.isEmpty()) groups.insert(group);
        // These flags collect over the whole mask; zone covers the TZH, TZM, TZR and TZD groups.
        hh24 = hh24 || qstrcmp(match->Text, "HH24") == 0;
        meridian = meridian || group == u"meridian";
        fractions = fractions || group == u"ff";
        zone = zone || group.startsWith(u"tz");
        i += qsizetype(qstrlen(match->Text));
    }
    if (hh24 && meridian) found << Violation(kMeridianWithHH24, QStringLiteral("'%1'").arg(mask));
    // A DATE has neither fractions nor a time zone.
    if (function == u"TO_DATE" && (fractions || zone))
        found << Violation(kFormatNotRecognised, QStringLiteral("TO_DATE mask '%1' with fractions or a time zone").arg(mask));
    // TO_TIMESTAMP may hold fractions but not a zone; TO_TIMESTAMP_TZ may hold both.
    if (function == u"TO_TIMESTAMP" && zone)
        found << Violation(kFormatNotRecognised, QStringLiteral("TO_TIMESTAMP mask '%1' with a time zone").arg(mask));
    return found;
}

// The numeric elements a date text is read with: how many digits each takes at most, the
// values it allows and the rule a value outside them breaks. A year is checked on its own.
struct TNumeric {
    // The name an element has in kElements; lookup is by exact match.
    const char* Element;
    // At most this many digits are read for the element, so 'HH24MI' reads '1030' as 10 and 30.
    int Digits;
    // Min and Max are inclusive.
    int Min;
    int Max;
    // The rule a value outside Min..Max breaks; null for the fraction elements, whose digits are
    // read but never range-checked.
    const TRule* Rule;
};
// Lists only the elements read as digits. Month and day names, meridians, eras and zone regions
// are absent, so CheckDateText reads letters for those. Ranges are fixed per element: DD allows 31
// in every month.
const TNumeric kNumerics[] = {
    {"SYYYY", 4, 1, 9999, &kYearOutOfRange}, {"YYYY", 4, 1, 9999, &kYearOutOfRange},
    {"RRRR", 4, 0, 9999, &kYearOutOfRange},  {"YYY", 3, 0, 999, &kYearOutOfRange},
    {"YY", 2, 0, 99, &kYearOutOfRange},      {"RR", 2, 0, 99, &kYearOutOfRange},
    {"Y", 1, 0, 9, &kYearOutOfRange},        {"MM", 2, 1, 12, &kMonthOutOfRange},
    {"DDD", 3, 1, 366, &kDayOutOfRange},     {"DD", 2, 1, 31, &kDayOutOfRange},
    {"HH24", 2, 0, 23, &kHourOutOfRange},    {"HH12", 2, 1, 12, &kHourOutOfRange},
    {"HH", 2, 1, 12, &kHourOutOfRange},      {"MI", 2, 0, 59, &kMinuteOutOfRange},
    {"SSSSS", 5, 0, 86399, &kSecondOutOfRange}, {"SS", 2, 0, 59, &kSecondOutOfRange},
    {"FF1", 1, 0, 9, nullptr}, {"FF2", 2, 0, 99, nullptr}, {"FF3", 3, 0, 999, nullptr},
    {"FF4", 4, 0, 9999, nullptr}, {"FF5", 5, 0, 99999, nullptr}, {"FF6", 6, 0, 999999, nullptr},
    {"FF7", 7, 0, 9999999, nullptr}, {"FF8", 8, 0, 99999999, nullptr}, {"FF9", 9, 0, 999999999, nullptr},
    {"FF", 9, 0, 999999999, nullptr}, {"TZH", 2, 0, 14, &kHourOutOfRange},
    {"TZM", 2, 0, 59, &kMinuteOutOfRange}, {"J", 7, 1, 5373484, &kYearOutOfRange},
    {"D", 1, 1, 7, &kDayOutOfRange},
};

}  // namespace

// Walks the mask (i) and the text (j) together and stops at the first violation, so at most one is
// returned. The text's separators are skipped whatever the mask holds there, so 'HH24:MI' also
// reads '10.30'. Example: '13' read with 'MM' gives kMonthOutOfRange; 'XY' read with 'MM' gives
// kNotNumeric.
QStringList CheckDateText(const QString& function, const QString& text, const QString& mask) {
    QStringList found;
    const QString m = mask.toUpper();
    const QString v = text.toUpper();
    // The call as written, e.g. TO_DATE('13','MM'), used as the detail of every violation here.
    const QString where = QStringLiteral("%1('%2','%3')").arg(function, text, mask);
    qsizetype i = 0, j = 0;
    // Separators of the text stand for those of the mask, and Oracle passes over them.
    auto skipSeparators = [&](bool keepSign) {
        while (j < v.size() && !v[j].isLetterOrNumber() && !(keepSign && (v[j] == u'+' || v[j] == u'-'))) ++j;
    };
    while (i < m.size() && found.isEmpty()) {
        const QChar c = m[i];
        // Literal mask text must follow in the text after any separators, compared upper-cased:
        // mask '"T"HH24' accepts 'T10' and reports kLiteralMismatch for 'X10'.
        if (c == u'"') {
            const qsizetype end = m.indexOf(u'"', i + 1);
            const QString quoted = m.mid(i + 1, (end < 0 ? m.size() : end) - i - 1);
            i = end < 0 ? m.size() : end + 1;
            skipSeparators(false);
            if (j >= v.size()) break;
            if (v.mid(j, quoted.size()) != quoted) found << Violation(kLiteralMismatch, where);
            j += quoted.size();
            continue;
        }
        if (!c.isLetterOrNumber()) {
            ++i;
            continue;
        }
        const TElement* element = nullptr;
        for (const TElement& e : kElements)
            if (m.mid(i, qsizetype(qstrlen(e.Text))) == QLatin1String(e.Text)) {
                element = &e;
                break;
            }
        // Checking stops without a violation; CheckStatement calls this only for masks that
        // CheckMask found no fault in.
        if (!element) break;  // CheckMask reports it
        const QLatin1String name(element->Text);
        i += name.size();
        // FM and FX change how the rest is read and consume no text.
        if (name == u"FM" || name == u"FX") continue;
        const bool signed_ = name == u"SYYYY" || name == u"TZH";
        skipSeparators(signed_);
        // Running out of text is no fault: '10' read with 'HH24:MI' passes.
        if (j >= v.size()) break;  // a text may end before its mask
        const QString group = QString::fromLatin1(element->Group);
        // The word must start right at j; when none of the four matches, taken stays 0 and the era
        // or meridian rule is reported.
        if (group == u"era" || group == u"meridian") {
            static const QStringList kEras{"B.C.", "A.D.", "BC", "AD"};
            static const QStringList kMeridians{"A.M.", "P.M.", "AM", "PM"};
            qsizetype taken = 0;
            for (const QString& word : group == u"era" ? kEras : kMeridians)
                if (v.mid(j, word.size()) == word) {
                    taken = word.size();
                    break;
                }
            if (taken == 0) found << Violation(group == u"era" ? kEraRequired : kMeridianRequired, where);
            j += taken;
            continue;
        }
        const TNumeric* numeric = nullptr;
        for (const TNumeric& n : kNumerics)
            if (name == QLatin1String(n.Element)) numeric = &n;
        // Named elements consume a run of letters; TZR also takes '/' and '_', as region names
        // hold them.
        if (!numeric) {
            // Names of months and days, zone regions and abbreviations: letters and what a
            // region name holds.
            while (j < v.size() && (v[j].isLetter() || (name == u"TZR" && (v[j] == u'/' || v[j] == u'_')))) ++j;
            continue;
        }
        bool negative = false;
        if (signed_ && j < v.size() && (v[j] == u'+' || v[j] == u'-')) negative = v[j++] == u'-';
        const qsizetype start = j;
        while (j < v.size() && j - start < numeric->Digits && v[j].isDigit()) ++j;
        if (j == start) {
            found << Violation(kNotNumeric, where);
            break;
        }
        const long long number = v.mid(start, j - start).toLongLong();
        // A negative SYYYY is read as its magnitude; the exemption accepts negative values up to
        // 4713. Example: '0000' read with 'YYYY' gives 0 < 1 and so kYearOutOfRange.
        if (numeric->Rule && (number < numeric->Min || number > numeric->Max) && !(negative && name == u"SYYYY" && number <= 4713))
            found << Violation(*numeric->Rule, where);
    }
    while (found.isEmpty() && j < v.size() && v[j].isSpace()) ++j;
    if (found.isEmpty() && j < v.size())
        found << Violation(kPictureEndsEarly, QStringLiteral("%1 leaves \"%2\"").arg(where, text.mid(j)));
    return found;
}

QString TChecker::Key(const QString& name) const { return name; }

// An exact key wins. Otherwise only the part after the last dot is compared, so "T" finds "S.T"
// and "X.T" also finds "S.T". When several tables match, the first the container yields is
// returned.
TChecker::TTable* TChecker::FindTable(const QString& key) {
    auto it = FTables.find(key);
    if (it != FTables.end()) return &*it;
    // A name without its schema finds a table of any schema.
    for (auto t = FTables.begin(); t != FTables.end(); ++t)
        if (t.key().section(u'.', -1) == key.section(u'.', -1)) return &*t;
    return nullptr;
}

// Registers a table that no CREATE TABLE has been checked for. Columns keep their order, types are
// upper-cased, no column is NOT NULL, and any table already under that name is replaced. Names are
// used as given, so callers pass them in stored form.
void TChecker::DeclareTable(const QString& qualifiedName, const QList<QPair<QString, QString>>& columns) {
    TTable table;
    for (const auto& [name, type] : columns) {
        table.Columns << name;
        table.Types.insert(name, type.toUpper());
    }
    FTables.insert(qualifiedName, table);
}

QStringList TChecker::CheckStatement(const QString& sql) {
    // The schema-object checks run first, on their own tokenization, before this method tokenizes
    // the text again for its own checks.
    QStringList found = CheckSchemaObjects(sql);
    const QList<TToken> t = Tokenize(sql);

    // Literals and identifiers.
    for (qsizetype i = 0; i < t.size(); ++i) {
        const TToken& token = t[i];
        // Length in UTF-8 bytes of the literal's value, counted after doubled quotes have been
        // collapsed.
        if (token.Kind == TKind::String && token.Text.toUtf8().size() > 4000)
            found << Violation(kStringLiteralTooLong, QStringLiteral("%1 bytes: '%2'")
                                                          .arg(token.Text.toUtf8().size())
                                                          .arg(Excerpt(token.Text)));
        if (token.Kind == TKind::Quoted || token.Kind == TKind::Word) {
            // "" is the only way to write a zero-length identifier.
            if (token.Kind == TKind::Quoted && token.Text.isEmpty())
                found << Violation(kEmptyIdentifier, Excerpt(sql.mid(token.At, 40)));
            // Plain and quoted names, keywords included, are measured in UTF-8 bytes against
            // FMaxIdentifierBytes.
            if (token.Text.toUtf8().size() > FMaxIdentifierBytes)
                found << Violation(kIdentifierTooLong, QStringLiteral("%1 bytes over %2: %3")
                                                           .arg(token.Text.toUtf8().size())
                                                           .arg(FMaxIdentifierBytes)
                                                           .arg(token.Text));
        }
        // A quoted identifier that touches another name or quote: a double quote inside the name.
        if (token.Kind == TKind::Quoted && i + 1 < t.size() && t[i + 1].At == token.End &&
            (t[i + 1].Kind == TKind::Quoted || t[i + 1].Kind == TKind::Word))
            found << Violation(kQuoteInIdentifier, Excerpt(sql.mid(token.At, 60)));
        // A plain name touching a following quoted one, as in ab"c", is also read as a quote
        // inside one identifier.
        if (token.Kind == TKind::Word && i + 1 < t.size() && t[i + 1].At == token.End && t[i + 1].Kind == TKind::Quoted)
            found << Violation(kQuoteInIdentifier, Excerpt(sql.mid(token.At, 60)));
    }

    // Date masks.
    for (qsizetype i = 0; i + 1 < t.size(); ++i) {
        // Looks for TO_DATE, TO_TIMESTAMP or TO_TIMESTAMP_TZ followed by "(". The mask is checked
        // only when the second argument is a single string token, and the text only when that mask
        // has no faults and the first argument is a single non-empty string. So TO_DATE(col,
        // 'YYYY') gets a mask check alone.
        const QString f = t[i].Upper();
        if (t[i].Kind != TKind::Word || !(f == u"TO_DATE" || f == u"TO_TIMESTAMP" || f == u"TO_TIMESTAMP_TZ")) continue;
        if (!t[i + 1].IsSymbol("(")) continue;
        const QList<QList<TToken>> args = ParenItems(t, i + 1);
        if (args.size() >= 2 && args[1].size() == 1 && args[1][0].Kind == TKind::String) {
            const QStringList maskFaults = CheckMask(f, args[1][0].Text);
            found << maskFaults;
            // A literal read with a readable mask: '' is NULL and reads as nothing.
            if (maskFaults.isEmpty() && args[0].size() == 1 && args[0][0].Kind == TKind::String && !args[0][0].Text.isEmpty())
                found << CheckDateText(f, args[0][0].Text, args[1][0].Text);
        }
    }

    // The statement-type checks below all read t[0] onward.
    if (t.isEmpty()) return found;
    qsizetype i = 0;
    // CREATE TABLE: remember the columns, check the keys.
    if (t.size() > 3 && t[0].Is("create") && t[1].Is("table")) {
        // CREATE TABLE name (...): builds a TTable from the column list. It records each column's
        // type and marks columns NOT NULL when they have NOT NULL or an inline PRIMARY KEY. LOB
        // columns in keys and key columns missing from the table are reported.
        i = 2;
        const QString name = QualifiedName(t, i);
        // Without a column list, as in CREATE TABLE ... AS SELECT, nothing is recorded for the
        // table.
        if (i >= t.size() || !t[i].IsSymbol("(")) return found;
        TTable table;
        const TCreateItems items = CreateItems(t, i);
        for (const QList<TToken>& item : items.Columns) {
            const QString column = Stored(item[0]);
            const QString type = ColumnTypeText(item);
            table.Columns << column;
            table.Types.insert(column, type.toUpper());
            // Inline PRIMARY KEY implies NOT NULL, so both forms put the column in NotNull.
            for (qsizetype k = 1; k + 1 < item.size(); ++k)
                if ((item[k].Is("not") && item[k + 1].Is("null")) || (item[k].Is("primary") && item[k + 1].Is("key")))
                    table.NotNull << column;
            // An inline PRIMARY KEY or UNIQUE on a LOB column is reported once per keyword found.
            for (qsizetype k = 1; k < item.size(); ++k)
                if ((item[k].Is("primary") && k + 1 < item.size() && item[k + 1].Is("key")) || item[k].Is("unique"))
                    if (IsLobType(type.toUpper()))
                        found << Violation(kLobInKey, QStringLiteral("%1 %2").arg(column, type));
        }
        // Reads only the first PRIMARY KEY or UNIQUE in each constraint item, and only the column
        // list in the next "(". A PRIMARY KEY also marks its columns NOT NULL, which later INSERT
        // checks rely on.
        for (const QList<TToken>& c : items.Constraints) {
            for (qsizetype k = 0; k < c.size(); ++k) {
                if (!((c[k].Is("primary") && k + 1 < c.size() && c[k + 1].Is("key")) || c[k].Is("unique"))) continue;
                qsizetype open = k + 1;
                while (open < c.size() && !c[open].IsSymbol("(")) ++open;
                for (const QList<TToken>& col : ParenItems(c, open)) {
                    if (col.isEmpty()) continue;
                    const QString column = Stored(col[0]);
                    if (!table.Types.contains(column))
                        found << Violation(kUnknownColumn, QStringLiteral("%1 in %2").arg(column, name));
                    else if (IsLobType(table.Types.value(column)))
                        found << Violation(kLobInKey, QStringLiteral("%1 %2").arg(column, table.Types.value(column)));
                    if (c[k].Is("primary")) table.NotNull << column;
                }
                break;
            }
        }
        // Stored under the qualified name as written, replacing any earlier table of that name.
        FTables.insert(name, table);
        return found;
    }
    // CREATE [UNIQUE] INDEX name ON table (columns).
    if (t.size() > 3 && t[0].Is("create") && (t[1].Is("index") || (t[1].Is("unique") && t[2].Is("index")))) {
        // CREATE [UNIQUE] INDEX: the index name is read only to move past it; CheckSchemaObjects
        // checks it. Only single-token column items are checked, so expressions such as UPPER(x)
        // and items such as "x DESC" are passed over, and a table FindTable does not know yields
        // nothing.
        i = t[1].Is("index") ? 2 : 3;
        QualifiedName(t, i);
        if (i >= t.size() || !t[i].Is("on")) return found;
        ++i;
        const QString table = QualifiedName(t, i);
        const TTable* known = FindTable(table);
        if (i >= t.size() || !t[i].IsSymbol("(")) return found;
        for (const QList<TToken>& col : ParenItems(t, i)) {
            if (col.size() != 1 || !known) continue;
            const QString column = Stored(col[0]);
            if (!known->Types.contains(column))
                found << Violation(kUnknownColumn, QStringLiteral("%1 in %2").arg(column, table));
            else if (IsLobType(known->Types.value(column)))
                found << Violation(kLobInIndex, QStringLiteral("%1 %2").arg(column, known->Types.value(column)));
        }
        return found;
    }
    // INSERT INTO t (columns) VALUES (...) into a table whose columns are known.
    if (t.size() > 3 && t[0].Is("insert") && t[1].Is("into")) {
        // INSERT INTO t (columns) VALUES (...): checked only when the table is known and a column
        // list follows its name.
        i = 2;
        const QString name = QualifiedName(t, i);
        const TTable* known = FindTable(name);
        if (known && i < t.size() && t[i].IsSymbol("(")) {
            qsizetype close = 0;
            QStringList columns;
            // An item that is not a single name gets an empty column name, which has no type and
            // is never NOT NULL, so its value escapes every check below.
            for (const QList<TToken>& col : ParenItems(t, i, &close))
                columns << (col.size() == 1 ? Stored(col[0]) : QString());
            // The token after the column list's ")" must be VALUES, then "(".
            qsizetype v = close + 1;
            if (v < t.size() && t[v].Is("values") && v + 1 < t.size() && t[v + 1].IsSymbol("(")) {
                const QList<QList<TToken>> items = ParenItems(t, v + 1);
                // Value k goes with column k; surplus values or columns on either side are
                // ignored.
                for (qsizetype k = 0; k < items.size() && k < columns.size(); ++k) {
                    const QList<TToken>& item = items[k];
                    const QString type = known->Types.value(columns[k]);
                    // Oracle reads '' as NULL, so a bare NULL and an empty string both break a NOT
                    // NULL column.
                    const bool isNull = item.size() == 1 && (item[0].Is("null") || (item[0].Kind == TKind::String && item[0].Text.isEmpty()));
                    if (isNull && known->NotNull.contains(columns[k]))
                        found << Violation(kNullIntoNotNull, QStringLiteral("%1 in %2").arg(columns[k], name));
                    // A non-empty string literal is checked against the column type: date or
                    // timestamp text with no mask, length in NCHAR or NVARCHAR2 units, and bare
                    // text into a day-to-second interval.
                    if (item.size() == 1 && item[0].Kind == TKind::String && !item[0].Text.isEmpty()) {
                        if (type.startsWith(u"DATE") || type.startsWith(u"TIMESTAMP"))
                            found << Violation(kDateWithoutMask, QStringLiteral("'%1' into %2 %3").arg(item[0].Text, columns[k], type));
                        found << CheckNationalLength(type, item[0].Text);
                        if (type.startsWith(u"INTERVAL DAY"))
                            found << Violation(kIntervalOutOfRange, QStringLiteral("bare text '%1' into %2").arg(item[0].Text, type));
                    }
                    // TO_DSINTERVAL('d hh:mi:ss') into a day-to-second interval.
                    if (item.size() == 4 && item[0].Is("TO_DSINTERVAL") && item[2].Kind == TKind::String &&
                        type.startsWith(u"INTERVAL DAY")) {
                        // The day precision of the column type, e.g. 3 in INTERVAL DAY(3) TO
                        // SECOND(6); 2 is used when the type gives none.
                        static const QRegularExpression precision(QStringLiteral(R"(^INTERVAL DAY\s*\(\s*(\d+)\s*\))"));
                        const QRegularExpressionMatch m = precision.match(type);
                        found << CheckDaySecondText(item[2].Text, m.hasMatch() ? m.captured(1).toInt() : 2);
                    }
                    // A number literal, or "-" followed by one, into NUMBER, INTEGER or DECIMAL is
                    // checked for range and digits; the sign does not change the magnitude checks.
                    const bool number = type.startsWith(u"NUMBER") || type.startsWith(u"INTEGER") || type.startsWith(u"DECIMAL");
                    if (number && item.size() == 1 && item[0].Kind == TKind::Number) found << CheckNumberValue(item[0].Text);
                    if (number && item.size() == 2 && item[0].IsSymbol("-") && item[1].Kind == TKind::Number)
                        found << CheckNumberValue(item[1].Text);
                }
            }
        }
    }
    // MERGE INTO t ... ON (...), UPDATE t ... WHERE ..., DELETE FROM t WHERE ...: no LOB compared with =.
    QString table;
    // Index of the ON (MERGE) or WHERE (UPDATE, DELETE) token that starts the compared part; -1
    // when none is found.
    qsizetype from = -1;
    if (t.size() > 2 && t[0].Is("merge") && t[1].Is("into")) {
        i = 2;
        table = QualifiedName(t, i);
        for (; i < t.size(); ++i)
            if (t[i].Is("on")) {
                from = i;
                break;
            }
    } else if (t.size() > 1 && (t[0].Is("update") || t[0].Is("delete"))) {
        // DELETE FROM t, DELETE t and UPDATE t all put the table name right after the keywords.
        i = t[0].Is("delete") && t[1].Is("from") ? 2 : 1;
        table = QualifiedName(t, i);
        for (; i < t.size(); ++i)
            if (t[i].Is("where")) {
                from = i;
                break;
            }
    }
    const TTable* known = table.isEmpty() ? nullptr : FindTable(table);
    if (known && from >= 0) {
        qsizetype end = t.size();
        // For MERGE only the ON (...) list is searched, ending at its ")"; for UPDATE and DELETE
        // the search runs to the end of the statement.
        if (t[from].Is("on")) ParenItems(t, from + 1, &end);
        for (qsizetype k = from + 1; k < end; ++k) {
            if (!IsName(t[k])) continue;
            // A name counts as compared when "=" stands directly before or after it; its type is
            // looked up by stored name in the one table found.
            const bool compared = (k + 1 < t.size() && t[k + 1].IsSymbol("=")) || (k > 0 && t[k - 1].IsSymbol("="));
            const QString type = known->Types.value(Stored(t[k]));
            if (compared && IsLobType(type))
                found << Violation(kLobCompared, QStringLiteral("%1 %2 in %3").arg(Stored(t[k]), type, table));
        }
    }
    return found;
}

// Reads a script line by line the way SQL*Plus does. It tracks the DEFINE, SQLBLANKLINES and
// SQLPREFIX settings and whether EXIT was reached, and collects the statements SQL*Plus would run
// into FScriptStatements. Line-level faults are reported as it goes; afterwards each collected
// statement goes through CheckStatement in order, so earlier CREATE TABLEs inform later
// statements.
QStringList TChecker::CheckScript(const QString& script) {
    QStringList found;
    // Cleared first, so afterwards it holds only this script's statements.
    FScriptStatements.clear();
    // First words of SQL statements, which end at a trailing ";" or a "/" line; PL/SQL blocks in
    // kBlockStarts end only at a "/" line.
    static const QStringList kSqlStarts{"CREATE", "INSERT", "UPDATE", "MERGE", "DELETE", "TRUNCATE", "ALTER",
                                        "DROP",   "COMMIT", "ROLLBACK", "SELECT", "WITH", "COMMENT", "GRANT"};
    static const QStringList kBlockStarts{"DECLARE", "BEGIN"};
    // What this checker lets a script do besides SQL: settings and the end.
    static const QStringList kAllowedCommands{"SET", "WHENEVER", "EXIT", "QUIT", "PROMPT", "REM", "REMARK"};
    // define is on until SET DEFINE OFF; blankLines is set by SET SQLBLANKLINES ON or SET SQLBL
    // ON; ended is set by EXIT or QUIT.
    bool define = true, blankLines = false, ended = false;
    // The SQLPREFIX character, '#' until SET SQLPREFIX gives another.
    QChar prefix = u'#';
    enum class TMode { Idle, Sql, Block } mode = TMode::Idle;
    QStringList buffer;
    qsizetype startLine = 0;
    // Split on \n only; a trailing \r is removed below, so CRLF and LF scripts read alike.
    const QStringList lines = script.split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        if (line.endsWith(u'\r')) line.chop(1);
        // A byte order mark makes the first line one SQL*Plus does not know: it reports it and
        // skips it (CheckScriptFile says whether that line may be lost).
        if (n == 0 && line.startsWith(QChar(0xFEFF))) continue;
        const QString where = QStringLiteral("line %1: %2").arg(n + 1).arg(Excerpt(line));
        // SQL*Plus counts bytes of the client character set (UTF-8 here).
        if (const qsizetype bytes = line.toUtf8().size(); bytes > 2499)
            found << Violation(kLineTooLong, QStringLiteral("line %1 has %2 bytes").arg(n + 1).arg(bytes));
        // Every line holding & is reported while DEFINE is on, whatever the mode and even inside
        // comments or literals.
        if (define && line.contains(u'&')) found << Violation(kSubstitution, where);
        const QString trimmed = line.trimmed();
        // An empty last line, as left by a final newline, is no blank line inside a statement.
        if (n == lines.size() - 1 && trimmed.isEmpty()) break;
        if (ended && !trimmed.isEmpty()) {
            found << Violation(kUnfinished, QStringLiteral("after EXIT, ") + where);
            continue;
        }
        if (mode == TMode::Idle) {
            if (trimmed.isEmpty()) continue;
            // Outside a statement a lone / runs the buffer again.
            if (trimmed == u"/") {
                found << Violation(kSlashRepeats, where);
                continue;
            }
            // The first word runs up to whitespace, ";" or "(": "COMMIT;" gives COMMIT and "INSERT
            // INTO t" gives INSERT.
            const QString word = trimmed.section(QRegularExpression(QStringLiteral("[\\s;(]")), 0, 0).toUpper();
            if (kSqlStarts.contains(word) || kBlockStarts.contains(word)) {
                mode = kBlockStarts.contains(word) ? TMode::Block : TMode::Sql;
                buffer.clear();
                startLine = n + 1;
            } else if (kAllowedCommands.contains(word)) {
                const QString upper = trimmed.toUpper().simplified();
                if (upper.startsWith(QLatin1String("SET DEFINE OFF"))) define = false;
                if (upper.startsWith(QLatin1String("SET SQLBLANKLINES ON")) || upper.startsWith(QLatin1String("SET SQLBL ON")))
                    blankLines = true;
                // "SET SQLPREFIX " is 14 characters long, so index 14 of the simplified line is
                // the new prefix: "SET SQLPREFIX ~" sets '~'.
                if (upper.startsWith(QLatin1String("SET SQLPREFIX ")) && trimmed.simplified().size() > 14)
                    prefix = trimmed.simplified().at(14);
                if (word == u"EXIT" || word == u"QUIT") ended = true;
                continue;
            } else {
                // Any other first word is reported and the line is skipped; no statement starts.
                found << Violation(kCommandInScript, where);
                continue;
            }
        } else {
            // Without SQLBLANKLINES a blank line ends a SQL statement unrun: its buffer is dropped
            // and not collected. PL/SQL blocks keep their blank lines.
            if (trimmed.isEmpty() && !blankLines && mode == TMode::Sql) {
                found << Violation(kBlankLineEndsStatement, where);
                mode = TMode::Idle;
                continue;
            }
            // A lone "." ends the statement without running it, so the buffer is dropped.
            if (trimmed == u".") {
                found << Violation(kUnfinished, QStringLiteral("a lone . ends the statement of line %1 unrun").arg(startLine));
                mode = TMode::Idle;
                continue;
            }
        }
        // Inside a statement, or on the line that starts one, a line beginning with the prefix
        // character runs as a command and is kept out of the buffer.
        if (!trimmed.isEmpty() && trimmed.front() == prefix) {
            found << Violation(kPrefixCommand, where);
            continue;
        }
        // "/" ends a SQL statement or a PL/SQL block; the buffer is collected as written, with no
        // ";" removed.
        if (trimmed == u"/") {
            FScriptStatements << buffer.join(u'\n');
            mode = TMode::Idle;
            continue;
        }
        buffer << line;
        // Only SQL statements end at ";"; in a block it stays part of the text. The trimmed text
        // loses its final ";", so "INSERT INTO t" followed by "VALUES (1);" is collected as
        // "INSERT INTO t\nVALUES (1)".
        if (mode == TMode::Sql && line.trimmed().endsWith(u';')) {
            QString statement = buffer.join(u'\n');
            statement = statement.trimmed();
            statement.chop(1);
            FScriptStatements << statement;
            mode = TMode::Idle;
        }
    }
    // A statement still open at the end of the script never runs.
    if (mode != TMode::Idle)
        found << Violation(kUnfinished, QStringLiteral("the statement of line %1 has no end").arg(startLine));
    for (const QString& statement : FScriptStatements) found << CheckStatement(statement);
    return found;
}

// Checks the raw file bytes: a UTF-16 script is reported and nothing else is checked. Otherwise
// line lengths are counted in the file's own bytes, and a UTF-8 byte order mark is allowed only
// before a first line whose loss changes nothing.
QStringList CheckScriptFile(const QByteArray& bytes, const QString& encoding) {
    QStringList found;
    static const QByteArray kUtf8Mark("\xEF\xBB\xBF");
    // Either two-byte mark or the encoding names "Unicode" and "Unicode Big Endian" stand for
    // UTF-16.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") || encoding == u"Unicode" ||
        encoding == u"Unicode Big Endian") {
        found << Violation(kUtf16Script, encoding);
        return found;
    }
    // Each line as SQL*Plus reads it: bytes of the client character set.
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QByteArray line = lines[n];
        if (line.endsWith('\r')) line.chop(1);
        // Bytes as stored in the file, whereas CheckScript counts the UTF-8 bytes of the decoded
        // text; the two differ for files in a single-byte encoding.
        if (line.size() > 2499) found << Violation(kLineTooLong, QStringLiteral("line %1 has %2 bytes").arg(n + 1).arg(line.size()));
    }
    if (bytes.startsWith(kUtf8Mark)) {
        // The mark belongs to the first line, which SQL*Plus then knows as no command: only a
        // line whose loss changes nothing may stand there (a remark or nothing).
        const QString first = QString::fromUtf8(lines.value(0).mid(kUtf8Mark.size())).trimmed();
        // The first word is taken up to the first space, so "REM note" gives REM.
        const QString word = first.section(u' ', 0, 0).toUpper();
        if (!(first.isEmpty() || word == u"REM" || word == u"REMARK" || first.startsWith(QLatin1String("--"))))
            found << Violation(kMarkBeforeCommand, Excerpt(first));
    }
    return found;
}

// Checks text only for the "ANSI" encoding and reports only the first character that cannot be
// written. ASCII and U+00A0..U+00FF pass, as do the characters in kHigh. Example: U+0100 gives
// "U+0100 in ANSI". Each UTF-16 code unit is tested on its own.
QStringList CheckEncodable(const QString& text, const QString& encoding) {
    QStringList found;
    if (encoding != u"ANSI") return found;
    // Windows-1252: Latin-1 without its C1 controls, and these in 0x80..0x9F.
    static const QString kHigh = QString::fromUtf8("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ") + QChar(0x81) + QChar(0x8D) +
                                 QChar(0x8F) + QChar(0x90) + QChar(0x9D);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF) || kHigh.contains(c)) continue;
        found << Violation(kNotInEncoding, QStringLiteral("U+%1 in %2").arg(u, 4, 16, QLatin1Char('0')).arg(encoding));
        break;
    }
    return found;
}

QStringList CheckNationalLength(const QString& type, const QString& value) {
    static const QRegularExpression national(QStringLiteral(R"(^N(VARCHAR2|CHAR)\s*\(\s*(\d+)\s*(CHAR)?\s*\))"),
                                             QRegularExpression::CaseInsensitiveOption);
    // Matches NCHAR(n) or NVARCHAR2(n), optionally with CHAR, ignoring case; any other type,
    // including one with BYTE, is not checked and yields no violation.
    const QRegularExpressionMatch m = national.match(type.trimmed());
    if (!m.hasMatch()) return {};
    // QString holds UTF-16: its size is the code units Oracle counts.
    if (value.size() > m.captured(2).toInt())
        return {Violation(kNationalTooLong, QStringLiteral("%1 units into %2: '%3'").arg(value.size()).arg(type, Excerpt(value)))};
    return {};
}

// Finds the decimal exponent of the leading significant digit and the span of significant digits.
// Digits are collected without the point, whose position is kept, and the exponent after e is
// added. Example: "0.00123" gives digits "000123", point 1 and first 3, so power = 1 - 3 - 1 = -3.
// "1e126" gives power 126, an overflow.
QStringList CheckNumberValue(const QString& number) {
    QString digits;
    qsizetype point = -1;
    qint64 exponent = 0;
    const QString n = number.trimmed();
    qsizetype i = (n.startsWith(u'-') || n.startsWith(u'+')) ? 1 : 0;
    for (; i < n.size(); ++i) {
        if (n[i] == u'.') {
            point = digits.size();
        } else if (n[i] == u'e' || n[i] == u'E') {
            exponent = n.mid(i + 1).toLongLong();
            break;
        } else if (n[i].isDigit()) {
            digits += n[i];
        } else {
            // Anything besides a sign, digits, one point and an exponent is left to the other
            // rules.
            return {};  // not a plain number: other rules see it
        }
    }
    if (point < 0) point = digits.size();
    const qsizetype first = digits.indexOf(QRegularExpression(QStringLiteral("[1-9]")));
    // A value made only of zeros, or with no digits, raises nothing.
    if (first < 0) return {};
    const qsizetype last = digits.lastIndexOf(QRegularExpression(QStringLiteral("[1-9]")));
    QStringList found;
    // Leading and trailing zeros are not significant: "1000" has one significant digit.
    if (last - first + 1 > 38) found << Violation(kNumberPrecision, number);
    const qint64 power = qint64(point) - first - 1 + exponent;
    if (power >= 126) found << Violation(kNumberOverflow, number);
    if (power < -130) found << Violation(kNumberUnderflow, number);
    return found;
}

QStringList CheckDaySecondText(const QString& text, int dayPrecision) {
    // Accepts "[sign]days hh:mi:ss[.fraction]" with any spacing around, and returns at most one
    // violation.
    static const QRegularExpression form(QStringLiteral(R"(^\s*[+-]?(\d+)\s+(\d+):(\d+):(\d+)(\.\d+)?\s*$)"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return {Violation(kIntervalOutOfRange, QStringLiteral("'%1' is no day-to-second text").arg(text))};
    // Only days above zero are measured, so "000 1:00:00" passes with precision 2 while "100
    // 1:00:00" breaks it.
    if (m.captured(1).toInt() > 0 && m.captured(1).size() > dayPrecision)
        return {Violation(kIntervalOutOfRange, QStringLiteral("'%1': days beyond DAY(%2)").arg(text).arg(dayPrecision))};
    if (m.captured(2).toInt() > 23 || m.captured(3).toInt() > 59 || m.captured(4).toInt() > 59)
        return {Violation(kIntervalOutOfRange, QStringLiteral("'%1'").arg(text))};
    return {};
}

// Uses the last VALUES keyword in the statement and gives one entry per value, true only for a
// bare NULL; '' gives false. With no VALUES, or nothing after it, the list is empty.
QList<bool> InsertNulls(const QString& sql) {
    const QList<TToken> t = Tokenize(sql);
    qsizetype values = -1;
    for (qsizetype i = 0; i < t.size(); ++i)
        if (t[i].Is("values")) values = i;
    QList<bool> result;
    if (values < 0 || values + 1 >= t.size()) return result;
    for (const QList<TToken>& item : ParenItems(t, values + 1))
        result << (item.size() == 1 && item.first().Is("null"));
    return result;
}

// Turns each value after the last VALUES into text when it is made only of string literals, ||,
// CHR(n) or NCHR(n), and TO_CLOB or TO_NCLOB of a literal. Example: 'a' || CHR(10) || 'b' gives
// "a\nb". Any other value gives its tokens joined by spaces with strings requoted, so 42 gives
// "42".
QStringList InsertValues(const QString& sql) {
    const QList<TToken> t = Tokenize(sql);
    qsizetype values = -1;
    for (qsizetype i = 0; i < t.size(); ++i)
        if (t[i].Is("values")) values = i;
    QStringList result;
    if (values < 0 || values + 1 >= t.size()) return result;
    for (const QList<TToken>& item : ParenItems(t, values + 1)) {
        QString text;
        bool isText = !item.isEmpty();
        for (qsizetype k = 0; k < item.size() && isText; ++k) {
            const TToken& token = item[k];
            if (token.Kind == TKind::String) {
                text += token.Text;
            } else if (token.IsSymbol("||")) {
            } else if ((token.Is("CHR") || token.Is("NCHR") || token.Is("TO_CLOB") || token.Is("TO_NCLOB")) &&
                       k + 3 < item.size() && item[k + 1].IsSymbol("(") && item[k + 3].IsSymbol(")")) {
                if ((token.Is("CHR") || token.Is("NCHR")) && item[k + 2].Kind == TKind::Number)
                    text += QChar(item[k + 2].Text.toInt());
                else if ((token.Is("TO_CLOB") || token.Is("TO_NCLOB")) && item[k + 2].Kind == TKind::String)
                    text += item[k + 2].Text;
                else
                    isText = false;
                // Steps over the "(", argument and ")" just read.
                k += 3;
            } else {
                isText = false;
            }
        }
        if (isText) {
            result << text;
        } else {
            QString raw;
            for (const TToken& token : item)
                raw += (raw.isEmpty() ? QString() : QStringLiteral(" ")) +
                       (token.Kind == TKind::String ? u'\'' + token.Text + u'\'' : token.Text);
            result << raw;
        }
    }
    return result;
}

// One violation per line; an empty list gives an empty string.
QString Describe(const QStringList& violations) { return violations.join(QStringLiteral("\n")); }

// Reduces a statement to a shape for an outside SQL parser: strings become 'x', binds NULL and
// numbers 1, while every other token and the text between tokens, comments included, is copied.
// Example: "INSERT INTO t VALUES ('a', :b, 12)" gives "INSERT INTO t VALUES ('x', NULL, 1)". Text
// after the last token is dropped, and whitespace is simplified at the end.
QString ParseShape(const QString& sql) {
    const QList<TToken> t = Tokenize(sql);
    // PL/SQL blocks and session settings are outside what the parser knows.
    if (t.isEmpty() || t[0].Is("declare") || t[0].Is("begin") || (t.size() > 1 && t[0].Is("alter") && t[1].Is("session")))
        return {};
    QString shape;
    qsizetype last = 0;
    for (const TToken& token : t) {
        shape += sql.mid(last, token.At - last);
        if (token.Kind == TKind::String)
            shape += QStringLiteral("'x'");
        else if (token.Kind == TKind::Bind)
            shape += QStringLiteral("NULL");
        else if (token.Kind == TKind::Number)
            shape += QStringLiteral("1");
        else
            shape += sql.mid(token.At, token.End - token.At);
        last = token.End;
    }
    // sqlfluff 1.4's Oracle dialect has no INTERVAL column types; the statement is parsed with
    // a type of the same place in its place.
    static const QRegularExpression interval(QStringLiteral(R"(\binterval\s+day\s*\(\s*\d+\s*\)\s+to\s+second\s*\(\s*\d+\s*\))"),
                                             QRegularExpression::CaseInsensitiveOption);
    shape.replace(interval, QStringLiteral("timestamp"));
    // Nor does it know TIMESTAMP WITH LOCAL TIME ZONE.
    static const QRegularExpression local(QStringLiteral(R"(\bwith\s+local\s+time\s+zone\b)"),
                                          QRegularExpression::CaseInsensitiveOption);
    shape.replace(local, QStringLiteral("with time zone"));
    // Nor SYSDATE as a column default (Oracle takes it: SQL Language Reference, SYSDATE and
    // the DEFAULT clause); CURRENT_DATE, a function of the same place, it parses.
    static const QRegularExpression sysdate(QStringLiteral(R"(\bdefault\s+sysdate\b)"), QRegularExpression::CaseInsensitiveOption);
    shape.replace(sysdate, QStringLiteral("DEFAULT CURRENT_DATE"));
    return shape.simplified();
}

// Only when TARNLIGHT_ORACLE_TEXTS names a folder: the distinct non-empty shapes are sorted, so
// the same statements always give the same bytes, and written to one file, each shape ending in
// ";". The file is named after the running test and the first 12 hex digits of the content's
// SHA-1, so equal content overwrites one file. If the file cannot be opened, nothing is written.
void KeepForParse(const QStringList& statements) {
    const QString folder = qEnvironmentVariable("TARNLIGHT_ORACLE_TEXTS");
    if (folder.isEmpty()) return;
    QSet<QString> shapes;
    for (const QString& statement : statements) {
        const QString shape = ParseShape(statement);
        if (!shape.isEmpty()) shapes.insert(shape);
    }
    if (shapes.isEmpty()) return;
    QStringList sorted(shapes.begin(), shapes.end());
    sorted.sort();
    QDir().mkpath(folder);
    const QByteArray text = (sorted.join(QStringLiteral(";\n")) + QStringLiteral(";\n")).toUtf8();
    // Named after the test, so a statement the parser refuses leads back to the test that made it.
    QString test = QStringLiteral("outside-a-test");
    // No test info exists outside a running test, so the "outside-a-test" name stays.
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
        test = QString::fromUtf8(info->test_suite_name()) + u'.' + QString::fromUtf8(info->name());
    // Parameterised test names hold '/', which a file name cannot.
    test.replace(u'/', u'_');
    const QString name = test + u'-' +
                         QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex().left(12)) +
                         QStringLiteral(".sql");
    QFile file(QDir(folder).filePath(name));
    if (file.open(QIODevice::WriteOnly)) file.write(text);
}


// --- Created objects: names, columns, indexes and keys -------------------------------------

bool IsReservedWord(const QString& word) {
    // The lookup ignores case. Callers pass only unquoted words, since a quoted name may be any
    // word.
    static const QSet<QString> kWords{
        "ACCESS",    "ADD",       "ALL",        "ALTER",      "AND",       "ANY",       "AS",         "ASC",
        "AUDIT",     "BETWEEN",   "BY",         "CHAR",       "CHECK",     "CLUSTER",   "COLUMN",     "COMMENT",
        "COMPRESS",  "CONNECT",   "CREATE",     "CURRENT",    "DATE",      "DECIMAL",   "DEFAULT",    "DELETE",
        "DESC",      "DISTINCT",  "DROP",       "ELSE",       "EXCLUSIVE", "EXISTS",    "FILE",       "FLOAT",
        "FOR",       "FROM",      "GRANT",      "GROUP",      "HAVING",    "IDENTIFIED", "IMMEDIATE", "IN",
        "INCREMENT", "INDEX",     "INITIAL",    "INSERT",     "INTEGER",   "INTERSECT", "INTO",       "IS",
        "LEVEL",     "LIKE",      "LOCK",       "LONG",       "MAXEXTENTS", "MINUS",    "MLSLABEL",   "MODE",
        "MODIFY",    "NOAUDIT",   "NOCOMPRESS", "NOT",        "NOWAIT",    "NULL",      "NUMBER",     "OF",
        "OFFLINE",   "ON",        "ONLINE",     "OPTION",     "OR",        "ORDER",     "PCTFREE",    "PRIOR",
        "PRIVILEGES", "PUBLIC",   "RAW",        "RENAME",     "RESOURCE",  "REVOKE",    "ROW",        "ROWID",
        "ROWNUM",    "ROWS",      "SELECT",     "SESSION",    "SET",       "SHARE",     "SIZE",       "SMALLINT",
        "START",     "SUCCESSFUL", "SYNONYM",   "SYSDATE",    "TABLE",     "THEN",      "TO",         "TRIGGER",
        "UID",       "UNION",     "UNIQUE",     "UPDATE",     "USER",      "VALIDATE",  "VALUES",     "VARCHAR",
        "VARCHAR2",  "VIEW",      "WHENEVER",   "WHERE",      "WITH"};
    return kWords.contains(word.toUpper());
}

// The bytes one column adds to an index key, to be summed against 6398. CHAR, VARCHAR2 and RAW of
// n give n bytes, or 4n with CHAR length semantics; NCHAR and NVARCHAR2 of n give 2n. Other known
// types have fixed sizes, and anything else counts 0. Example: two VARCHAR2(4000) columns give
// 8000 bytes.
int KeyBytes(const QString& upperType) {
    static const QRegularExpression text(QStringLiteral("^(N?VARCHAR2|N?CHAR|RAW)\\s*\\(\\s*(\\d+)\\s*(BYTE|CHAR)?\\s*\\)$"));
    const QString t = upperType.simplified();
    if (const auto m = text.match(t); m.hasMatch()) {
        const int n = m.captured(2).toInt();
        if (m.captured(1).startsWith(u'N')) return 2 * n;
        return m.captured(3) == u"CHAR" ? 4 * n : n;
    }
    if (t.startsWith(QLatin1String("NUMBER")) || t.startsWith(QLatin1String("FLOAT"))) return 22;
    if (t == u"BINARY_FLOAT") return 4;
    if (t == u"BINARY_DOUBLE") return 8;
    if (t == u"DATE") return 7;
    if (t.startsWith(QLatin1String("TIMESTAMP"))) return t.contains(QLatin1String("WITH TIME ZONE")) ? 13 : 11;
    if (t.startsWith(QLatin1String("INTERVAL DAY"))) return 11;
    if (t.startsWith(QLatin1String("INTERVAL YEAR"))) return 5;
    // A length-less CHAR or VARCHAR2 counts one byte, and NCHAR or NVARCHAR2 two.
    if (t == u"CHAR" || t == u"VARCHAR2") return 1;
    if (t == u"NCHAR" || t == u"NVARCHAR2") return 2;
    return 0;
}

namespace {

// "WITH LOCAL TIME ZONE" does not contain "WITH TIME ZONE", so local time zone columns are not
// caught here.
bool IsTimeZoneType(const QString& upperType) {
    return upperType.startsWith(QLatin1String("TIMESTAMP")) && upperType.contains(QLatin1String("WITH TIME ZONE"));
}

// "SCHEMA.NAME" when the name is qualified, else "NAME" under the given schema.
QString InSchema(const QString& qualified, const QString& schema) {
    // ("PK_T", "S") gives "S.PK_T"; an already qualified name or an empty schema leaves the name
    // as it is.
    if (qualified.contains(u'.') || schema.isEmpty()) return qualified;
    return schema + u'.' + qualified;
}

// "S.T" gives "S", "A.B.C" gives "A.B" and "T" gives an empty string.
QString SchemaOf(const QString& qualified) { return qualified.contains(u'.') ? qualified.section(u'.', 0, -2) : QString(); }

// The column names inside the parentheses that open at token `open`, as stored.
QStringList ColumnList(const QList<TToken>& t, qsizetype open) {
    // Only the first token of each item is kept, so "a DESC" gives A.
    QStringList columns;
    for (const QList<TToken>& item : ParenItems(t, open))
        if (!item.isEmpty()) columns << Stored(item[0]);
    return columns;
}

}  // namespace

// Checks names and column lists of created objects across the whole run, using FCreatedTables,
// FCreatedIndexes, FCreatedConstraints, FIndexedLists and FKeyLists, which only grow or are reset
// per table. It covers reserved and duplicate names, key sizes, repeated column lists and foreign
// keys; foreign keys are checked against tables that FTables already knows. Statements of fewer
// than three tokens are skipped.
QStringList TChecker::CheckSchemaObjects(const QString& sql) {
    QStringList found;
    const QList<TToken> t = Tokenize(sql);
    if (t.size() < 3) return found;
    // Quoted names may be reserved words, so only unquoted ones are reported.
    auto reserved = [&](const TToken& name, const TRule& rule, const char* what) {
        if (name.Kind == TKind::Word && IsReservedWord(name.Text))
            found << Violation(rule, QStringLiteral("%1 %2").arg(QLatin1String(what), name.Text));
    };
    // The last name in a qualified name is the object's own name: for S.DATE it is DATE.
    auto lastNameToken = [&](qsizetype start, qsizetype end) -> const TToken* {
        const TToken* last = nullptr;
        for (qsizetype k = start; k < end; ++k)
            if (IsName(t[k])) last = &t[k];
        return last;
    };
    // The columns' widths and types, and the key checks of one column list of a table.
    auto checkKeyList = [&](const QString& table, const QStringList& columns, const QHash<QString, QString>& types,
                            bool constraint, const QString& what) {
        // Sums the key bytes of the listed columns, reports time-zone columns only in constraints,
        // then records the list for the table. Lists are compared in order, so (A,B) and (B,A) are
        // different, while a list repeated for one table breaks ORA-01408.
        int bytes = 0;
        for (const QString& column : columns) {
            const QString type = types.value(column);
            bytes += KeyBytes(type);
            if (constraint && IsTimeZoneType(type))
                found << Violation(kTimeZoneInKey, QStringLiteral("%1 %2 in %3 of %4").arg(column, type, what, table));
        }
        if (bytes > 6398)
            found << Violation(kKeyTooLong, QStringLiteral("%1 bytes in %2 (%3) of %4").arg(bytes).arg(what, columns.join(u','), table));
        // Creates the table's entry on first use.
        QList<QStringList>& lists = FIndexedLists[table];
        if (lists.contains(columns))
            found << Violation(kColumnListIndexed, QStringLiteral("%1 (%2) of %3").arg(what, columns.join(u','), table));
        else
            lists << columns;
    };

    // CREATE TABLE: table name, column names and keys. The table's indexed lists and keys are
    // reset, so a table created again starts with none.
    if (t[0].Is("create") && t[1].Is("table")) {
        qsizetype i = 2;
        const qsizetype nameStart = i;
        const QString table = QualifiedName(t, i);
        if (const TToken* name = lastNameToken(nameStart, i)) reserved(*name, kReservedTableName, "table");
        if (FCreatedTables.contains(table))
            found << Violation(kNameInUse, QStringLiteral("table %1 created twice in the run").arg(table));
        FCreatedTables.insert(table);
        FIndexedLists.remove(table);
        FKeyLists.remove(table);
        if (i >= t.size() || !t[i].IsSymbol("(")) return found;
        QStringList columns;
        QHash<QString, QString> types;
        const TCreateItems items = CreateItems(t, i);
        for (const QList<TToken>& item : items.Columns) {
            const QString column = Stored(item[0]);
            reserved(item[0], kReservedColumnName, "column");
            // ROWID is refused as a column name even when quoted, since Stored keeps "ROWID" as
            // written.
            if (column == u"ROWID") found << Violation(kReservedColumnName, QStringLiteral("column %1 of %2").arg(item[0].Text, table));
            if (columns.contains(column)) found << Violation(kColumnTwice, QStringLiteral("%1 in %2").arg(column, table));
            columns << column;
            const QString type = ColumnTypeText(item);
            types.insert(column, type.toUpper());
            // An inline PRIMARY KEY or UNIQUE makes a one-column key that is both an indexed list
            // and a key a foreign key can reference.
            for (qsizetype k = 1; k < item.size(); ++k)
                if ((item[k].Is("primary") && k + 1 < item.size() && item[k + 1].Is("key")) || item[k].Is("unique")) {
                    checkKeyList(table, {column}, types, true, QStringLiteral("the key"));
                    FKeyLists[table] << QStringList{column};
                }
        }
        for (const QList<TToken>& c : items.Constraints) {
            qsizetype k = 0;
            QString what = QStringLiteral("the key");
            // A named constraint's name is placed in the table's schema and checked against
            // earlier constraints and indexes, since the key's index takes that name. Unnamed
            // constraints touch neither name set.
            if (c[0].Is("constraint") && c.size() > 1) {
                reserved(c[1], kReservedColumnName, "constraint");
                const QString name = InSchema(Stored(c[1]), SchemaOf(table));
                if (FCreatedConstraints.contains(name))
                    found << Violation(kConstraintNameInUse, QStringLiteral("constraint %1").arg(name));
                // A key's index takes the constraint's name.
                if (FCreatedIndexes.contains(name)) found << Violation(kNameInUse, QStringLiteral("index %1 of a key").arg(name));
                FCreatedConstraints.insert(name);
                FCreatedIndexes.insert(name);
                what = QStringLiteral("constraint ") + name;
                k = 2;
            }
            // Only the first PRIMARY KEY or UNIQUE in the item and the column list after it are
            // used; "what" names the constraint in messages, or says "the key" when unnamed.
            for (; k < c.size(); ++k) {
                if (!((c[k].Is("primary") && k + 1 < c.size() && c[k + 1].Is("key")) || c[k].Is("unique"))) continue;
                qsizetype open = k + 1;
                while (open < c.size() && !c[open].IsSymbol("(")) ++open;
                checkKeyList(table, ColumnList(c, open), types, true, what);
                FKeyLists[table] << ColumnList(c, open);
                break;
            }
        }
        return found;
    }

    // CREATE [UNIQUE] INDEX: the index name must be new in the run and its column list must not
    // repeat an earlier one of the table. Time-zone columns are allowed in an index.
    if (t[0].Is("create") && (t[1].Is("index") || (t[1].Is("unique") && t.size() > 3 && t[2].Is("index")))) {
        qsizetype i = t[1].Is("index") ? 2 : 3;
        const qsizetype nameStart = i;
        const QString index = QualifiedName(t, i);
        if (const TToken* name = lastNameToken(nameStart, i)) reserved(*name, kReservedIndexName, "index");
        if (FCreatedIndexes.contains(index)) found << Violation(kNameInUse, QStringLiteral("index %1 created twice in the run").arg(index));
        FCreatedIndexes.insert(index);
        if (i >= t.size() || !t[i].Is("on")) return found;
        ++i;
        const QString table = QualifiedName(t, i);
        if (i >= t.size() || !t[i].IsSymbol("(")) return found;
        // Types come from FTables. For a table it does not know, every column counts 0 bytes, but
        // the repeated-list check still runs.
        const TTable* known = FindTable(table);
        checkKeyList(table, ColumnList(t, i), known ? known->Types : QHash<QString, QString>(), false,
                     QStringLiteral("index ") + index);
        return found;
    }

    // ALTER TABLE t ADD CONSTRAINT name FOREIGN KEY (columns) REFERENCES r (columns) [ON DELETE ...]
    if (t[0].Is("alter") && t[1].Is("table")) {
        // Only ALTER TABLE t ADD CONSTRAINT name is handled. The constraint name is registered
        // before the FOREIGN KEY form is checked, so other constraint kinds also claim their
        // names.
        qsizetype i = 2;
        const QString table = QualifiedName(t, i);
        if (i + 3 >= t.size() || !t[i].Is("add") || !t[i + 1].Is("constraint")) return found;
        i += 2;
        reserved(t[i], kReservedColumnName, "constraint");
        const QString name = InSchema(Stored(t[i]), SchemaOf(table));
        if (FCreatedConstraints.contains(name)) found << Violation(kConstraintNameInUse, QStringLiteral("constraint %1").arg(name));
        FCreatedConstraints.insert(name);
        ++i;
        if (i + 2 >= t.size() || !t[i].Is("foreign") || !t[i + 1].Is("key") || !t[i + 2].IsSymbol("(")) return found;
        // i now points at the "(" of the referencing columns.
        i += 2;
        const QStringList columns = ColumnList(t, i);
        // Moves i to the matching ")" so the REFERENCES clause can be read next.
        int depth = 0;
        for (; i < t.size(); ++i) {
            if (t[i].IsSymbol("(")) ++depth;
            if (t[i].IsSymbol(")") && --depth == 0) break;
        }
        ++i;
        if (i >= t.size() || !t[i].Is("references")) return found;
        ++i;
        const QString refTable = QualifiedName(t, i);
        if (i >= t.size() || !t[i].IsSymbol("(")) return found;
        const QStringList refColumns = ColumnList(t, i);
        for (depth = 0; i < t.size(); ++i) {
            if (t[i].IsSymbol("(")) ++depth;
            if (t[i].IsSymbol(")") && --depth == 0) break;
        }
        ++i;
        const TTable* child = FindTable(table);
        const TTable* parent = FindTable(refTable);
        // Each table FindTable cannot find is reported; the column and type checks then skip it.
        if (!child) found << Violation(kTableUnknown, QStringLiteral("%1 (constraint %2)").arg(table, name));
        if (!parent) found << Violation(kTableUnknown, QStringLiteral("%1 referenced by %2").arg(refTable, name));
        for (const QString& column : columns)
            if (child && !child->Types.contains(column)) found << Violation(kUnknownColumn, QStringLiteral("%1 in %2").arg(column, table));
        for (const QString& column : refColumns)
            if (parent && !parent->Types.contains(column))
                found << Violation(kUnknownColumn, QStringLiteral("%1 in %2").arg(column, refTable));
        if (columns.size() != refColumns.size())
            found << Violation(kForeignKeyColumnCount, QStringLiteral("%1: (%2) to (%3)").arg(name, columns.join(u','), refColumns.join(u',')));
        // Types are compared as upper-cased text, so NUMBER(10) and NUMBER differ. Pairs where
        // either type is unknown are skipped, and LOB pairs are reported even when equal.
        for (qsizetype k = 0; child && parent && k < columns.size() && k < refColumns.size(); ++k) {
            const QString type = child->Types.value(columns[k]), refType = parent->Types.value(refColumns[k]);
            if (!type.isEmpty() && !refType.isEmpty() && (type != refType || IsLobType(type)))
                found << Violation(kForeignKeyType, QStringLiteral("%1: %2 %3 to %4 %5").arg(name, columns[k], type, refColumns[k], refType));
        }
        // The referenced columns must equal, in any order, a PRIMARY KEY or UNIQUE list recorded
        // from a CREATE TABLE of that table, matched by full name or by the part after the last
        // dot. Unique indexes from CREATE INDEX are not keys here.
        if (parent) {
            QStringList wanted = refColumns;
            wanted.sort();
            bool matched = false;
            for (auto keys = FKeyLists.cbegin(); keys != FKeyLists.cend() && !matched; ++keys) {
                if (keys.key() != refTable && keys.key().section(u'.', -1) != refTable.section(u'.', -1)) continue;
                for (QStringList key : keys.value()) {
                    key.sort();
                    matched = matched || key == wanted;
                }
            }
            if (!matched) found << Violation(kNoMatchingKey, QStringLiteral("%1: (%2) of %3").arg(name, refColumns.join(u','), refTable));
        }
        // What may follow: ON DELETE CASCADE or ON DELETE SET NULL, nothing else.
        if (i < t.size()) {
            // Only ON DELETE CASCADE or ON DELETE SET NULL may follow, and nothing after them: ON
            // DELETE NO ACTION, ON UPDATE CASCADE or any trailing clause is reported.
            const bool cascade = i + 2 < t.size() && t[i].Is("on") && t[i + 1].Is("delete") && t[i + 2].Is("cascade");
            const bool setNull = i + 3 < t.size() && t[i].Is("on") && t[i + 1].Is("delete") && t[i + 2].Is("set") &&
                                 t[i + 3].Is("null");
            const qsizetype end = cascade ? i + 3 : setNull ? i + 4 : i;
            if ((!cascade && !setNull) || end < t.size())
                found << Violation(kForeignKeyAction, QStringLiteral("%1: %2").arg(name, Excerpt(sql.mid(t[i].At, 60))));
        }
        return found;
    }

    // INSERT column lists: reserved names and repeats, compared in stored form, so (A, B, a) names
    // A twice.
    if (t[0].Is("insert") && t[1].Is("into")) {
        qsizetype i = 2;
        const QString table = QualifiedName(t, i);
        if (i >= t.size() || !t[i].IsSymbol("(")) return found;
        QStringList columns;
        for (const QList<TToken>& item : ParenItems(t, i)) {
            if (item.isEmpty()) continue;
            reserved(item[0], kReservedColumnName, "column");
            const QString column = Stored(item[0]);
            if (columns.contains(column)) found << Violation(kColumnTwice, QStringLiteral("%1 in the INSERT into %2").arg(column, table));
            columns << column;
        }
    }
    return found;
}

}  // namespace oraclerules
