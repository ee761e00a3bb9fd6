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

void AppendQuoted(QString& out, QStringView piece, bool clob) {
    if (clob) out += QLatin1String("TO_CLOB(");
    out += u'\'';
    for (const QChar c : piece) {
        if (c == u'\'') out += u'\'';
        out += c;
    }
    out += u'\'';
    if (clob) out += u')';
}
}  // namespace

QString TSqlPlusScript::Prologue() {
    // Substitution off, so "&" in a value is text; blank lines never end a statement; a failed
    // row is reported and the script goes on, as a live load counts it and goes on.
    return QStringLiteral("SET DEFINE OFF\r\nSET SQLBLANKLINES ON\r\nWHENEVER SQLERROR CONTINUE\r\n");
}

QString TSqlPlusScript::Epilogue() { return QStringLiteral("EXIT\r\n"); }

QString TSqlPlusScript::Commit() { return QStringLiteral("COMMIT;\r\n"); }

bool TSqlPlusScript::NeedsPieces(const QString& text) {
    if (text.size() > kPieceChars) return true;
    // One pass for both line-break characters: this runs for every quoted value of a script.
    for (const QChar c : text)
        if (c == u'\n' || c == u'\r') return true;
    return false;
}

QString TSqlPlusScript::LiteralExpression(const QString& text) {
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
            qsizetype stop = qMin(end, start + kPieceChars);
            // A surrogate pair stays in one piece.
            if (stop < end && QChar::isHighSurrogate(text[stop - 1].unicode())) --stop;
            separate();
            AppendQuoted(out, QStringView(text).mid(start, stop - start), clob);
            start = stop;
        }
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\n' && c != u'\r') continue;
        flush(i);
        separate();
        out += c == u'\n' ? QLatin1String("CHR(10)") : QLatin1String("CHR(13)");
        start = i + 1;
    }
    flush(text.size());
    if (first) return clob ? QStringLiteral("TO_CLOB('')") : QStringLiteral("''");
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
    if (text.size() <= kMaxLineChars) return;
    QString out;
    out.reserve(text.size() + text.size() / kPieceChars * 2 + 2);
    qsizetype lineStart = 0;  // in out
    qsizetype breakAt = -1;   // in out: a position after which a line may break
    QChar quote;              // the quote character we are inside, or null
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        out += c;
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'\n') {
            lineStart = out.size();
            breakAt = -1;
        } else if (c == u',' || (c == u'|' && i > 0 && text[i - 1] == u'|')) {
            breakAt = out.size();
        }
        if (out.size() - lineStart > kMaxLineChars && breakAt > lineStart) {
            out.insert(breakAt, kLineBreak);
            lineStart = breakAt + 2;
            breakAt = -1;
        }
    }
    text = out;
}
