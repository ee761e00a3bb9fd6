/*
 * Converts text to and from file bytes in five encodings, with one process-wide ANSI code page
 * behind the Ansi encoding. Windows-1252 is converted by hand through a 32-entry table for
 * 0x80..0x9F, and any other code page goes through Qt's named encoders. Decode picks the encoding
 * from a byte order mark, else by trying UTF-8, and hands it to DecodeAs, which strips the mark
 * and converts. The code page name lives in one mutex-guarded state that SetName checks before
 * storing, and each ANSI conversion reads it afresh.
 */
#include "platform/UTextEncoding.h"

#include "platform/UException.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <array>
#include <mutex>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F. Unassigned bytes keep their C1
// code points, as Windows itself converts them.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The name is trimmed and lowercased before comparing, so " CP1252 " or "1252" selects the
// built-in table without asking Qt.
bool IsCp1252(const QString& name) {
    const QString n = name.trimmed().toLower();
    return n == u"windows-1252" || n == u"cp1252" || n == u"1252";
}

struct CodePageState {
    std::mutex Lock;
    QString Name = QStringLiteral("windows-1252");
};

// A function-local static, which C++ initializes only once, even across threads.
CodePageState& State() {
    static CodePageState state;
    return state;
}

QByteArray Cp1252FromUnicode(const QString& text) {
    QByteArray out;
    // Each UTF-16 unit appends exactly one byte, so the reserved size is the final size.
    out.reserve(text.size());
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(char(u));
            continue;
        }
        // Anything outside the identity ranges is looked up in the table: found at index i it
        // becomes byte 0x80 + i, else '?'. C1 code points 0x80..0x9F take this path too, so they
        // get a byte only when the table holds them.
        char mapped = '?';
        for (size_t i = 0; i < kCp1252High.size(); ++i)
            if (kCp1252High[i] == u) mapped = char(0x80 + i);
        out.append(mapped);
    }
    return out;
}

QString Cp1252ToUnicode(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Byte 0x85 reads table entry 5; every other byte becomes the code point of the same
        // value, as é (0xE9) does.
        out.append(b >= 0x80 && b <= 0x9F ? QChar(kCp1252High[b - 0x80]) : QChar(b));
    }
    return out;
}

bool IsValidUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);  // the decoder is lazy: convert to see errors
    // A malformed sequence sets hasError: "caf\xE9" ends in a lone lead byte and fails here, so
    // Decode reads it as Ansi.
    return !decoder.hasError() && !text.isNull();
}

}  // namespace

QString TAnsiCodePage::Name() {
    // Returns a copy taken under the lock, so a caller converts with one name even if SetName runs
    // meanwhile.
    std::lock_guard guard(State().Lock);
    return State().Name;
}

void TAnsiCodePage::SetName(const QString& name) {
    // Any name other than a Windows-1252 alias must be one Qt can build an encoder for, so an
    // unknown name throws and leaves the stored one unchanged.
    if (!IsCp1252(name)) {
        QStringEncoder probe(name.toLatin1().constData());
        if (!probe.isValid()) throw Exception(QStringLiteral("Unknown ANSI code page: ") + name);
    }
    std::lock_guard guard(State().Lock);
    State().Name = name.trimmed();
}

QByteArray TAnsiCodePage::FromUnicode(const QString& text) {
    const QString name = Name();
    if (IsCp1252(name)) return Cp1252FromUnicode(text);
    QStringEncoder encoder(name.toLatin1().constData());
    return encoder.encode(text);
}

