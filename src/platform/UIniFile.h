#pragma once

#include "platform/UTextEncoding.h"

#include <QString>
#include <QStringList>
#include <vector>

// An INI profile file read and written the way Windows profile files behave:
// - sections and keys are matched without regard to case (the first match wins);
// - a read value is trimmed and one pair of quotes (" or ') around the whole value is removed;
//   nothing is escaped or unescaped;
// - a write changes the key's line in place and keeps every other line, section and comment;
//   a new key goes after the last entry of its section, a new section at the end;
// - a missing file is created by the first write.
// Writes go to disk at once (replacing the file in one step), unless the file was opened
// with Buffered, in which case UpdateFile writes them. The file's encoding and line breaks
// are kept; new files are UTF-8 with the platform's line breaks.
class TIniFile {
public:
    enum TWriteMode { WriteThrough, Buffered };

    explicit TIniFile(QString fileName, TWriteMode mode = WriteThrough);

    const QString& FileName() const { return FFileName; }

    QString ReadString(const QString& section, const QString& ident, const QString& defaultValue = {}) const;
    // A value that is not an integer (decimal, or hexadecimal with "0x" or "$") gives the default.
    int ReadInteger(const QString& section, const QString& ident, int defaultValue) const;
    // Read with BoolFromText: -1, 1 and "true" in any case are true, 0 and "false" false,
    // anything else (absent or empty included) gives the default.
    bool ReadBool(const QString& section, const QString& ident, bool defaultValue) const;

    // Throws Exception when the value holds a line break (the format cannot carry one) or
    // when the file cannot be written.
    void WriteString(const QString& section, const QString& ident, const QString& value);
    void WriteInteger(const QString& section, const QString& ident, int value);
    void WriteBool(const QString& section, const QString& ident, bool value);  // "1" / "0"

    QStringList ReadSections() const;
    QStringList ReadSection(const QString& section) const;        // key names in file order
    QStringList ReadSectionValues(const QString& section) const;  // "key=value" in file order
    // Keys the section holds more than once (reads take the first), each named once as its
    // second occurrence spells it.
    QStringList DuplicateKeys(const QString& section) const;
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& ident) const;

    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& ident);

    // New files (and rewrites) get owner-only permissions: for files holding secrets.
    void SetOwnerOnly(bool ownerOnly) { FOwnerOnly = ownerOnly; }

    // Writes pending changes of a Buffered file; does nothing when nothing changed.
    void UpdateFile();

    // The whole file as it would be written now.
    QString Text() const;

private:
    struct Line {
        QString Text;
        enum Kind { Other, Section, Entry } Type = Other;
        QString Name;  // section name or key name, trimmed
    };

    int FindSection(const QString& section) const;
    int FindKey(int sectionLine, const QString& ident) const;
    int SectionEnd(int sectionLine) const;
    static Line ParseLine(const QString& text);
    void Changed();

    QString FFileName;
    TWriteMode FMode;
    std::vector<Line> FLines;
    TTextEncoding FEncoding = TTextEncoding::Utf8;
    QString FLineBreak;
    bool FFinalBreak = true;
    bool FDirty = false;
    bool FOwnerOnly = false;
};
