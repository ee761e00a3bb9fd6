#include "engine/USqlTemplate.h"

#include "platform/UException.h"

TSqlTemplate::TExpression TSqlTemplate::SplitAtMarker(const QString& expression, const QString& marker) {
    const qsizetype at = expression.indexOf(marker);
    if (at < 0) return {QString(), expression, QString()};
    return {expression.left(at), marker, expression.mid(at + marker.size())};
}

void TSqlTemplate::AddText(const QString& text) {
    if (text.isEmpty()) return;
    if (!FParts.empty() && FParts.back().Column < 0)
        FParts.back().Text += text;
    else
        FParts.push_back({text, -1});
}

void TSqlTemplate::AddSlot(int column) {
    if (column < 0) throw Exception(QStringLiteral("TSqlTemplate.AddSlot: negative column index"));
    ExpressionOf(column);
    FParts.push_back({QString(), column});
}

TSqlTemplate::TExpression& TSqlTemplate::ExpressionOf(int column) {
    if (size_t(column) >= FExpressions.size()) {
        FExpressions.resize(size_t(column) + 1);
        FFills.resize(size_t(column) + 1);
    }
    return FExpressions[size_t(column)];
}

void TSqlTemplate::SetExpression(int column, TExpression expression) { ExpressionOf(column) = std::move(expression); }

void TSqlTemplate::Fill(int column, const QString& literal, bool wholeExpression) {
    if (column < 0 || size_t(column) >= FFills.size())
        throw Exception(QStringLiteral("TSqlTemplate.Fill: the statement has no value of column ") + QString::number(column));
    FFills[size_t(column)] = {true, wholeExpression, literal};
}

void TSqlTemplate::ClearFills() {
    for (TFill& fill : FFills) fill = TFill();
}

QString TSqlTemplate::Text() const {
    // Sized once: this runs for every row written.
    qsizetype size = 0;
    for (const TPart& part : FParts) {
        if (part.Column < 0) {
            size += part.Text.size();
            continue;
        }
        const TExpression& e = FExpressions[size_t(part.Column)];
        const TFill& fill = FFills[size_t(part.Column)];
        size += fill.Filled ? fill.Literal.size() + (fill.Whole ? 0 : e.Before.size() + e.After.size())
                            : e.Before.size() + e.Marker.size() + e.After.size();
    }
    QString text;
    text.reserve(size + 3);
    for (const TPart& part : FParts) {
        if (part.Column < 0) {
            text += part.Text;
            continue;
        }
        const TExpression& e = FExpressions[size_t(part.Column)];
        const TFill& fill = FFills[size_t(part.Column)];
        if (!fill.Filled) {
            text += e.Before;
            text += e.Marker;
            text += e.After;
        } else if (fill.Whole) {
            text += fill.Literal;
        } else {
            text += e.Before;
            text += fill.Literal;
            text += e.After;
        }
    }
    return text;
}