bool TAnsiCodePage::CanEncode(QStringView text) {
    // ASCII is in every code page this program uses: the common text needs no lookup.
    bool ascii = true;
    for (const QChar c : text)
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) return true;
    const QString name = Name();
    // This mirrors Cp1252FromUnicode: a character passes when it is in the identity ranges or in
    // the table, without encoding anything.
    if (IsCp1252(name)) {
        for (const QChar ch : text) {
            const char16_t u = ch.unicode();
            if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) continue;
            if (std::find(kCp1252High.begin(), kCp1252High.end(), u) == kCp1252High.end()) return false;
        }
        return true;
    }
    // Other code pages are tested by a round trip: a character the encoder replaces does not
    // decode back to itself.
    const QString whole = text.toString();
    return ToUnicode(FromUnicode(whole)) == whole;
}

QString TAnsiCodePage::ToUnicode(const QByteArray& bytes) {
    const QString name = Name();
    if (IsCp1252(name)) return Cp1252ToUnicode(bytes);
    QStringDecoder decoder(name.toLatin1().constData());
    return decoder.decode(bytes);
}

QByteArray TTextEncoder::Bom(TTextEncoding encoding) {
    switch (encoding) {
        case TTextEncoding::Utf8Bom: return QByteArray("\xEF\xBB\xBF", 3);
        case TTextEncoding::Utf16LE: return QByteArray("\xFF\xFE", 2);
        case TTextEncoding::Utf16BE: return QByteArray("\xFE\xFF", 2);
        case TTextEncoding::Utf8:
        case TTextEncoding::Ansi: break;
    }
    return {};
}

QByteArray TTextEncoder::Encode(const QString& text, TTextEncoding encoding) {
    switch (encoding) {
        case TTextEncoding::Ansi: return TAnsiCodePage::FromUnicode(text);
        case TTextEncoding::Utf8: return text.toUtf8();
        case TTextEncoding::Utf8Bom: return Bom(encoding) + text.toUtf8();
        case TTextEncoding::Utf16LE: {
            QStringEncoder enc(QStringEncoder::Utf16LE);
            return Bom(encoding) + QByteArray(enc.encode(text));
        }
        case TTextEncoding::Utf16BE: {
            QStringEncoder enc(QStringEncoder::Utf16BE);
            return Bom(encoding) + QByteArray(enc.encode(text));
        }
    }
    return {};
}

QString TTextEncoder::DecodeAs(const QByteArray& bytes, TTextEncoding encoding) {
    const QByteArray bom = Bom(encoding);
    // The mark is removed only when the encoding has one and the bytes begin with it; Ansi and
    // Utf8 bytes pass whole.
    const QByteArray body = (!bom.isEmpty() && bytes.startsWith(bom)) ? bytes.mid(bom.size()) : bytes;
    switch (encoding) {
        case TTextEncoding::Ansi: return TAnsiCodePage::ToUnicode(body);
        case TTextEncoding::Utf8:
        case TTextEncoding::Utf8Bom: return QString::fromUtf8(body);
        case TTextEncoding::Utf16LE: {
            QStringDecoder dec(QStringDecoder::Utf16LE);
            return dec.decode(body);
        }
        case TTextEncoding::Utf16BE: {
            QStringDecoder dec(QStringDecoder::Utf16BE);
            return dec.decode(body);
        }
    }
    return {};
}

QString TTextEncoder::Decode(const QByteArray& bytes, TTextEncoding* detected) {
    TTextEncoding encoding = TTextEncoding::Utf8;
    // The UTF-8 mark is tried first, then the little-endian one, then the big-endian one. Without
    // a mark, bytes that decode without error, plain ASCII included, stay Utf8.
    if (bytes.startsWith(Bom(TTextEncoding::Utf8Bom)))
        encoding = TTextEncoding::Utf8Bom;
    else if (bytes.startsWith(Bom(TTextEncoding::Utf16LE)))
        encoding = TTextEncoding::Utf16LE;
    else if (bytes.startsWith(Bom(TTextEncoding::Utf16BE)))
        encoding = TTextEncoding::Utf16BE;
    else if (!IsValidUtf8(bytes))
        encoding = TTextEncoding::Ansi;
    if (detected) *detected = encoding;
    return DecodeAs(bytes, encoding);
}
