// The INI reader over any file text, then a write into that file read back: a printable value
// written with the session writer's quoting reads back unchanged.
#include "FuzzSupport.h"

#include "platform/UException.h"
#include "platform/UIniFile.h"
#include "session/USessionValueCodec.h"

namespace {
bool Printable(const QString& text) {
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e) return false;
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::TScratchFile file(".ini");
    file.Write(data, size);
    const QString text = fuzz::Text(data, size);
    TIniFile ini(file.Path(), TIniFile::Buffered);
    for (const QString& section : ini.ReadSections()) {
        for (const QString& key : ini.ReadSection(section)) {
            ini.ReadString(section, key);
            ini.ReadInteger(section, key, 0);
            ini.ReadBool(section, key, false);
        }
        ini.ReadSectionValues(section);
    }
    // The value to write: the input's last line, when it is printable ASCII.
    const QString value = text.section(u'\n', -1);
    if (!Printable(value)) return 0;
    try {
        TSessionValueCodec::WriteText(ini, QStringLiteral("Load"), QStringLiteral("FuzzKey"), value);
        ini.UpdateFile();
    } catch (const Exception&) {
        return 0;  // a file that cannot be written (the scratch path) is not the parser's fault
    }
    const QString stored = TIniFile(file.Path()).ReadString(QStringLiteral("Load"), QStringLiteral("FuzzKey"));
    if (stored != value) fuzz::Fail("a written value read back changed", value + QStringLiteral(" => ") + stored);
    return 0;
}
