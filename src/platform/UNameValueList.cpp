#include "platform/UNameValueList.h"

#include "platform/UBoolText.h"

namespace {
QString NameOf(const QString& line) {
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? line : line.left(eq);
}
}  // namespace

TNameValueList::TNameValueList(const QStringList& lines) : FLines(lines) {}

// The index holds each case-folded name and, marked by a leading character no name holds,
// each name as written: a line of exactly the name asked for comes first, so that columns
// whose names differ only in case ("id" and "ID") each find their own line.
namespace {
const QChar kExactMark(u'\x1f');
}  // namespace

void TNameValueList::BuildIndex() const {
    FIndex.clear();
    FIndex.reserve(FLines.size() * 2);
    // Walked from the end, so that each name keeps its first line.
    for (qsizetype i = FLines.size() - 1; i >= 0; --i) {
        const QString name = NameOf(FLines[i]);
        FIndex[kExactMark + name] = i;
        FIndex[name.toCaseFolded()] = i;
    }
    FIndexValid = true;
}

qsizetype TNameValueList::IndexOfName(const QString& name) const {
    if (!FIndexValid) BuildIndex();
    if (const auto exact = FIndex.constFind(kExactMark + name); exact != FIndex.cend()) return *exact;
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
