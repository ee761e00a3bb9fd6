#pragma once

#include "engine/UDateFormatParser.h"

// PostgreSQL masks ("YYYY-MM-DD HH24:MI:SS.US", literal T in double quotes); templates are
// always bare masks without zone, and values lose their zone offset and a GMT or UTC suffix.
class TPostgresDateFormatParser : public TDateFormatParser {
public:
    TPostgresDateFormatParser();
    explicit TPostgresDateFormatParser(const TFormatLocale& locale);

    QString ToDBFormat(const QString& formatName) const override;
    QString GetTemplate(const QString& mask, TFieldType kind) const override;

protected:
    void AfterConvert() override;
};
