/*
 * Checks each default text with regular expressions that must match the whole trimmed text, and
 * marks expressions for verbatim use by adding one character in front, which WrittenExpression
 * removes again.
 */
#include "schema/UDefaultValue.h"

#include <QRegularExpression>

// Only the current_timestamp, current_time, localtime and systimestamp forms take a precision in
// parentheses, and it may be empty: "current_time( )" matches, but "current_date()" and
// "sysdate()" do not.
bool TDefaultValue::IsCurrentTimeFunction(const QString& value) {
    static const QRegularExpression pattern(
        QStringLiteral("^(now\\s*\\(\\s*\\)|(transaction|statement|clock)_timestamp\\s*\\(\\s*\\)"
                       "|(current_(timestamp|time)|localtimestamp|localtime|systimestamp)(\\s*\\(\\s*\\d*\\s*\\))?"
                       "|current_date|sysdate)$"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(value.trimmed()).hasMatch();
}

bool TDefaultValue::IsNumber(const QString& value) {
    // Accepts "5.", ".5" and "-1e3"; a lone "." or "1e" fails.
    static const QRegularExpression pattern(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?$"));
    return pattern.match(value.trimmed()).hasMatch();
}

std::optional<TDefaultValue::TDateTimeLiteral> TDefaultValue::ParseDateTime(const QString& value) {
    static const QRegularExpression pattern(QStringLiteral(
        "^(\\d{4}-\\d{2}-\\d{2})(?:[ T](\\d{2}:\\d{2}:\\d{2}(?:\\.\\d{1,9})?)\\s*(?:([+-])(\\d{2})(?::?(\\d{2}))?)?)?$"));
    const QRegularExpressionMatch m = pattern.match(value.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    TDateTimeLiteral literal{m.captured(1), m.captured(2), {}};
    // An offset is kept only after a time, and minutes default to "00": "+02" becomes "+02:00" and
    // "+0530" becomes "+05:30".
    if (!m.captured(3).isEmpty()) {
        const QString minutes = m.captured(5).isEmpty() ? QStringLiteral("00") : m.captured(5);
        literal.Offset = m.captured(3) + m.captured(4) + u':' + minutes;
    }
    return literal;
}

namespace {
// No default text of a database starts with this character.
const QChar kWrittenMark(u'\x1e');
}  // namespace

QString TDefaultValue::AsWritten(const QString& expression) { return kWrittenMark + expression; }

std::optional<QString> TDefaultValue::WrittenExpression(const QString& value) {
    // The mark is one character, so mid(1) gives back the text exactly as it was passed to
    // AsWritten.
    if (!value.startsWith(kWrittenMark)) return std::nullopt;
    return value.mid(1);
}
