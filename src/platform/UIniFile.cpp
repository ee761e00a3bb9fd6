/*
 * Keeps an INI file as a list of parsed lines that hold their original text, so a write touches
 * only the line it changes and Text rebuilds the file from the list. Lookups go through
 * FindSection and then FindKey within the range SectionEnd gives, case-insensitively, with the
 * first match winning. Every change passes through Changed, which marks the file dirty and, in
 * WriteThrough mode, writes it at once through UpdateFile.
 */
#include "platform/UIniFile.h"

#include "platform/UBoolText.h"
#include "platform/UException.h"
#include "platform/UFileUtil.h"

#include <QFile>

namespace {
#ifdef Q_OS_WIN
const QString kNativeBreak = QStringLiteral("\r\n");
#else
const QString kNativeBreak = QStringLiteral("\n");
#endif

// Trims, then strips one pair of matching quotes around the whole value: "abc" gives abc, while
// "abc' or a lone quote character stays as it is.
QString Unquote(QString value) {
    value = value.trimmed();
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == u'"' || first == u'\'') && value.back() == first) return value.mid(1, value.size() - 2);
    }
    return value;
}
}  // namespace

TIniFile::TIniFile(QString fileName, TWriteMode mode)
    : FFileName(std::move(fileName)), FMode(mode), FLineBreak(kNativeBreak) {
    QFile file(FFileName);
    // No file: start empty with UTF-8 and the platform's line break, so the first write creates
    // it.
    if (!file.exists()) return;
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot read \"%1\": %2").arg(FFileName, file.errorString()));
    // Decode records the file's encoding in FEncoding, so UpdateFile writes back in that same
    // encoding.
    const QString text = TTextEncoder::Decode(file.readAll(), &FEncoding);
    if (text.isEmpty()) return;
    const qsizetype firstBreak = text.indexOf(u'\n');
    // The first line ending sets the break style for the whole file: "a\r\nb" gives CRLF; text
    // with no break keeps the platform default.
    if (firstBreak >= 0) FLineBreak = (firstBreak > 0 && text[firstBreak - 1] == u'\r') ? "\r\n" : "\n";
    QStringList lines = text.split(u'\n');
    // Split leaves an empty last item when the text ends with a break ("a\nb\n" gives a, b and an
    // empty item); it is dropped and remembered so Text adds the break back.
    FFinalBreak = lines.back().isEmpty();
    if (FFinalBreak) lines.removeLast();
    FLines.reserve(lines.size());
    for (QString& line : lines) {
        if (line.endsWith(u'\r')) line.chop(1);
        FLines.push_back(ParseLine(line));
    }
}

TIniFile::Line TIniFile::ParseLine(const QString& text) {
    Line line{text, Line::Other, {}};
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(u'[')) {
        const qsizetype close = trimmed.indexOf(u']');
        line.Type = Line::Section;
        // An unclosed header still names a section: "[Main" gives Main through mid(1, -1), and "[
        // A ]" gives A.
        line.Name = trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
    } else if (!trimmed.startsWith(u';') && !trimmed.startsWith(u'#')) {
        const qsizetype eq = trimmed.indexOf(u'=');
        // eq > 0 requires a non-empty key, so a line starting with "=" stays Other and is never
        // matched.
        if (eq > 0) {
            line.Type = Line::Entry;
            line.Name = trimmed.left(eq).trimmed();
        }
    }
    return line;
}

