#pragma once

#include <QByteArray>
#include <QString>

// How a text file is stored. "Ansi" is one configurable single-byte code page.
enum class TTextEncoding { Ansi, Utf8, Utf8Bom, Utf16LE, Utf16BE };

// Converts between text and the bytes of a file in one of the encodings above. The byte
// order mark is part of the encoding: Utf8Bom, Utf16LE and Utf16BE write one, Utf8 and Ansi
// do not.
class TTextEncoder {
public:
    static QByteArray Encode(const QString& text, TTextEncoding encoding);

    // The byte order mark the encoding writes at the start of a file (empty for Utf8/Ansi).
    static QByteArray Bom(TTextEncoding encoding);

    // Reads a whole file's bytes: a byte order mark selects UTF-8 or UTF-16; without one,
    // valid UTF-8 is read as UTF-8 and anything else as the ANSI code page. The encoding
    // found is stored in *detected when given, so a rewrite can keep it.
    static QString Decode(const QByteArray& bytes, TTextEncoding* detected = nullptr);

    // Decodes bytes known to be in the encoding (a byte order mark, when present, is skipped).
    static QString DecodeAs(const QByteArray& bytes, TTextEncoding encoding);
};

// The single-byte code page used for "ANSI" files. Windows-1252 unless start-up chose
// another (any single-byte code page Qt knows by name, e.g. "ISO-8859-15").
class TAnsiCodePage {
public:
    static QString Name();
    // Throws Exception when the name is no code page this program can convert.
    static void SetName(const QString& name);

    static QByteArray FromUnicode(const QString& text);
    // True when every character of the text has a byte in the code page.
    static bool CanEncode(QStringView text);
    static QString ToUnicode(const QByteArray& bytes);
};
