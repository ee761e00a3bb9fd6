// Date detection and re-formatting over any value and mask (the input's first line is the
// mask, the rest the value), for both dialects.
#include "FuzzSupport.h"

#include "engine/UOracleDateFormatParser.h"
#include "engine/UPostgresDateFormatParser.h"
#include "platform/UException.h"

// Splits the input at its first newline. For "DD/MM\n12/03", the mask is "DD/MM" and the value is
// "12/03". With no newline, the mask is empty and the whole text is the value.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The parsers are static, built once per process. ResetCaches after each parser's pass keeps
    // state cached from one input out of the next.
    static TPostgresDateFormatParser postgres;
    static TOracleDateFormatParser oracle;
    const QString text = fuzz::Text(data, size);
    const qsizetype newline = text.indexOf(u'\n');
    const QString mask = newline < 0 ? QString() : text.left(newline);
    const QString value = newline < 0 ? text : text.mid(newline + 1);
    for (TDateFormatParser* parser : {static_cast<TDateFormatParser*>(&postgres), static_cast<TDateFormatParser*>(&oracle)}) {
        try {
            const QString detected = parser->DetectFormat(value);
            parser->ToDBFormat(detected);
            parser->DetectDBFormat(value);
        } catch (const Exception&) {
        }
        // The value is formatted with the input's mask and with two fixed masks. An Exception is
        // an accepted refusal; any other exception or a crash is reported.
        for (const QString& m : {mask, QStringLiteral("Auto Detect"), QStringLiteral("YYYY-MM-DD HH24:MI:SS")}) {
            try {
                parser->FormatDateValue(value, m);
                parser->GetTemplate(m, TFieldType::ftDateTime);
            } catch (const Exception&) {
            }
        }
        parser->ResetCaches();
    }
    return 0;
}
