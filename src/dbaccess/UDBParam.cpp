/*
 * Holds statement parameters as a kind, a null flag, text and bytes, filled by typed setters that
 * all reduce to Set; TDBParams keeps them as a list looked up by case-insensitive name and rebuilt
 * by Reset when the query's SQL text changes.
 */
#include "dbaccess/UDBParam.h"

#include "dbaccess/UFieldKindGroups.h"
#include "platform/UException.h"

#include <QLocale>
#include <QStringList>
#include <cmath>
#include <limits>

void TDBParam::Clear() {
    FDataType = TFieldType::ftUnknown;
    FNull = true;
    FText.clear();
    FBytes.clear();
}

void TDBParam::Set(TFieldType kind, QString text) {
    FDataType = kind;
    FNull = false;
    FText = std::move(text);
    // Clearing the bytes keeps a blob's data from lingering after the parameter gets a text value.
    FBytes.clear();
}

void TDBParam::SetNull(TFieldType kind) {
    Clear();
    // The kind survives so the provider can still bind a typed null.
    FDataType = kind;
}

void TDBParam::SetInteger(qint32 value) { Set(TFieldType::ftInteger, QString::number(value)); }
void TDBParam::SetLargeInt(qint64 value) { Set(TFieldType::ftLargeint, QString::number(value)); }
void TDBParam::SetDecimal(const QString& digits) { Set(TFieldType::ftFMTBcd, digits.trimmed()); }

void TDBParam::SetFloat(double value) {
    // Shortest text that reads back as the same double; servers parse "inf"/"nan" spelt their way.
    QString text;
    if (std::isnan(value))
        text = QStringLiteral("NaN");
    else if (std::isinf(value))
        text = value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    else
        text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    Set(TFieldType::ftFloat, text);
}

void TDBParam::SetBoolean(bool value) {
    Set(TFieldType::ftBoolean, value ? QStringLiteral("True") : QStringLiteral("False"));
}

void TDBParam::SetString(const QString& value) { Set(TFieldType::ftString, value); }
void TDBParam::SetWideString(const QString& value) { Set(TFieldType::ftWideString, value); }
void TDBParam::SetClob(const QString& value) { Set(TFieldType::ftOraClob, value); }

void TDBParam::SetBlob(const QByteArray& value) {
    // Binary values leave the text empty; IsBinary() tells readers to use Bytes() instead.
    Set(TFieldType::ftBlob, QString());
    FBytes = value;
}

bool TDBParam::IsBinary() const noexcept { return IsBinaryKind(FDataType); }

int TDBParams::IndexOf(const QString& name) const {
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].Name().compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

TDBParam& TDBParams::ParamByName(const QString& name) {
    const int index = IndexOf(name);
    if (index < 0) throw Exception(QStringLiteral("Parameter not found: ") + name);
    return FItems[size_t(index)];
}

const TDBParam& TDBParams::ParamByName(const QString& name) const {
    // The const overload reuses the lookup and throws the same exception; nothing is modified.
    return const_cast<TDBParams*>(this)->ParamByName(name);
}

void TDBParams::Reset(const QStringList& names) {
    std::vector<TDBParam> items;
    items.reserve(size_t(names.size()));
    for (const QString& name : names) {
        const int old = IndexOf(name);
        // Example: items ID, b and names "id", "c" give ID with its value (keeping the old
        // spelling) and a new null c; b is dropped.
        items.push_back(old >= 0 ? FItems[size_t(old)] : TDBParam(name));
    }
    FItems = std::move(items);
}
