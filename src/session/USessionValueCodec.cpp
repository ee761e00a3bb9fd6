/*
 * Encodes and decodes the text forms of session values. Each writer refuses a value its reader
 * could not give back, throwing Exception with a message that names the item. Each reader accepts
 * what the writers produce, and some looser input as well. Query texts use a small token scheme:
 * line breaks, and any "{" that could be taken for a token, are escaped, and DecodeQuery reverses
 * exactly those tokens.
 */
#include "session/USessionValueCodec.h"

#include "platform/UException.h"
#include "platform/UIniFile.h"

namespace {
const QString kCrLfToken = QStringLiteral("{<br>}");
const QString kLfToken = QStringLiteral("{<lf>}");
const QString kCrToken = QStringLiteral("{<cr>}");

// True for a value whose first or last character is whitespace, or that starts and ends with the
// same quote character. For example, " a" and "'x'" get quoted on write, but a lone "'" (size 1)
// does not.
bool ReaderWouldChange(const QString& value) {
    if (value.isEmpty()) return false;
    if (value.front().isSpace() || value.back().isSpace()) return true;
    if (value.size() < 2) return false;
    const QChar first = value.front();
    return (first == u'"' || first == u'\'') && value.back() == first;
}

void RefuseSeparator(const QString& value, QChar separator, const QString& what) {
    if (value.contains(separator))
        throw Exception(QStringLiteral("%1 \"%2\" holds \"%3\", which a session file cannot store. "
                                       "Please rename it or leave that character out.")
                            .arg(what, value, QString(separator)));
}

// Tab is the only character below a blank that comma lists allow.
bool IsListControl(QChar c) { return c.unicode() < u' ' && c != u'\t'; }

void RefuseListControls(const QString& text, const QString& key) {
    for (QChar c : text)
        if (IsListControl(c))
            throw Exception(QStringLiteral("The list of key \"%1\" holds a control character (code %2), "
                                           "which a session file cannot store.")
                                .arg(key.isEmpty() ? QStringLiteral("?") : key)
                                .arg(int(c.unicode())));
}

// An item needs quotes when it holds a blank or a lower code, a double quote, or a comma. An empty
// item needs none, so {"", "a"} is written as ",a" and reads back as those two items.
bool NeedsQuotes(const QString& item) {
    for (QChar c : item)
        if (c.unicode() <= u' ' || c == u'"' || c == u',') return true;
    return false;
}
}  // namespace

void TSessionValueCodec::WriteText(TIniFile& ini, const QString& section, const QString& key, const QString& value) {
    ini.WriteString(section, key, ReaderWouldChange(value) ? u'"' + value + u'"' : value);
}

QString TSessionValueCodec::JoinBarList(const QStringList& items, const QString& what) {
    for (const QString& item : items) RefuseSeparator(item, u'|', what);
    return items.join(u'|');
}

QStringList TSessionValueCodec::SplitBarList(const QString& value) {
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty()) return {};
    // Empty parts are kept, and parts are not trimmed one by one: " a | b " gives "a " and " b",
    // and "a||b" gives "a", "" and "b".
    return trimmed.split(u'|');
}

QString TSessionValueCodec::JoinEntry(const QStringList& parts, const QStringList& what) {
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // what.value(0) is an empty name when what itself is empty.
        const QString& name = i < what.size() ? what[i] : what.value(0);
        RefuseSeparator(parts[i], u';', name);
        RefuseSeparator(parts[i], u'|', name);
    }
    return parts.join(u';');
}

QString TSessionValueCodec::ToCommaText(const QStringList& items, const QString& key) {
    for (const QString& item : items) RefuseListControls(item, key);
    // One empty item would otherwise give empty text, which reads back as no items. The quoted ""
    // reads back as exactly one empty item.
    if (items.size() == 1 && items.front().isEmpty()) return QStringLiteral("\"\"");
    QStringList out;
    out.reserve(items.size());
    for (const QString& item : items) {
        if (NeedsQuotes(item))
            out << u'"' + QString(item).replace(QLatin1String("\""), QLatin1String("\"\"")) + u'"';
        else
            out << item;
    }
    return out.join(u',');
}

