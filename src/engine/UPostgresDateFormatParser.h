#pragma once

#include "engine/UDateFormatParser.h"

// PostgreSQL masks ("YYYY-MM-DD HH24:MI:SS.US", literal T in double quotes); templates are
// always bare masks without zone, and values lose their zone offset and a GMT or UTC suffix.
class TPostgresDateFormatParser : public TDateFormatParser {
public:
    TPostgresDateFormatParser();
    explicit TPostgresDateFormatParser(const TFormatLocale& locale);

    QString ToDBFormat(const QString& formatName) const override;
    // Empty when every value of the column is in PostgreSQL's own output form (ISO dates,
    // times and time stamps, with offset and era, and the infinities): the server reads those
    // back exactly, where a mask would drop the offset, the era or the infinities.
    QString DetectColumnFormat(const TSampleRows& sample, int column) override;
    static bool IsServerText(const QString& value);
    QString GetTemplate(const QString& mask, TFieldType kind) const override;

protected:
    void AfterConvert() override;
};
