/*
 * Cuts a SQL script into statements in one left-to-right scan. Splitter copies each character or
 * lexical unit (quoted text, comment, dollar-quoted body) into the current statement and ends it
 * at a ';' or, for Oracle, at a lone '/' line. Current keeps the text with comments for output,
 * while Code drops comments so the PL/SQL test only sees code. Finish records the statement with
 * the line of its first non-blank code and resets both buffers.
 */
#include "db/USqlStatementSplitter.h"

#include <QRegularExpression>

namespace {

bool IsPlsqlStart(const QString& code) {
    static const QRegularExpression start(
        QStringLiteral(R"(^\s*(declare|begin|create\s+(or\s+replace\s+)?((editionable|noneditionable)\s+)?)"
                       R"((function|procedure|package|trigger|type))(\s|$))"),
        QRegularExpression::CaseInsensitiveOption);
    // The pattern is anchored at the start, so only the statement's first keywords count: 'begin'
    // or 'create or replace package' match, 'create table' does not.
    return start.match(code).hasMatch();
}

// The text of the line starting at pos, without its line break.
QString LineAt(const QString& s, qsizetype pos) {
    const qsizetype end = s.indexOf(u'\n', pos);
    return s.mid(pos, end < 0 ? -1 : end - pos);
}

// At pos a dollar-quote tag ($$ or $name$) starts; returns it, or an empty text.
QString DollarTag(const QString& s, qsizetype pos) {
    qsizetype i = pos + 1;
    while (i < s.size() && (s[i].isLetterOrNumber() || s[i] == u'_')) ++i;
    // A tag needs a closing '$' after letters, digits or '_', and must not start with a digit, so
    // parameters such as '$1' are not taken for tags: '$body$' yields '$body$', '$$' yields '$$',
    // '$1$' yields nothing.
    if (i < s.size() && s[i] == u'$' && !(i > pos + 1 && s[pos + 1].isDigit())) return s.mid(pos, i - pos + 1);
    return {};
}

class Splitter {
public:
    Splitter(const QString& script, TSqlStatementSplitter::TDialect dialect) : S(script), Dialect(dialect) {}

    QList<TSqlStatementSplitter::TStatement> Run() {
        qsizetype i = 0;
        bool atLineStart = true;
        while (i < S.size()) {
            const QChar c = S[i];
            // The lone '/' line is only checked at a line start; atLineStart is cleared right
            // after, so a slash later in the line is ordinary code.
            if (atLineStart && Dialect == TSqlStatementSplitter::Oracle && LineAt(S, i).trimmed() == u"/") {
                Finish();
                i = SkipLine(i);
                continue;
            }
            atLineStart = false;
            if (c == u'\'' || c == u'"') {
                i = CopyCode(i, FindQuoteEnd(i, c));
            } else if (c == u'-' && Next(i) == u'-') {
                const qsizetype end = S.indexOf(u'\n', i);
                i = CopyComment(i, end < 0 ? S.size() : end);
            } else if (c == u'/' && Next(i) == u'*') {
                const qsizetype end = S.indexOf(QLatin1String("*/"), i + 2);
                i = CopyComment(i, end < 0 ? S.size() : end + 2);
            } else if (c == u'$' && Dialect == TSqlStatementSplitter::Postgres && !DollarTag(S, i).isEmpty()) {
                const QString tag = DollarTag(S, i);
                const qsizetype end = S.indexOf(tag, i + tag.size());
                i = CopyCode(i, end < 0 ? S.size() : end + tag.size());
            } else if (c == u';' && !(Dialect == TSqlStatementSplitter::Oracle && IsPlsqlStart(Code))) {
                Finish();
                ++i;
            } else {
                if (c == u'\n') atLineStart = true;
                i = CopyCode(i, i + 1);
            }
        }
        Finish();
        return Out;
    }

private:
    QChar Next(qsizetype i) const { return i + 1 < S.size() ? S[i + 1] : QChar(); }

    qsizetype SkipLine(qsizetype i) {
        const qsizetype end = S.indexOf(u'\n', i);
        if (end < 0) return S.size();
        ++Line;
        return end + 1;
    }

    // End of the literal or name opened at i; a doubled quote stays inside it.
    qsizetype FindQuoteEnd(qsizetype i, QChar quote) const {
        for (++i; i < S.size(); ++i) {
            if (S[i] != quote) continue;
            if (i + 1 < S.size() && S[i + 1] == quote) {
                ++i;
                continue;
            }
            return i + 1;
        }
        return S.size();
    }

    qsizetype CopyCode(qsizetype from, qsizetype to) {
        const QString piece = S.mid(from, to - from);
        // StartLine comes from the first non-blank code piece, so blank lines and comments before
        // a statement do not shift its reported line.
        if (!HasCode && !piece.trimmed().isEmpty()) {
            HasCode = true;
            StartLine = Line;
        }
        Code += piece;
        Current += piece;
        Line += int(piece.count(u'\n'));
        return to;
    }

    qsizetype CopyComment(qsizetype from, qsizetype to) {
        const QString piece = S.mid(from, to - from);
        // A comment becomes one space in Code, so the tokens on either side stay apart.
        Code += u' ';
        Current += piece;
        Line += int(piece.count(u'\n'));
        return to;
    }

    void Finish() {
        QString text = Current.trimmed();
        if (HasCode && !text.isEmpty()) {
            // PL/SQL keeps its final "end;"; a plain statement must not end in ";".
            if (!(Dialect == TSqlStatementSplitter::Oracle && IsPlsqlStart(Code)))
                while (text.endsWith(u';')) text = text.chopped(1).trimmed();
            Out.append({text, StartLine});
        }
        Current.clear();
        Code.clear();
        HasCode = false;
    }

    const QString& S;
    TSqlStatementSplitter::TDialect Dialect;
    QList<TSqlStatementSplitter::TStatement> Out;
    QString Current;  // the statement so far, comments included
    QString Code;     // the same without comments, to recognise PL/SQL
    bool HasCode = false;
    int Line = 1;
    int StartLine = 1;
};

}  // namespace

QList<TSqlStatementSplitter::TStatement> TSqlStatementSplitter::Split(const QString& script, TDialect dialect) {
    return Splitter(script, dialect).Run();
}

QStringList TSqlStatementSplitter::SplitTexts(const QString& script, TDialect dialect) {
    QStringList texts;
    for (const TStatement& s : Split(script, dialect)) texts << s.Text;
    return texts;
}
