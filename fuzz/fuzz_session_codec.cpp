// The value forms of session files: a list (the input's lines as items) and a query (the whole
// input) each read back exactly what was written; any text read as a list ends.
#include "FuzzSupport.h"

#include "platform/UException.h"
#include "session/USessionValueCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = fuzz::Text(data, size);

    // Whatever the text, reading it as a list returns or refuses.
    try {
        TSessionValueCodec::FromCommaText(text, QStringLiteral("SelectedItems"));
    } catch (const Exception&) {
    }

    const QStringList items = text.isEmpty() ? QStringList() : text.split(u'\n');
    QString written;
    bool refused = false;
    try {
        written = TSessionValueCodec::ToCommaText(items, QStringLiteral("SelectedItems"));
    } catch (const Exception&) {
        refused = true;  // an item with a control character cannot be stored
    }
    if (!refused) {
        QStringList read;
        try {
            read = TSessionValueCodec::FromCommaText(written, QStringLiteral("SelectedItems"));
        } catch (const Exception& e) {
            fuzz::Fail("a written list is refused on reading", written + QStringLiteral(" : ") + e.Message());
        }
        if (read != items) fuzz::Fail("a list read back changed", written);
    }

    const QString encoded = TSessionValueCodec::EncodeQuery(text);
    if (encoded.contains(u'\r') || encoded.contains(u'\n')) fuzz::Fail("an encoded query holds a line break", encoded);
    if (TSessionValueCodec::DecodeQuery(encoded) != text) fuzz::Fail("a query read back changed", encoded);
    return 0;
}
