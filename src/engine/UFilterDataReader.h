/*
 * Wraps another reader and passes every call straight through to it. Each forwarded call
 * dereferences FInner, so a reader must be given to the constructor or to SetInner before any
 * other call. A type deriving from this one overrides only the calls it changes and reaches the
 * wrapped reader through the protected FInner.
 */
#pragma once

#include "engine/UDataReader.h"

// Wraps another reader (not owned) and forwards everything to it.
class TFilterDataReader : public TDataReader {
public:
    explicit TFilterDataReader(TDataReader* inner = nullptr) : FInner(inner) {}
    // Replaces the wrapped reader without closing or deleting the previous one. The wrapper never
    // deletes either reader.
    void SetInner(TDataReader* inner) { FInner = inner; }
    TDataReader* Inner() const { return FInner; }

    std::int64_t GetRecordIndex() const override { return FInner->GetRecordIndex(); }
    QString GetPositionText() const override { return FInner->GetPositionText(); }
    bool NeedHeader() const override { return FInner->NeedHeader(); }
    QString GetDebugInfo() const override;
    void Open() override { FInner->Open(); }
    void Close() override { FInner->Close(); }
    void GotoIndex(std::int64_t index) override { FInner->GotoIndex(index); }
    bool HasNext() const override { return FInner->HasNext(); }
    void Next() override { FInner->Next(); }
    QString GetFieldName(int column) const override { return FInner->GetFieldName(column); }
    QString GetValue(int column) const override { return FInner->GetValue(column); }
    // Passed through unchanged: no filtering happens at this level.
    QString FilteredValue(int column) const override { return FInner->FilteredValue(column); }
    bool IsNull(int column) const override { return FInner->IsNull(column); }
    QByteArray GetBytes(int column) const override { return FInner->GetBytes(column); }
    bool IsBinary(int column) const override { return FInner->IsBinary(column); }
    std::int64_t GetRecordCount() const override { return FInner->GetRecordCount(); }
    bool ConnectionLost() const override { return FInner->ConnectionLost(); }
    int GetFieldCount() const override { return FInner->GetFieldCount(); }
    QString GetDescription() const override { return FInner->GetDescription(); }
    QString GetBadFileName() const override { return FInner->GetBadFileName(); }

protected:
    // Not owned, so the wrapped reader must outlive the wrapper.
    TDataReader* FInner;
};
