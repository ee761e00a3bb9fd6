/*
 * Maps each shown column to an inner column through indexes parsed once at construction. Every
 * accessor looks up the source and, for -1, answers empty, NULL and non-binary without touching
 * the inner reader.
 */
#include "engine/UPartColumnDataReader.h"

TPartColumnDataReader::TPartColumnDataReader(TDataReader* inner, const QStringList& columnIndexes)
    : TFilterDataReader(inner) {
    FIndexes.reserve(size_t(columnIndexes.size()));
    for (const QString& index : columnIndexes) {
        bool ok = false;
        const int value = index.trimmed().toInt(&ok);
        // A trimmed text that reads as an integer is kept (" 3 " gives 3); anything else, such as
        // "x" or an empty entry, gives -1.
        FIndexes.push_back(ok ? value : -1);
    }
}

QString TPartColumnDataReader::GetFieldName(int column) const {
    return Source(column) < 0 ? QString() : FInner->GetFieldName(Source(column));
}

QString TPartColumnDataReader::GetValue(int column) const {
    return Source(column) < 0 ? QString() : FInner->GetValue(Source(column));
}

QString TPartColumnDataReader::FilteredValue(int column) const {
    return Source(column) < 0 ? QString() : FInner->FilteredValue(Source(column));
}

bool TPartColumnDataReader::IsNull(int column) const { return Source(column) < 0 || FInner->IsNull(Source(column)); }

QByteArray TPartColumnDataReader::GetBytes(int column) const {
    return Source(column) < 0 ? QByteArray() : FInner->GetBytes(Source(column));
}

bool TPartColumnDataReader::IsBinary(int column) const {
    return Source(column) >= 0 && FInner->IsBinary(Source(column));
}

TDataReader* TPartColumnDataReaderAdapter::GetReader(TDataReader* inner, const QStringList& columnIndexes) {
    // Replacing the owned reader destroys the one handed out by the previous call, so only the
    // latest pointer stays valid.
    FReader = std::make_unique<TPartColumnDataReader>(inner, columnIndexes);
    return FReader.get();
}
