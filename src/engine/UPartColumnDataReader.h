#pragma once

#include "engine/UFilterDataReader.h"

#include <QStringList>
#include <memory>
#include <vector>

// Shows a chosen subset and order of the inner reader's columns: entry i of the index list is
// the inner column shown as column i, or -1 for a column without source, which reads as empty
// (and NULL).
class TPartColumnDataReader : public TFilterDataReader {
public:
    TPartColumnDataReader(TDataReader* inner, const QStringList& columnIndexes);

    QString GetFieldName(int column) const override;
    QString GetValue(int column) const override;
    QString FilteredValue(int column) const override;
    bool IsNull(int column) const override;
    QByteArray GetBytes(int column) const override;
    bool IsBinary(int column) const override;
    int GetFieldCount() const override { return int(FIndexes.size()); }

private:
    int Source(int column) const { return FIndexes[size_t(column)]; }
    std::vector<int> FIndexes;
};

// Owns the one column-subset reader it handed out last.
class TPartColumnDataReaderAdapter {
public:
    TDataReader* GetReader(TDataReader* inner, const QStringList& columnIndexes);

private:
    std::unique_ptr<TPartColumnDataReader> FReader;
};
