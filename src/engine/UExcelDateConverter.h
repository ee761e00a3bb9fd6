#pragma once

#include <QString>

// Turns a spreadsheet serial date (days since 30 December 1899, the fraction being the time of
// day) into a date or time text: "hh:mm:ss" below one day, "yyyy-mm-dd hh:mm:ss" when the text
// has a fraction, "yyyy-mm-dd" otherwise.
class TExcelDateConverter {
public:
    // The locale's decimal separator is accepted beside the point. An unreadable text counts
    // as day 0; a day count outside the years 1 to 9999 throws.
    explicit TExcelDateConverter(QString decimalSeparator) : FDecimalSeparator(std::move(decimalSeparator)) {}

    QString Convert(const QString& value) const;

private:
    double ReadNumber(const QString& value) const;

    QString FDecimalSeparator;
};
