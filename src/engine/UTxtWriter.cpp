/*
 * Turns records into delimited text lines for a flat file. BeforeWork opens the file and, with
 * WriteHeader on, writes one line of quoted column names. StartRecord clears the line, SetValue
 * appends each value and its delimiter, and Write ends the line with CR LF and hands it on.
 */
#include "engine/UTxtWriter.h"

#include "db/UDBUtil.h"

void TTxtWriter::BeforeWork() {
    OpenFlatFile();
    if (!WriteHeader) return;
    const QStringList names = GetFieldNames();
    QString line;
    for (qsizetype i = 0; i < names.size(); ++i) {
        line += QuoteChar + names[i] + QuoteChar;
        if (i < names.size() - 1 || TrailingDelimiter) line += Delimiter;
    }
    WriteText(line + QStringLiteral("\r\n"));
}

QString TTxtWriter::Quoted(const QString& value) const {
    QString v = value;
    // Inner quotes are doubled only when the quote character is the double quote, so a"b becomes
    // "a""b".
    if (QuoteChar == u"\"") v.replace(u'"', QLatin1String("\"\""));
    if (RemoveLineBreaks) {
        // The pair \r\n turns into one space, because \r becomes a space and \n is dropped.
        v.replace(u'\r', u' ');
        v.remove(u'\n');
    }
    return QuoteChar + v + QuoteChar;
}

void TTxtWriter::SetValue(int column, const QString& value, bool isNull) {
    if (isNull && NullAsBareEmpty)
        ;  // nothing between the delimiters
    else if (!QuoteAll && IsNumericType(SourceFieldType(column)))
        FCurrentLine += value;
    else
        FCurrentLine += Quoted(value);
    if (column < GetFieldNames().size() - 1 || TrailingDelimiter) FCurrentLine += Delimiter;
}

void TTxtWriter::Write() {
    FCurrentLine += QLatin1String("\r\n");
    WriteRecordText(FCurrentLine);
}
