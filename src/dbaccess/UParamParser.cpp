/*
 * Parse scans the SQL once from left to right. Quoted strings, comments, PostgreSQL dollar quotes
 * and Oracle q-quotes are each jumped over by a helper that returns the index just past the run,
 * or the end of the text when the run never closes. Every ":name" found outside those runs is
 * recorded as an occurrence that points into Names. Because the scan only moves forward,
 * occurrences come out in ascending position, and Rewrite relies on that order when it copies the
 * text between them and splices in each placeholder.
 */
#include "dbaccess/UParamParser.h"

namespace {

bool IsIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool IsIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// Index just after a quoted run that starts at `start` (the opening quote), where a doubled
// quote stands for one quote and, when backslashEscapes, a backslash escapes the next character.
int SkipQuoted(const QString& s, int start, QChar quote, bool backslashEscapes) {
    int i = start + 1;
    const int n = int(s.size());
    while (i < n) {
        const QChar c = s[i];
        if (backslashEscapes && c == u'\\') {
            // A trailing backslash can push i past n; the loop then ends and the run counts as
            // reaching the end of the text.
            i += 2;
            continue;
        }
        if (c == quote) {
            // A doubled quote, as in 'it''s', continues the run.
            if (i + 1 < n && s[i + 1] == quote) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return n;
}

// PostgreSQL block comments nest.
int SkipBlockComment(const QString& s, int start) {
    int depth = 0;
    int i = start;
    const int n = int(s.size());
    while (i < n) {
        if (s[i] == u'/' && i + 1 < n && s[i + 1] == u'*') {
            ++depth;
            i += 2;
        } else if (s[i] == u'*' && i + 1 < n && s[i + 1] == u'/') {
            i += 2;
            if (--depth == 0) return i;
        } else {
            ++i;
        }
    }
    return n;
}

// $tag$ ... $tag$; returns start when the '$' opens no dollar quote.
int SkipDollarQuote(const QString& s, int start) {
    const int n = int(s.size());
    int i = start + 1;
    // A digit after '$' marks a positional parameter such as $1, never a tag.
    if (i < n && s[i].isDigit()) return start;  // $1 positional parameter
    while (i < n && (s[i].isLetterOrNumber() || s[i] == u'_')) ++i;
    if (i >= n || s[i] != u'$') return start;
    // The tag includes both dollars, e.g. "$fn$", and the search for its closing copy starts after
    // it.
    const QString tag = s.mid(start, i - start + 1);
    const int close = int(s.indexOf(tag, i + 1));
    return close < 0 ? n : close + int(tag.size());
}

// Oracle alternative quoting q'[...]', q'{...}', q'<...>', q'(...)', q'!...!'.
int SkipOracleQ(const QString& s, int quotePos) {
    const int n = int(s.size());
    if (quotePos + 1 >= n) return n;
    QChar open = s[quotePos + 1];
    QChar close = open;
    if (open == u'[') close = u']';
    else if (open == u'{') close = u'}';
    else if (open == u'<') close = u'>';
    else if (open == u'(') close = u')';
    // Delimiters other than the four bracket pairs, such as '!', close with themselves.
    for (int i = quotePos + 2; i + 1 < n; ++i)
        if (s[i] == close && s[i + 1] == u'\'') return i + 2;
    return n;
}

}  // namespace

TParsedSql TParamParser::Parse(const QString& sql) {
    TParsedSql parsed;
    parsed.Sql = sql;
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        const QChar prev = i > 0 ? sql[i - 1] : QChar();
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();
        if (c == u'\'') {
            // An E or e standing alone before the quote, as in E'a\'b', makes backslashes escapes;
            // a longer word ending in e does not.
            const bool prefixed = i > 0 && (prev == u'E' || prev == u'e') && (i < 2 || !IsIdentChar(sql[i - 2]));
            const bool oracleQ = i > 0 && (prev == u'q' || prev == u'Q') &&
                                 (i < 2 || !IsIdentChar(sql[i - 2]) || sql[i - 2] == u'n' || sql[i - 2] == u'N');
            i = oracleQ ? SkipOracleQ(sql, i) : SkipQuoted(sql, i, u'\'', prefixed);
        } else if (c == u'"') {
            i = SkipQuoted(sql, i, u'"', false);
        } else if (c == u'-' && next == u'-') {
            const int eol = int(sql.indexOf(u'\n', i));
            i = eol < 0 ? n : eol + 1;
        } else if (c == u'/' && next == u'*') {
            i = SkipBlockComment(sql, i);
        } else if (c == u'$' && (i == 0 || !IsIdentChar(prev))) {
            const int end = SkipDollarQuote(sql, i);
            // A '$' that opens no dollar quote is passed over by one character.
            i = end == i ? i + 1 : end;
        } else if (c == u':') {
            if (next == u':' || next == u'=') {
                // Both characters go at once, so in "x::int" the second colon never starts a name.
                i += 2;
            } else if (!next.isNull() && IsIdentStart(next)) {
                int end = i + 1;
                while (end < n && (sql[end].isLetterOrNumber() || sql[end] == u'_')) ++end;
                const QString name = sql.mid(i + 1, end - i - 1);
                int index = -1;
                // Names are kept distinct, so at most one entry can match here.
                for (int k = 0; k < parsed.Names.size(); ++k)
                    if (parsed.Names[k].compare(name, Qt::CaseInsensitive) == 0) index = k;
                if (index < 0) {
                    index = int(parsed.Names.size());
                    parsed.Names.append(name);
                }
                // Length counts the colon: ":id" at position 10 gives {10, 3, index}.
                parsed.Occurrences.push_back({i, end - i, index});
                i = end;
            } else {
                ++i;
            }
        } else if (IsIdentChar(c)) {
            // Whole words are skipped so that a '$' inside an identifier (V$SESSION) opens no
            // dollar quote; a quote right after a word is looked at on the next turn.
            while (i < n && IsIdentChar(sql[i])) ++i;
        } else {
            ++i;
        }
    }
    return parsed;
}

QString TParsedSql::Rewrite(const std::function<QString(int occurrence, int nameIndex)>& placeholder) const {
    QString out;
    out.reserve(Sql.size() + 8 * qsizetype(Occurrences.size()));
    int from = 0;
    for (size_t k = 0; k < Occurrences.size(); ++k) {
        const TOccurrence& o = Occurrences[k];
        // Ascending occurrences keep from at or below Position.
        out += QStringView(Sql).mid(from, o.Position - from);
        out += placeholder(int(k), o.NameIndex);
        from = o.Position + o.Length;
    }
    // With no occurrences this appends the whole of Sql.
    out += QStringView(Sql).mid(from);
    return out;
}
