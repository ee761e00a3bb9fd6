/*
 * Builds statement text from a list of parts, each either plain text or a slot for a column, with
 * each column's expression and current fill kept in two parallel vectors indexed by column.
 * AddSlot and SetExpression grow both vectors together. Fill and FillQuoted set one column's fill,
 * and ClearFills resets every fill between rows. Text and AppendTo get the exact length from
 * TextSize and copy the pieces into place in one sized buffer.
 */
#include "engine/USqlTemplate.h"

#include "platform/UException.h"

#include <cstring>

TSqlTemplate::TExpression TSqlTemplate::SplitAtMarker(const QString& expression, const QString& marker) {
    const qsizetype at = expression.indexOf(marker);
    // With no marker, the whole expression becomes Marker and Before and After stay empty, so an
    // unfilled slot still prints it unchanged.
    if (at < 0) return {QString(), expression, QString()};
    return {expression.left(at), marker, expression.mid(at + marker.size())};
}

void TSqlTemplate::AddText(const QString& text) {
    if (text.isEmpty()) return;
    // Adjacent text merges into the last text part, so AppendTo copies it once.
    if (!FParts.empty() && FParts.back().Column < 0)
        FParts.back().Text += text;
    else
        FParts.push_back({text, -1});
}

void TSqlTemplate::AddSlot(int column) {
    if (column < 0) throw Exception(QStringLiteral("TSqlTemplate.AddSlot: negative column index"));
    // Makes sure the slot's column has an expression and a fill before AppendTo indexes them.
    ExpressionOf(column);
    FParts.push_back({QString(), column});
}

TSqlTemplate::TExpression& TSqlTemplate::ExpressionOf(int column) {
    // Both vectors always grow together, so FillOf's check on FFills also covers FExpressions. For
    // example, column 5 on empty vectors makes six entries each.
    if (size_t(column) >= FExpressions.size()) {
        FExpressions.resize(size_t(column) + 1);
        FFills.resize(size_t(column) + 1);
    }
    return FExpressions[size_t(column)];
}

void TSqlTemplate::SetExpression(int column, TExpression expression) { ExpressionOf(column) = std::move(expression); }

TSqlTemplate::TFill& TSqlTemplate::FillOf(int column) {
    // Only a column reached by AddSlot or SetExpression can be filled.
    if (column < 0 || size_t(column) >= FFills.size())
        throw Exception(QStringLiteral("TSqlTemplate.Fill: the statement has no value of column ") + QString::number(column));
    return FFills[size_t(column)];
}

void TSqlTemplate::Fill(int column, const QString& literal, bool wholeExpression) {
    TFill& fill = FillOf(column);
    fill.Filled = true;
    fill.Whole = wholeExpression;
    fill.Quoted = false;
    fill.Prefix = 0;
    fill.Literal = literal;
}

void TSqlTemplate::FillQuoted(int column, const QString& escaped, char16_t prefix) {
    TFill& fill = FillOf(column);
    fill.Filled = true;
    fill.Whole = false;
    fill.Quoted = true;
    fill.Prefix = prefix;
    fill.Literal = escaped;
}

void TSqlTemplate::ClearFills() {
    // The literals are let go but the slots kept: this runs for every row written.
    for (TFill& fill : FFills) {
        fill.Filled = false;
        fill.Literal = QString();
    }
}

qsizetype TSqlTemplate::TextSize() const {
    qsizetype size = 0;
    for (const TPart& part : FParts) {
        if (part.Column < 0) {
            size += part.Text.size();
            continue;
        }
        const TExpression& e = FExpressions[size_t(part.Column)];
        const TFill& fill = FFills[size_t(part.Column)];
        if (!fill.Filled)
            size += e.Before.size() + e.Marker.size() + e.After.size();
        else
            size += fill.Literal.size() + (fill.Quoted ? 2 : 0) + (fill.Prefix ? 1 : 0) + (fill.Whole ? 0 : e.Before.size() + e.After.size());
    }
    return size;
}

QString TSqlTemplate::Text() const {
    QString text;
    // Sized once, with room for a statement end: this runs for every row written.
    text.reserve(TextSize() + 3);
    AppendTo(text);
    return text;
}

void TSqlTemplate::AppendTo(QString& text) const {
    // Sized once and copied into place: a statement has dozens of pieces, and appending each
    // on its own costs more than copying it.
    const qsizetype start = text.size();
    // The characters are written through a raw pointer, so TextSize must equal what the loop below
    // puts, or out stops short of or runs past the end.
    text.resize(start + TextSize());
    QChar* out = text.data() + start;
    auto put = [&out](const QString& piece) {
        std::memcpy(static_cast<void*>(out), piece.constData(), size_t(piece.size()) * sizeof(QChar));
        out += piece.size();
    };
    for (const TPart& part : FParts) {
        if (part.Column < 0) {
            put(part.Text);
            continue;
        }
        const TExpression& e = FExpressions[size_t(part.Column)];
        const TFill& fill = FFills[size_t(part.Column)];
        if (!fill.Filled) {
            put(e.Before);
            put(e.Marker);
            put(e.After);
            continue;
        }
        if (!fill.Whole) put(e.Before);
        if (fill.Prefix) *out++ = QChar(fill.Prefix);
        if (fill.Quoted) *out++ = u'\'';
        put(fill.Literal);
        if (fill.Quoted) *out++ = u'\'';
        if (!fill.Whole) put(e.After);
    }
}
