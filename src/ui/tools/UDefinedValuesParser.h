#pragma once

#include <QString>
#include <QStringList>

// The substitution variables of the SQL window: lines "DEFINE name=value ..." give values,
// and "&&name" in the statements takes them. Names without a definition are macros whose
// values the window asks for.
class TDefinedValuesParser {
public:
    // The name=value entries of every "DEFINE" match of the text's lines, in order. Only one
    // blank on each side of "=" is taken away, so "a  =  1" defines nothing named a.
    void CollectDefines(const QString& text);
    const QStringList& Values() const { return FValues; }
    // The value defined for name (names compare without regard to case); false when none.
    bool FindValue(const QString& name, QString& value) const;

    // The text with every "&&name" whose name is defined replaced by its value. A name is
    // replaced only where it stands whole: defining a does not touch "&&ab".
    QString ApplyDefines(const QString& text) const;
    // The names of "&&name" still in the text, each once, in the order of first use.
    static QStringList MacroNames(const QString& text);
    // The text with "&&name" replaced by value wherever the name stands whole.
    static QString ReplaceMacro(const QString& text, const QString& name, const QString& value);
    // The text without its "DEFINE" lines, which are for this window and not for the server.
    static QString WithoutDefineLines(const QString& text);

    // Tokens of a DEFINE line: characters 1 to 32 separate; double quotes group text with
    // blanks and are removed.
    static QStringList Tokens(const QString& text);

private:
    QStringList FValues;
};
