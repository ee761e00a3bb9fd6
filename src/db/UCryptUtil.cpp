/*
 * Encrypts and decrypts short texts with single DES in ECB mode, the key being derived from the
 * current pass phrase on every call. EncryptPassword packs the text one byte per character or as
 * marked UTF-8, pads it with zero bytes to a multiple of 8, encrypts each block and writes hex.
 * DecryptPassword reads the hex back, decrypts, strips trailing zero bytes and undoes the packing.
 * The configured pass phrase is shared state guarded by its own mutex.
 */
#include "db/UCryptUtil.h"

#include "platform/UException.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <cstring>
#include <mutex>

// Single DES is only offered by OpenSSL's low-level interface, which it marks deprecated.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/des.h>

namespace {
// Marks a text stored as UTF-8 (it has characters beyond U+00FF).
const QByteArray kUtf8Marker("\0U8", 3);

struct PhraseState {
    std::mutex Lock;
    QString Configured;
};

PhraseState& Phrase() {
    static PhraseState state;
    return state;
}

// The key is the first eight characters of the upper-case hex MD5 digest, taken as bytes; an MD5
// digest always gives 32 hex characters, so the zero fill does not apply. Key parity is not
// checked.
DES_key_schedule KeySchedule() {
    const QString phrase = TCryptUtil::PassPhrase();
    // The digest covers the first phrase.size() bytes of the UTF-16LE form: half the text.
    QByteArray utf16(reinterpret_cast<const char*>(phrase.utf16()), phrase.size() * 2);
    const QByteArray hex = QCryptographicHash::hash(utf16.left(phrase.size()), QCryptographicHash::Md5).toHex().toUpper();
    DES_cblock key;
    for (int i = 0; i < 8; ++i) key[i] = static_cast<unsigned char>(i < hex.size() ? hex[i] : 0);
    DES_key_schedule schedule;
    DES_set_key_unchecked(&key, &schedule);
    return schedule;
}

QByteArray Transform(const QByteArray& input, int direction) {
    const DES_key_schedule schedule = KeySchedule();
    QByteArray out(input.size(), '\0');
    // Only whole 8-byte blocks are processed; bytes past the last whole block stay zero in the
    // output.
    for (qsizetype i = 0; i + 8 <= input.size(); i += 8) {
        DES_cblock in, result;
        std::memcpy(in, input.constData() + i, 8);
        DES_ecb_encrypt(&in, &result, const_cast<DES_key_schedule*>(&schedule), direction);
        std::memcpy(out.data() + i, result, 8);
    }
    return out;
}

int HexDigit(QChar c) {
    if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
    return -1;
}
}  // namespace

QString TCryptUtil::PassPhrase() {
    const QString fromEnv = qEnvironmentVariable("TARNLIGHT_CRYPT_PASSPHRASE");
    if (!fromEnv.isEmpty()) return fromEnv;
    std::lock_guard guard(Phrase().Lock);
    return Phrase().Configured.isEmpty() ? DefaultPassPhrase() : Phrase().Configured;
}

void TCryptUtil::SetPassPhrase(const QString& passPhrase) {
    std::lock_guard guard(Phrase().Lock);
    Phrase().Configured = passPhrase;
}

QString TCryptUtil::EncryptPassword(const QString& text) {
    if (text.isEmpty()) return {};
    // Decryption strips every trailing zero byte, so a final U+0000 could not come back.
    if (text.back() == QChar(u'\0')) throw Exception(QStringLiteral("Error: the last char is NULL char."));
    QByteArray plain;
    bool wide = false;
    for (QChar c : text) wide = wide || c.unicode() > 0xFF;
    if (wide) {
        plain = kUtf8Marker + text.toUtf8();
    } else {
        plain.reserve(text.size());
        for (QChar c : text) plain.append(char(c.unicode() & 0xFF));
    }
    while (plain.size() % 8 != 0) plain.append('\0');
    return QString::fromLatin1(Transform(plain, DES_ENCRYPT).toHex());
}

QString TCryptUtil::DecryptPassword(const QString& hex) {
    QByteArray cipher;
    cipher.reserve(hex.size() / 2);
    // Reads pairs of digits; a last odd digit is ignored, and an incomplete final block is cut off
    // below.
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]), low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) throw Exception(QStringLiteral("Error: not a Hex String"));
        cipher.append(char(high * 16 + low));
    }
    cipher.truncate(cipher.size() - cipher.size() % 8);
    QByteArray plain = Transform(cipher, DES_DECRYPT);
    while (plain.endsWith('\0')) plain.chop(1);
    if (plain.startsWith(kUtf8Marker)) return QString::fromUtf8(plain.mid(kUtf8Marker.size()));
    return QString::fromLatin1(plain);
}
