#pragma once

#include <QByteArray>
#include <QString>

// The pieces that make an Oracle load script one SQL*Plus and SQLcl run unchanged: the settings
// before the first statement, text values that never span or overlong a line, large values
// built from pieces Oracle accepts, and the end of the script.
//
// SQL*Plus reads a script line by line: a line may run one of its own commands, a blank line or
// a lone "." ends a statement unrun, a lone "/" runs the buffer, "&" asks for a substitution
// value and a line over 2499 characters is refused. Values therefore never start a line: line
// breaks inside them are written as CHR(13) and CHR(10), and every line break the script has is
// one it chose, after "||" or "," outside any literal. SQL*Plus's line limit counts bytes of the
// client character set, so lengths here are UTF-8 bytes (never fewer than a single-byte code
// page needs).
class TSqlPlusScript {
public:
    // Literal pieces take at most this many bytes of the line (a doubled quote counts twice),
    // so that no line grows past the limit and no piece exceeds 4000 bytes.
    static constexpr qsizetype kPieceBytes = 1000;
    static constexpr qsizetype kMaxLineBytes = 2499;
    // Oracle's largest string literal and VARCHAR2 expression in SQL, in bytes.
    static constexpr qsizetype kMaxLiteralBytes = 4000;
    // A BLOB value longer than this is built in PL/SQL: its hexadecimal text would exceed the
    // largest literal.
    static constexpr qsizetype kMaxInlineBlobBytes = 2000;
    static constexpr int kCommitRows = 1000;

    // With afterMark the file starts with a byte order mark, which SQL*Plus reads as part of the
    // first line: that line is then one it may ignore without harm, never a setting.
    static QString Prologue(bool afterMark = false);
    static QString Epilogue();
    static QString Commit();

    // True when the text cannot stand as one plain literal on a line.
    static bool NeedsPieces(QStringView text);
    // The bytes the text takes in a literal on a line: UTF-8, a single quote counted twice.
    static qsizetype LiteralBytes(QStringView text);
    // The value as a string expression: quoted pieces of at most kPieceBytes joined by "||",
    // line breaks as CHR(13) and CHR(10), each piece in TO_CLOB when the whole value is longer
    // than a literal may be. Single quotes are doubled here. A national value (NCHAR, NVARCHAR2,
    // NCLOB) is written in N'' pieces, NCHR and TO_NCLOB, so that its characters do not pass
    // through the database character set.
    static QString LiteralExpression(QStringView text, bool national = false);

    // A statement whose BLOB values are too long for a literal, as a PL/SQL block: each value
    // is assembled in a temporary BLOB from HEXTORAW pieces and the statement names the
    // variable (BlobVariable) in its place.
    static QString BlobVariable(int index);
    static QString BlobBlockHead(int count);
    static void AppendBlobPieces(QString& block, int index, const QByteArray& bytes);
    static QString BlobBlockTail(const QString& statement, int count);

    // Breaks lines longer than the limit after a "," or "||" outside literals and quoted names.
    static void WrapLongLines(QString& text);
};
