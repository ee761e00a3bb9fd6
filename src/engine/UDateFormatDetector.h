#pragma once

#include <QRegularExpression>
#include <QString>
#include <vector>

// Names the shape of a date or time text: an ordered table of regular expressions, each with a
// format name in Oracle-like notation ("yyyy-mm-dd hh24:mi:ss"); the first row that matches
// the trimmed, upper-cased and unquoted text wins. Numbers that no row matches are taken as
// spreadsheet serial dates. The compiled table is shared by every detector.
class TDateFormatDetector {
public:
    struct TEntry {
        QRegularExpression Pattern;
        QString FormatName;
    };

    static inline const QString kCannotDetect = QStringLiteral("Cannot Detect");
    static inline const QString kExcelDateTime = QStringLiteral("Excel DateTime");
    static inline const QString kExcelDate = QStringLiteral("Excel Date");
    static inline const QString kExcelTime = QStringLiteral("Excel Time");

    TDateFormatDetector();

    // The format name of the first matching row, an Excel fall-back, or kCannotDetect.
    QString Detect(const QString& value) const;

    // The rows in the order they are tried.
    const std::vector<TEntry>& Entries() const { return FEntries; }

private:
    const std::vector<TEntry>& FEntries;
};
