#pragma once

#include "engine/UDateFormatParser.h"

// Oracle masks ("YYYY-MM-DD HH24:MI:SS.FF6", "TZH:TZM", literal words in double quotes) and
// templates that read a value into a DATE, TIMESTAMP or TIMESTAMP WITH TIME ZONE column.
// Values lose the seventh fraction digit Oracle's default precision has no room for, and
// "sysdate" becomes the current local time in the column's mask.
class TOracleDateFormatParser : public TDateFormatParser {
public:
    TOracleDateFormatParser();
    explicit TOracleDateFormatParser(const TFormatLocale& locale);

    QString ToDBFormat(const QString& formatName) const override;
    QString GetTemplate(const QString& mask, TFieldType kind) const override;

protected:
    void InitFormats() override;
    void ConvertValue() override;
    void AfterConvert() override;
};