int TIniFile::FindSection(const QString& section) const {
    const QString wanted = section.trimmed();
    for (size_t i = 0; i < FLines.size(); ++i)
        if (FLines[i].Type == Line::Section && FLines[i].Name.compare(wanted, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// The section runs to the next header or to the end of the list; the result is one past its last
// line.
int TIniFile::SectionEnd(int sectionLine) const {
    size_t i = size_t(sectionLine) + 1;
    while (i < FLines.size() && FLines[i].Type != Line::Section) ++i;
    return int(i);
}

int TIniFile::FindKey(int sectionLine, const QString& ident) const {
    // Lets callers chain FindKey(FindSection(...)) without checking first for a missing section.
    if (sectionLine < 0) return -1;
    const QString wanted = ident.trimmed();
    const int end = SectionEnd(sectionLine);
    for (int i = sectionLine + 1; i < end; ++i)
        if (FLines[i].Type == Line::Entry && FLines[i].Name.compare(wanted, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString TIniFile::ReadString(const QString& section, const QString& ident, const QString& defaultValue) const {
    const int key = FindKey(FindSection(section), ident);
    if (key < 0) return defaultValue;
    const QString& text = FLines[key].Text;
    return Unquote(text.mid(text.indexOf(u'=') + 1));
}

int TIniFile::ReadInteger(const QString& section, const QString& ident, int defaultValue) const {
    QString text = ReadString(section, ident).trimmed();
    if (text.isEmpty()) return defaultValue;
    bool ok = false;
    int value = 0;
    // "$1F" and "0x1F" both read as 31; text that fails to parse, overflow included, gives the
    // default.
    if (text.startsWith(u'$'))
        value = text.mid(1).toInt(&ok, 16);
    else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = text.mid(2).toInt(&ok, 16);
    else
        value = text.toInt(&ok, 10);
    return ok ? value : defaultValue;
}

bool TIniFile::ReadBool(const QString& section, const QString& ident, bool defaultValue) const {
    return BoolFromText(ReadString(section, ident), defaultValue);
}

void TIniFile::WriteString(const QString& section, const QString& ident, const QString& value) {
    if (value.contains(u'\n') || value.contains(u'\r'))
        throw Exception(QStringLiteral("The value of \"%1\" in section [%2] holds a line break, which \"%3\" cannot store")
                            .arg(ident, section, FFileName));
    const QString entry = ident.trimmed() + u'=' + value;
    int sectionLine = FindSection(section);
    if (sectionLine < 0) {
        FLines.push_back(ParseLine(u'[' + section.trimmed() + u']'));
        FLines.push_back(ParseLine(entry));
    } else if (const int key = FindKey(sectionLine, ident); key >= 0) {
        // Keep the key as it is spelled in the file; only its value changes.
        const QString& old = FLines[key].Text;
        // Everything up to and including the first "=" is kept, so the spacing around the key
        // survives; the old value is replaced whole.
        FLines[key].Text = old.left(old.indexOf(u'=') + 1) + value;
    } else {
        int insertAt = SectionEnd(sectionLine);
        // Steps back over blank lines at the section's end so the new key follows its last entry:
        // with [A], x=1, a blank line and [B], SectionEnd is 3 and the key goes in at 2, keeping
        // the blank before [B].
        while (insertAt > sectionLine + 1 && FLines[insertAt - 1].Type == Line::Other &&
               FLines[insertAt - 1].Text.trimmed().isEmpty())
            --insertAt;
        FLines.insert(FLines.begin() + insertAt, ParseLine(entry));
    }
    Changed();
}

void TIniFile::WriteInteger(const QString& section, const QString& ident, int value) {
    WriteString(section, ident, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& ident, bool value) {
    WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QStringList TIniFile::ReadSections() const {
    QStringList names;
    for (const Line& line : FLines)
        if (line.Type == Line::Section && !names.contains(line.Name, Qt::CaseInsensitive)) names << line.Name;
    return names;
}

QStringList TIniFile::ReadSection(const QString& section) const {
    QStringList names;
    const int start = FindSection(section);
    if (start < 0) return names;
    const int end = SectionEnd(start);
    for (int i = start + 1; i < end; ++i)
        if (FLines[i].Type == Line::Entry && !names.contains(FLines[i].Name, Qt::CaseInsensitive))
            names << FLines[i].Name;
    return names;
}

QStringList TIniFile::DuplicateKeys(const QString& section) const {
    QStringList seen, duplicates;
    const int start = FindSection(section);
    if (start < 0) return duplicates;
    const int end = SectionEnd(start);
    for (int i = start + 1; i < end; ++i) {
        if (FLines[i].Type != Line::Entry) continue;
        const QString& name = FLines[i].Name;
        if (!seen.contains(name, Qt::CaseInsensitive))
            seen << name;
        else if (!duplicates.contains(name, Qt::CaseInsensitive))
            duplicates << name;
    }
    return duplicates;
}

QStringList TIniFile::ReadSectionValues(const QString& section) const {
    QStringList values;
    // Each value comes from ReadString, so a duplicated key shows its first value, trimmed and
    // unquoted.
    for (const QString& name : ReadSection(section)) values << name + u'=' + ReadString(section, name);
    return values;
}

bool TIniFile::SectionExists(const QString& section) const { return FindSection(section) >= 0; }

bool TIniFile::ValueExists(const QString& section, const QString& ident) const {
    return FindKey(FindSection(section), ident) >= 0;
}

void TIniFile::EraseSection(const QString& section) {
    bool erased = false;
    // Repeats until no header matches, so every section of that name is removed, not only the
    // first.
    for (int start = FindSection(section); start >= 0; start = FindSection(section)) {
        FLines.erase(FLines.begin() + start, FLines.begin() + SectionEnd(start));
        erased = true;
    }
    if (erased) Changed();
}

void TIniFile::DeleteKey(const QString& section, const QString& ident) {
    const int key = FindKey(FindSection(section), ident);
    if (key < 0) return;
    FLines.erase(FLines.begin() + key);
    Changed();
}

QString TIniFile::Text() const {
    QString text;
    for (size_t i = 0; i < FLines.size(); ++i) {
        text += FLines[i].Text;
        // Breaks go between lines, and after the last only when the file ended with one, so an
        // unchanged file is rebuilt to the same text.
        if (i + 1 < FLines.size() || FFinalBreak) text += FLineBreak;
    }
    return text;
}

void TIniFile::Changed() {
    FDirty = true;
    // In WriteThrough mode each change is on disk before the write method returns, or its
    // exception reaches the caller.
    if (FMode == WriteThrough) UpdateFile();
}

void TIniFile::UpdateFile() {
    if (!FDirty) return;
    // FDirty stays set when the write throws, so a later UpdateFile tries again.
    TFileUtil::WriteAtomically(FFileName, TTextEncoder::Encode(Text(), FEncoding), FOwnerOnly);
    FDirty = false;
}
