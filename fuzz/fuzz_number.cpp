// Number detection and conversion over any text: a format is always detected, and converting
// returns or refuses with a message (the statement builder then checks the result is a plain
// number before it goes into SQL unquoted).
#include "FuzzSupport.h"

#include "engine/UNumberFormatParser.h"
#include "platform/UException.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const TNumberFormatParser point(TFormatLocale::FromQLocale(QLocale(QLocale::English)));
    static const TNumberFormatParser comma(TFormatLocale::FromQLocale(QLocale(QLocale::German)));
    const QString text = fuzz::Text(data, size);
    for (const TNumberFormatParser* parser : {&point, &comma}) {
        const TNumberFormat detected = parser->DetectNumberFormat(text);
        if (detected == TNumberFormat::nfUndefined) fuzz::Fail("detection gave nfUndefined", text);
        for (const QString& kind : {TNumberFormatParser::kSQLOutput, TNumberFormatParser::kDBOutput}) {
            QString out;
            try {
                out = parser->ConvertNumber(text, detected, kind);
            } catch (const Exception&) {
                continue;  // refused with a message: the row is rejected
            }
            (void)out;
        }
    }
    return 0;
}
