#pragma once

#include "platform/UObject.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

// The record source of a conversion: opens a table or query, walks its records forwards and
// hands out each column as text, with NULL told apart from empty text. Record indexes are
// 1-based and 64-bit.
class TDataReader : public TObject {
public:
    bool FNeedHeader = false;

    virtual std::int64_t GetRecordIndex() const { return FRecordIndex; }
    virtual QString GetPositionText() const { return PositionText(GetRecordIndex()); }
    // The position text of a record index, for records reported after the reader moved on.
    static QString PositionText(std::int64_t recordIndex) {
        return QStringLiteral(" Row ") + QString::number(recordIndex);
    }
    virtual bool NeedHeader() const { return FNeedHeader; }
    virtual QString GetDebugInfo() const;
    virtual void Open() = 0;
    virtual void Close() = 0;
    void OpenDefault() { Open(); }
    virtual void OpenFirst(int count) { (void)count; Open(); }
    virtual void GotoIndex(std::int64_t index) = 0;
    virtual bool HasNext() const = 0;
    virtual void Next() = 0;
    virtual QString GetFieldName(int column) const = 0;
    virtual QString GetValue(int column) const = 0;
    // The value as handed to the writer.
    virtual QString FilteredValue(int column) const { return GetValue(column); }
    virtual bool IsNull(int column) const = 0;
    // The raw bytes of a binary column (empty for other columns).
    virtual QByteArray GetBytes(int column) const = 0;
    // True when the column holds binary values (they travel as bytes, not hex text).
    virtual bool IsBinary(int column) const = 0;
    virtual std::int64_t GetRecordCount() const = 0;
    virtual int GetFieldCount() const = 0;
    virtual bool IsCountUnknown() const { return false; }
    // The source's connection broke: nothing more can be read.
    virtual bool ConnectionLost() const { return false; }
    virtual QString GetDescription() const = 0;
    // Where the rows this reader's writer rejects are written by default.
    virtual QString GetBadFileName() const = 0;

protected:
    std::int64_t FRecordIndex = 0;
};
