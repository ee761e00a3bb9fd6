#pragma once

#include "engine/UFlatFileWriter.h"

// Writes records as delimited text lines: every value in quote characters (inner quotes
// doubled, line breaks taken out) or, with QuoteAll off, numbers of numeric source columns
// as they are.
class TTxtWriter : public TFlatFileWriter {
public:
    QString Delimiter = QStringLiteral(",");
    QString QuoteChar = QStringLiteral("\"");
    bool WriteHeader = false;
    bool TrailingDelimiter = false;
    bool QuoteAll = true;
    bool RemoveLineBreaks = true;

    void BeforeWork() override;
    void StartRecord() override { FCurrentLine.clear(); }
    void SetValue(int column, const QString& value, bool isNull = false) override;
    void Write() override;

private:
    QString Quoted(const QString& value) const;
};
