#pragma once

#include <QString>
#include <vector>

// A statement with one slot per column value. Values are filled into their own slots, never
// found by searching the text, so neither a value that looks like a parameter marker nor a
// parameter name that begins like another (":p_A_0" and ":p_A_0_001") can disturb a
// neighbour. Unfilled slots show their expression with the parameter marker, which is the
// statement the executors prepare with bound parameters.
class TSqlTemplate {
public:
    // How a column's value appears in the statement: Before + Marker + After, for example
    // "to_date(" + ":p_D_0" + ",'YYYY-MM-DD')".
    struct TExpression {
        QString Before;
        QString Marker;
        QString After;
        QString Text() const { return Before + Marker + After; }
    };

    // The expression split at the first occurrence of the marker (all marker when absent).
    static TExpression SplitAtMarker(const QString& expression, const QString& marker);

    void AddText(const QString& text);
    // A place where the column's expression stands; a column may have several.
    void AddSlot(int column);
    void SetExpression(int column, TExpression expression);

    // The literal takes the place of the column's marker, or, with wholeExpression, of the
    // whole expression (a conversion call around a null is dropped with it).
    void Fill(int column, const QString& literal, bool wholeExpression);
    // The literal enclosed in single quotes; its own quotes are already escaped. A prefix goes
    // before the opening quote: E (the body's backslashes are doubled too) or N (national
    // characters).
    void FillQuoted(int column, const QString& escaped, char16_t prefix = 0);
    // Back to the markers, ready for the next record.
    void ClearFills();

    QString Text() const;
    // The text appended to out, which keeps its capacity from statement to statement.
    void AppendTo(QString& out) const;
    bool IsEmpty() const { return FParts.empty(); }

private:
    struct TPart {
        QString Text;
        int Column = -1;  // -1: plain text
    };
    struct TFill {
        bool Filled = false;
        bool Whole = false;
        bool Quoted = false;
        char16_t Prefix = 0;
        QString Literal;
    };
    TExpression& ExpressionOf(int column);
    TFill& FillOf(int column);
    qsizetype TextSize() const;

    std::vector<TPart> FParts;
    std::vector<TExpression> FExpressions;
    std::vector<TFill> FFills;
};
