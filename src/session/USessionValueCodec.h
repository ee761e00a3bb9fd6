#pragma once

#include <QString>
#include <QStringList>

class TIniFile;

// The value forms of session files, shared by every option object:
// - text, written so that it reads back unchanged;
// - bar lists ("a|b|c") and entries of parts joined by ";" inside them;
// - delimited lists (comma text: items with a blank, comma, double quote or control
//   character in double quotes, inner quotes doubled);
// - boolean texts (-1 / "0"), read leniently;
// - query texts, whose line breaks are written as tokens since a value is one line.
class TSessionValueCodec {
public:
    // Writes a text value. A value that the reader would change (blanks at either end, or
    // one pair of quotes around the whole of it) is enclosed in double quotes, which the
    // reader removes again.
    static void WriteText(TIniFile& ini, const QString& section, const QString& key, const QString& value);

    // Items joined by "|". Throws Exception when an item holds "|", naming it by what.
    static QString JoinBarList(const QStringList& items, const QString& what);
    // The trimmed value split at every "|"; an empty value is an empty list.
    static QStringList SplitBarList(const QString& value);

    // Parts of one bar-list entry joined by ";". Throws Exception when a part holds ";" or
    // "|", naming the part by what[i] (or the entry's first part when what is shorter).
    static QString JoinEntry(const QStringList& parts, const QStringList& what);

    // Throws Exception, naming key, when an item holds a control character other than a tab:
    // no such character can travel in a one-line value. A list of one empty item is written
    // as "" so that it reads back as one item.
    static QString ToCommaText(const QStringList& items, const QString& key = {});
    // Throws Exception, naming key, for a control character other than a tab (a NUL, a line
    // break), quoted or not.
    static QStringList FromCommaText(const QString& text, const QString& key = {});

    static QString BoolText(bool value);  // "-1" or "0"
    // False for "0" and "False" (any case), true for "True" and any other integer; *ok is
    // false (and the result false) for anything else.
    static bool ReadBoolText(const QString& text, bool* ok = nullptr);

    // CRLF as "{<br>}"; a lone LF as "{<lf>}" and a lone CR as "{<cr>}"; a "{" that begins
    // one of these tokens (or "{<{>}" itself) as "{<{>}", so every query reads back exactly.
    static QString EncodeQuery(const QString& sql);
    static QString DecodeQuery(const QString& value);
};
