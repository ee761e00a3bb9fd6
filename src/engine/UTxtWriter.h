#pragma once

#include "engine/UFlatFileWriter.h"

// Writes records as delimited text lines: every value in quote characters (inner quotes
// doubled, line breaks taken out unless RemoveLineBreaks is off) or, with QuoteAll off, numbers
// of numeric source columns as they are. With NullAsBareEmpty a NULL is an empty field without
// quotes, so that it differs from the empty text "" as CSV readers (PostgreSQL's COPY) tell them
// apart.
class TTxtWriter : public TFlatFileWriter {
public:
    QString Delimiter = QStringLiteral(",");
    QString QuoteChar = QStringLiteral("\"");
    bool WriteHeader = false;
    bool TrailingDelimiter = false;
    bool QuoteAll = true;
    bool RemoveLineBreaks = true;
    bool NullAsBareEmpty = false;

    void BeforeWork() override;
    void StartRecord() override { FCurrentLine.clear(); }
    void SetValue(int column, const QString& value, bool isNull = false) override;
    void Write() override;

private:
    QString Quoted(const QString& value) const;
};
