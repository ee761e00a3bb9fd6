#include "engine/USqlPlusScript.h"

namespace {
const QLatin1String kLineBreak("\r\n");

qsizetype Utf8Size(QStringView text) {
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80)
            bytes += 1;
        else if (c < 0x800)
            bytes += 2;
        else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            bytes += 4;
            ++i;
        } else
            bytes += 3;
    }
    return bytes;
}

// The UTF-8 bytes of one UTF-16 unit at i (a surrogate pair counts 4 on its first unit, 0 on
// its second).
inline qsizetype UnitBytes(QStringView text, qsizetype i) {
    const char16_t c = text[i].unicode();
    if (c < 0x80) return 1;
    if (c < 0x800) return 2;
    if (QChar::isHighSurrogate(c)) return i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()) ? 4 : 3;
    if (QChar::isLowSurrogate(c)) return i > 0 && QChar::isHighSurrogate(text[i - 1].unicode()) ? 0 : 3;
    return 3;
}

void AppendQuoted(QString& out, QStringView piece, bool clob, bool national) {
    if (clob) out += national ? QLatin1String("TO_NCLOB(") : QLatin1String("TO_CLOB(");
    if (national) out += u'N';
    out += u'\'';
    for (const QChar c : piece) {
        if (c == u'\'') out += u'\'';
        out += c;
    }
    out += u'\'';
    if (clob) out += u')';
}
}  // namespace

QString TSqlPlusScript::Prologue(bool afterMark) {
    // Substitution off, so "&" in a value is text; blank lines never end a statement; a failed
    // row is reported and the script goes on, as a live load counts it and goes on.
    const QString settings = QStringLiteral("SET DEFINE OFF\r\nSET SQLBLANKLINES ON\r\nWHENEVER SQLERROR CONTINUE\r\n");
    if (!afterMark) return settings;
    // SQL*Plus takes a byte order mark for the first characters of the line: it reports that
    // line as an unknown command and skips it. This remark is the line it may skip.
    return QStringLiteral("REM UTF-8 with a byte order mark; SQL*Plus may report this line as unknown and skip it\r\n") +
           settings;
}

QString TSqlPlusScript::Epilogue() { return QStringLiteral("EXIT\r\n"); }

QString TSqlPlusScript::Commit() { return QStringLiteral("COMMIT;\r\n"); }

qsizetype TSqlPlusScript::LiteralBytes(QStringView text) {
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) bytes += text[i] == u'\'' ? 2 : UnitBytes(text, i);
    return bytes;
}

bool TSqlPlusScript::NeedsPieces(QStringView text) {
    // Fewer units than bytes allowed, each at most three bytes: no need to count.
    const bool mayBeLong = text.size() > kPieceBytes / 3;
    qsizetype bytes = 0;
    // One pass for both line-break characters and the length: this runs for every quoted value
    // of a script.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\n' || c == u'\r') return true;
        if (mayBeLong) bytes += c == u'\'' ? 2 : UnitBytes(text, i);
    }
    return bytes > kPieceBytes;
}

QString TSqlPlusScript::LiteralExpression(QStringView text, bool national) {
    const bool clob = Utf8Size(text) > kMaxLiteralBytes;
    QString out;
    out.reserve(text.size() + text.size() / 8 + 16);
    bool first = true;
    auto separate = [&]() {
        if (!first) out += QLatin1String("||");
        first = false;
    };
    qsizetype start = 0;
    auto flush = [&](qsizetype end) {
        while (start < end) {
            qsizetype stop = start, bytes = 0;
            while (stop < end) {
                const qsizetype b = text[stop] == u'\'' ? 2 : UnitBytes(text, stop);
                if (bytes + b > kPieceBytes) break;
                bytes += b;
                ++stop;
            }
            // A surrogate pair stays in one piece.
            if (stop < end && stop > start + 1 && QChar::isHighSurrogate(text[stop - 1].unicode())) --stop;
            if (stop == start) ++stop;
            separate();
            AppendQuoted(out, text.mid(start, stop - start), clob, national);
            start = stop;
        }
    };
    const QLatin1String chr = national ? QLatin1String("NCHR(") : QLatin1String("CHR(");
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\n' && c != u'\r') continue;
        flush(i);
        separate();
        out += chr;
        out += c == u'\n' ? QLatin1String("10)") : QLatin1String("13)");
        start = i + 1;
    }
    flush(text.size());
    if (first) {
        if (clob) return national ? QStringLiteral("TO_NCLOB(N'')") : QStringLiteral("TO_CLOB('')");
        return national ? QStringLiteral("N''") : QStringLiteral("''");
    }
    return out;
}

