#include "platform/UNameValueList.h"

#include "platform/UBoolText.h"

namespace {
QString NameOf(const QString& line) {
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? line : line.left(eq);
}
}  // namespace

TNameValueList::TNameValueList(const QStringList& lines) : FLines(lines) {}

void TNameValueList::BuildIndex() const {
    FIndex.clear();
    FIndex.reserve(FLines.size());
    for (qsizetype i = 0; i < FLines.size(); ++i) FIndex.insert(NameOf(FLines[i]).toCaseFolded(), i);
    // insert() keeps the last duplicate; lookups must find the first line of a name.
    for (qsizetype i = FLines.size() - 1; i >= 0; --i) FIndex[NameOf(FLines[i]).toCaseFolded()] = i;
    FIndexValid = true;
}

qsizetype TNameValueList::IndexOfName(const QString& name) const {
    if (!FIndexValid) BuildIndex();
    return FIndex.value(name.toCaseFolded(), -1);
}

QString TNameValueList::Name(qsizetype index) const { return NameOf(FLines[index]); }

QString TNameValueList::ValueFromIndex(qsizetype index) const {
    const QString& line = FLines[index];
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QString() : line.mid(eq + 1);
}

QString TNameValueList::Value(const QString& name) const {
    const qsizetype index = IndexOfName(name);
    return index < 0 ? QString() : ValueFromIndex(index);
}

void TNameValueList::SetValue(const QString& name, const QString& value) {
    const qsizetype index = IndexOfName(name);
    if (value.isEmpty()) {
        if (index >= 0) Delete(index);
        return;
    }
    if (index >= 0) {
        FLines[index] = Name(index) + u'=' + value;
    } else {
        FLines << name + u'=' + value;
        Invalidate();
    }
}

bool TNameValueList::BoolValue(const QString& name) const { return BoolFromText(Value(name), false); }

void TNameValueList::Add(const QString& line) {
    FLines << line;
    Invalidate();
}

void TNameValueList::Delete(qsizetype index) {
    FLines.removeAt(index);
    Invalidate();
}

void TNameValueList::Clear() {
    FLines.clear();
    Invalidate();
}

QStringList TNameValueList::Names() const {
    QStringList names;
    names.reserve(FLines.size());
    for (const QString& line : FLines) names << NameOf(line);
    return names;
}
