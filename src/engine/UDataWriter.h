#pragma once

#include "engine/UDateFormatParser.h"
#include "platform/UObject.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

class TTableStruct;

// The record sink of a conversion: takes one record at a time as column values (text with a
// NULL flag, or bytes for binary columns) and writes it to a table or a file.
class TDataWriter : public TObject {
public:
    // The destination columns, in the order values are set.
    virtual QStringList GetFieldNames() const = 0;
    virtual void BeforeWork() {}
    virtual void AfterWork() {}
    virtual void StartRecord() {}
    // The value of a column of the record being built; isNull tells NULL from empty text.
    virtual void SetValue(int column, const QString& value, bool isNull = false) {
        (void)column, (void)value, (void)isNull;
    }
    // The bytes of a binary column (BLOB, bytea) of the record being built.
    virtual void SetBytes(int column, const QByteArray& bytes) { (void)column, (void)bytes; }
    // Writes the record built since StartRecord.
    virtual void Write() {}
    virtual bool IsBatchWriter() const { return false; }
    virtual QString GetFailedRowsText() const { return {}; }
    // How many rows GetFailedRowsText holds.
    virtual std::int64_t GetFailedRowCount() const { return 0; }
    virtual QString GetDescription() const { return {}; }
    virtual bool NeedInitBySourceTableStruct() const { return true; }
    virtual void InitBySourceTableStruct(TTableStruct& source) { (void)source; }
    virtual bool NeedReadSourceSample() const { return false; }
    virtual void ReadSourceSample(const TSampleRows& sample) { (void)sample; }
    QString GetDebugInfo() const {
        return QStringLiteral("DataWriter class ") + ClassName() + QStringLiteral("\r\n Desc: ") + GetDescription();
    }
};
