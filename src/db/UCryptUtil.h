#pragma once

#include <QString>

// The cipher of stored passwords (session files, recent logons): DES in ECB mode with a key
// derived from a five-digit pass phrase, written as lower-case hex.
// Texts whose characters all lie in U+0000..U+00FF are stored one byte per character, so
// values written by earlier builds stay readable; any other text is stored as UTF-8 behind a
// marker that no such text can start with, so no character is lost.
class TCryptUtil {
public:
    // The pass phrase: config.ini [Security] CryptPassPhrase, overridden by the environment
    // variable TARNLIGHT_CRYPT_PASSPHRASE; "40917" when neither is set. Values stored with
    // one pass phrase cannot be read with another.
    static QString PassPhrase();
    static void SetPassPhrase(const QString& passPhrase);
    static QString DefaultPassPhrase() { return QStringLiteral("40917"); }

    // Throws "Error: the last char is NULL char." for a text ending in U+0000.
    static QString EncryptPassword(const QString& text);
    // Throws "Error: not a Hex String" for a text that is not hex.
    static QString DecryptPassword(const QString& hex);
};