QString TSqlPlusScript::BlobVariable(int index) { return QStringLiteral("tl_blob") + QString::number(index + 1); }

QString TSqlPlusScript::BlobBlockHead(int count) {
    QString head = QStringLiteral("DECLARE\r\n");
    for (int i = 0; i < count; ++i) head += QStringLiteral("  ") + BlobVariable(i) + QStringLiteral(" BLOB;\r\n");
    head += QStringLiteral("BEGIN\r\n");
    return head;
}

void TSqlPlusScript::AppendBlobPieces(QString& block, int index, const QByteArray& bytes) {
    const QString variable = BlobVariable(index);
    block += QStringLiteral("  DBMS_LOB.CREATETEMPORARY(") + variable + QStringLiteral(", TRUE);\r\n");
    // Pieces of 1000 bytes: 2000 hexadecimal digits, well inside a line and a RAW.
    for (qsizetype at = 0; at < bytes.size(); at += 1000) {
        block += QStringLiteral("  DBMS_LOB.APPEND(") + variable + QStringLiteral(", HEXTORAW('");
        block += QString::fromLatin1(bytes.mid(at, 1000).toHex().toUpper());
        block += QStringLiteral("'));\r\n");
    }
}

QString TSqlPlusScript::BlobBlockTail(const QString& statement, int count) {
    QString tail = statement.trimmed() + QStringLiteral(";\r\n");
    for (int i = 0; i < count; ++i)
        tail += QStringLiteral("  DBMS_LOB.FREETEMPORARY(") + BlobVariable(i) + QStringLiteral(");\r\n");
    tail += QStringLiteral("END;\r\n/\r\n");
    return tail;
}

void TSqlPlusScript::WrapLongLines(QString& text) {
    // Fewer units than the limit, each at most three bytes: nothing to wrap.
    if (text.size() <= kMaxLineBytes / 3) return;
    // The common statement has no line over the limit: found in one pass without a copy.
    {
        qsizetype bytes = 0;
        bool over = false;
        for (qsizetype i = 0; i < text.size() && !over; ++i) {
            if (text[i] == u'\n')
                bytes = 0;
            else
                over = (bytes += UnitBytes(text, i)) > kMaxLineBytes;
        }
        if (!over) return;
    }
    QString out;
    out.reserve(text.size() + text.size() / kPieceBytes * 2 + 2);
    qsizetype lineStart = 0;   // in out
    qsizetype lineBytes = 0;   // bytes of out since lineStart
    qsizetype breakAt = -1;    // in out: a position after which a line may break
    qsizetype breakBytes = 0;  // bytes of the line up to breakAt
    QChar quote;               // the quote character we are inside, or null
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        out += c;
        lineBytes += UnitBytes(text, i);
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'\n') {
            lineStart = out.size();
            lineBytes = 0;
            breakAt = -1;
        } else if (c == u',' || (c == u'|' && i > 0 && text[i - 1] == u'|')) {
            breakAt = out.size();
            breakBytes = lineBytes;
        }
        if (lineBytes > kMaxLineBytes && breakAt > lineStart) {
            out.insert(breakAt, kLineBreak);
            lineStart = breakAt + 2;
            lineBytes -= breakBytes;
            breakAt = -1;
        }
    }
    text = out;
}
