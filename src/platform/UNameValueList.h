#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// An ordered list of "name=value" lines, as settings, parameters and table metadata use:
// - lookups by name ignore case; names keep the case they were written in;
// - the name is the text before the first "=", the value everything after it;
// - setting a name's value to the empty text removes its line;
// - boolean values are read with BoolFromText (-1, 1 and "true" in any case are true).
// Lines without "=" may be added with Add and count as names with empty values.
class TNameValueList {
public:
    TNameValueList() = default;
    explicit TNameValueList(const QStringList& lines);

    qsizetype Count() const { return FLines.size(); }
    bool IsEmpty() const { return FLines.isEmpty(); }
    const QStringList& Lines() const { return FLines; }
    const QString& Line(qsizetype index) const { return FLines[index]; }

    // Index of the first line with that name, or -1.
    qsizetype IndexOfName(const QString& name) const;
    bool Contains(const QString& name) const { return IndexOfName(name) >= 0; }
    QString Name(qsizetype index) const;
    QString ValueFromIndex(qsizetype index) const;

    // The value of the first line with that name; empty when there is none.
    QString Value(const QString& name) const;
    // Replaces the value of the first line with that name, or appends a line; an empty
    // value removes the line instead.
    void SetValue(const QString& name, const QString& value);
    bool BoolValue(const QString& name) const;

    void Add(const QString& line);
    void Delete(qsizetype index);
    void Clear();
    // Names of all lines, in order.
    QStringList Names() const;

    bool operator==(const TNameValueList& other) const { return FLines == other.FLines; }

private:
    void Invalidate() { FIndexValid = false; }
    void BuildIndex() const;

    QStringList FLines;
    // First line of each case-folded name; rebuilt on the first lookup after a change.
    mutable QHash<QString, qsizetype> FIndex;
    mutable bool FIndexValid = false;
};