QStringList TSessionValueCodec::FromCommaText(const QString& text, const QString& key) {
    // Checked first: every step below then moves on by at least one character.
    RefuseListControls(text, key);
    QStringList items;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] {
        while (i < n && text[i].unicode() >= 1 && text[i].unicode() <= u' ') ++i;
    };
    skipBlanks();
    while (i < n) {
        QString item;
        // Inside quotes a doubled quote stands for one quote. An unclosed quote takes the rest of
        // the text as the item.
        if (text[i] == u'"') {
            ++i;
            while (i < n) {
                if (text[i] == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        item += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            // An unquoted item runs to the next blank or comma, so the text "a b" reads as two
            // items, "a" and "b".
            const qsizetype start = i;
            while (i < n && text[i].unicode() > u' ' && text[i] != u',') ++i;
            item = text.mid(start, i - start);
        }
        items << item;
        skipBlanks();
        // Only a comma that is the last character adds a trailing empty item: "a," gives "a" and
        // "". In "a,,b" the middle empty item comes from the next pass reading nothing before the
        // second comma.
        if (i < n && text[i] == u',') {
            if (i + 1 == n) items << QString();
            ++i;
            skipBlanks();
        }
    }
    return items;
}

QString TSessionValueCodec::BoolText(bool value) {
    return value ? QStringLiteral("-1") : QStringLiteral("0");
}

bool TSessionValueCodec::ReadBoolText(const QString& text, bool* ok) {
    const QString t = text.trimmed();
    bool isInt = false;
    // Any integer counts after trimming, so "2" and "-1" are true and " 0 " is false. Text that is
    // not an integer is compared to true/false in any case, so " TRUE " is true.
    const int number = t.toInt(&isInt);
    bool result = false;
    bool known = true;
    if (isInt)
        result = number != 0;
    else if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        result = true;
    else if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0)
        known = false;
    if (ok) *ok = known;
    return result;
}

namespace {
// A "{" that would begin one of the tokens is written as this, so that a query holding the
// text of a token reads back as that text.
const QString kBraceToken = QStringLiteral("{<{>}");

bool StartsToken(const QString& text, qsizetype i) {
    // Requires at least five characters from i, the length of the shortest token "{<{>}". The
    // check on "<" rejects most other braces before any comparison is made.
    if (text[i] != u'{' || i + 4 >= text.size() || text[i + 1] != u'<') return false;
    const QStringView rest = QStringView(text).mid(i);
    return rest.startsWith(kCrLfToken) || rest.startsWith(kLfToken) || rest.startsWith(kCrToken) ||
           rest.startsWith(kBraceToken);
}
}  // namespace

QString TSessionValueCodec::EncodeQuery(const QString& sql) {
    QString out;
    out.reserve(sql.size());
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        // A CR directly followed by an LF becomes one token, and the LF is skipped: "a\r\nb"
        // encodes to "a{<br>}b".
        if (c == u'\r' && i + 1 < sql.size() && sql[i + 1] == u'\n') {
            out += kCrLfToken;
            ++i;
        } else if (c == u'\r') {
            out += kCrToken;
        } else if (c == u'\n') {
            out += kLfToken;
        } else if (c == u'{' && StartsToken(sql, i)) {
            out += kBraceToken;
        } else {
            out += c;
        }
    }
    return out;
}

QString TSessionValueCodec::DecodeQuery(const QString& value) {
    // Text without "{<" can hold no token and is returned as it is.
    if (!value.contains(QLatin1String("{<"))) return value;
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == u'{' && StartsToken(value, i)) {
            const QStringView rest = QStringView(value).mid(i);
            if (rest.startsWith(kCrLfToken)) {
                out += QLatin1String("\r\n");
                // Moves to the token's last character; the loop's ++i then steps past it.
                i += kCrLfToken.size() - 1;
            } else if (rest.startsWith(kLfToken)) {
                out += u'\n';
                i += kLfToken.size() - 1;
            } else if (rest.startsWith(kCrToken)) {
                out += u'\r';
                i += kCrToken.size() - 1;
            } else {
                out += u'{';
                i += kBraceToken.size() - 1;
            }
            continue;
        }
        out += value[i];
    }
    return out;
}
