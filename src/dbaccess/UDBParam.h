#pragma once

#include "dbaccess/UFieldKind.h"

#include <QByteArray>
#include <QString>
#include <vector>

// A named statement parameter with a typed value. The kind decides how the provider binds the
// value; numbers that must stay exact travel as text (SetDecimal), binary values as bytes.
class TDBParam {
public:
    explicit TDBParam(QString name = {}) : FName(std::move(name)) {}

    const QString& Name() const noexcept { return FName; }
    TFieldType DataType() const noexcept { return FDataType; }
    bool IsNull() const noexcept { return FNull; }
    // Text form of the value (decimal digits for numbers, "True"/"False" for booleans).
    const QString& Text() const noexcept { return FText; }
    const QByteArray& Bytes() const noexcept { return FBytes; }

    void Clear();
    void SetNull(TFieldType kind);
    void SetInteger(qint32 value);
    void SetLargeInt(qint64 value);
    // An exact decimal number written with "." and an optional leading "-".
    void SetDecimal(const QString& digits);
    void SetFloat(double value);
    void SetBoolean(bool value);
    void SetString(const QString& value);
    // National character text (NVARCHAR2/NCHAR on Oracle).
    void SetWideString(const QString& value);
    void SetClob(const QString& value);
    void SetBlob(const QByteArray& value);

    bool IsBinary() const noexcept;

private:
    void Set(TFieldType kind, QString text);

    QString FName;
    TFieldType FDataType = TFieldType::ftUnknown;
    bool FNull = true;
    QString FText;
    QByteArray FBytes;
};

// The parameters of a statement, one per distinct name in order of first appearance.
// Names compare without regard to case.
class TDBParams {
public:
    int Count() const noexcept { return int(FItems.size()); }
    TDBParam& operator[](int index) { return FItems.at(size_t(index)); }
    const TDBParam& operator[](int index) const { return FItems.at(size_t(index)); }
    // -1 when there is no parameter of that name.
    int IndexOf(const QString& name) const;
    // Throws Exception "Parameter not found: " + name.
    TDBParam& ParamByName(const QString& name);
    const TDBParam& ParamByName(const QString& name) const;

    // Replaces the list by the given names, keeping the values of names that stay.
    void Reset(const QStringList& names);

    auto begin() { return FItems.begin(); }
    auto end() { return FItems.end(); }
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

private:
    std::vector<TDBParam> FItems;
};
