/*
 * Parses the DEFINE lines of SQL text into name=value entries and puts the values in place of
 * "&&name" references. CollectDefines must run first: it fills FValues, which FindValue and
 * ApplyDefines read. The static helpers work on the text alone. A caller applies the defines, asks
 * MacroNames for what is left, and strips the DEFINE lines before sending the text on.
 */
#include "ui/tools/UDefinedValuesParser.h"

#include <QRegularExpression>

namespace {

// Names are made of digits, word characters and "|".
const QRegularExpression& MacroPattern() {
    static const QRegularExpression pattern(QStringLiteral("&&([\\d|\\w]+)"));
    return pattern;
}

const QRegularExpression& DefinePattern() {
    // The pattern has no anchor and no case option. The match starts at the first upper-case
    // "DEFINE" anywhere in a line and runs to the line's end, so text before it is ignored.
    static const QRegularExpression pattern(QStringLiteral("DEFINE.*"));
    return pattern;
}

// What the name pattern takes after "&&" (its \w is ASCII).
bool IsNameChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || u == u'_' || u == u'|';
}

}  // namespace

QStringList TDefinedValuesParser::Tokens(const QString& text) {
    QStringList tokens;
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Every control character and the blank separate tokens; inside double quotes a separator does
    // not end the token.
    auto separator = [](QChar c) { return c.unicode() >= 1 && c.unicode() <= 32; };
    while (i < n) {
        while (i < n && separator(text[i])) ++i;
        if (i >= n) break;
        // Pairs of double quotes at the start of a token are skipped.
        while (i + 1 < n && text[i] == u'"' && text[i + 1] == u'"') i += 2;
        QString token;
        bool quoted = false;
        while (i < n && (quoted || !separator(text[i]))) {
            if (text[i] == u'"')
                quoted = !quoted;
            else
                token += text[i];
            ++i;
        }
        // A token made only of quotes adds nothing.
        if (!token.isEmpty()) tokens << token;
    }
    return tokens;
}

void TDefinedValuesParser::CollectDefines(const QString& text) {
    FValues.clear();
    for (const QString& line : text.split(u'\n')) {
        auto matches = DefinePattern().globalMatch(line);
        while (matches.hasNext()) {
            QString match = matches.next().captured(0);
            // Closing up one blank on each side turns "a = 1" into the single token "a=1" instead
            // of three tokens.
            match.replace(QStringLiteral(" ="), QStringLiteral("="));
            match.replace(QStringLiteral("= "), QStringLiteral("="));
            const QStringList tokens = Tokens(match);
            // Token 0 is the text starting at DEFINE itself. Every later token becomes an entry,
            // whether or not it holds "=".
            for (qsizetype k = 1; k < tokens.size(); ++k) FValues << tokens[k];
        }
    }
}

bool TDefinedValuesParser::FindValue(const QString& name, QString& value) const {
    for (const QString& entry : FValues) {
        // An entry without "=" names nothing.
        const qsizetype eq = entry.indexOf(u'=');
        if (eq < 0) continue;
        // The first matching entry wins. Example: "DEFINE x=1 x=2" stores x=1 and x=2, and
        // FindValue returns 1 for x.
        if (entry.left(eq).compare(name, Qt::CaseInsensitive) == 0) {
            value = entry.mid(eq + 1);
            return true;
        }
    }
    return false;
}

QString TDefinedValuesParser::ReplaceMacro(const QString& text, const QString& name, const QString& value) {
    const QString needle = QStringLiteral("&&") + name;
    QString result;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(needle, from);
        if (at < 0) break;
        const qsizetype end = at + needle.size();
        result += text.mid(from, at - from);
        // A longer name that starts the same is another variable.
        if (end < text.size() && IsNameChar(text[end]))
            result += needle;
        else
            result += value;
        from = end;
    }
    result += text.mid(from);
    return result;
}

QString TDefinedValuesParser::ApplyDefines(const QString& text) const {
    if (FValues.isEmpty()) return text;
    QString result = text;
    auto matches = MacroPattern().globalMatch(text);
    while (matches.hasNext()) {
        const QString name = matches.next().captured(1);
        QString value;
        // Each match runs ReplaceMacro over the whole accumulated result, so a name used twice is
        // replaced everywhere at its first match.
        if (FindValue(name, value)) result = ReplaceMacro(result, name, value);
    }
    return result;
}

QStringList TDefinedValuesParser::MacroNames(const QString& text) {
    QStringList names;
    auto matches = MacroPattern().globalMatch(text);
    while (matches.hasNext()) {
        const QString name = matches.next().captured(1);
        if (!names.contains(name)) names << name;
    }
    return names;
}

QString TDefinedValuesParser::WithoutDefineLines(const QString& text) {
    // DEFINE must be the first word of the line, alone or followed by white space, and in upper
    // case. "DEFINED x" or "-- DEFINE x" keeps its line.
    static const QRegularExpression defineLine(QStringLiteral("^\\s*DEFINE(\\s.*)?$"));
    QStringList kept;
    for (const QString& line : text.split(u'\n'))
        if (!defineLine.match(line).hasMatch()) kept << line;
    return kept.join(u'\n');
}
