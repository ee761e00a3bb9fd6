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

    // The value ends in a zone offset with seconds ("-03:30:52", before a " BC"), which
    // PostgreSQL prints for local mean time and Oracle's TZH:TZM cannot read.
    static bool HasOffsetSeconds(QStringView value);
    // Such a value with an offset of whole minutes. keepInstant: the seconds move into the
    // time, so the value names the same instant (for a column that keeps the zone); otherwise
    // they are dropped, so the wall-clock time stays (for a column that drops the zone). Other
    // values come back unchanged.
    static QString WholeMinuteOffset(const QString& value, bool keepInstant);

protected:
    void InitFormats() override;
    void ConvertValue() override;
    void AfterConvert() override;
};
