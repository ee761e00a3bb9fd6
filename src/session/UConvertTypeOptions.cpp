/*
 * Reads, writes, compares and builds the kind of a session. Save writes the four texts of a
 * section through the value codec into a buffered INI file and flushes it once at the end; Load
 * reads them back. FromConvertType and Clone split a convert type at its first "To" into source
 * and destination kinds. The shape tests sort a session by whether each kind contains "Set".
 */
#include "session/UConvertTypeOptions.h"

#include "platform/UIniFile.h"
#include "session/USessionValueCodec.h"

namespace {
struct TKinds {
    QString Source;
    QString Dest;
};

// Splits at the first "To" only: "TableSetToTableSet" gives "TableSet" and "TableSet". With no
// "To", both parts stay empty.
TKinds SplitConvertType(const QString& convertType) {
    const qsizetype to = convertType.indexOf(QLatin1String("To"));
    if (to < 0) return {};
    return {convertType.left(to), convertType.mid(to + 2)};
}
}  // namespace

void TConvertTypeOptions::Save(const QString& fileName, const QString& section) {
    TIniFile ini(fileName, TIniFile::Buffered);
    TSessionValueCodec::WriteText(ini, section, QStringLiteral("ConvertType"), ConvertType);
    TSessionValueCodec::WriteText(ini, section, QStringLiteral("SourceType"), SourceType);
    TSessionValueCodec::WriteText(ini, section, QStringLiteral("DestType"), DestType);
    TSessionValueCodec::WriteText(ini, section, QStringLiteral("SourceStoreType"), SourceStoreType);
    // Flushes the buffered writes; the section reaches the file only here.
    ini.UpdateFile();
}

void TConvertTypeOptions::Load(const QString& fileName, const QString& section) {
    const TIniFile ini(fileName);
    ConvertType = ini.ReadString(section, QStringLiteral("ConvertType"));
    SourceType = ini.ReadString(section, QStringLiteral("SourceType"));
    DestType = ini.ReadString(section, QStringLiteral("DestType"));
    SourceStoreType = ini.ReadString(section, QStringLiteral("SourceStoreType"));
}

bool TConvertTypeOptions::Equals(const TDataConvertModel& other) const {
    // A model of another type is never equal; all four texts must match exactly.
    const auto* o = dynamic_cast<const TConvertTypeOptions*>(&other);
    return o && ConvertType == o->ConvertType && SourceType == o->SourceType && DestType == o->DestType &&
           SourceStoreType == o->SourceStoreType;
}

QString TConvertTypeOptions::ToText() const {
    return QStringLiteral("ConvertType: %1, SourceType: %2, DestType: %3, SourceStoreType: %4")
        .arg(ConvertType, SourceType, DestType, SourceStoreType);
}

std::unique_ptr<TConvertTypeOptions> TConvertTypeOptions::FromConvertType(const QString& convertType) {
    auto options = std::make_unique<TConvertTypeOptions>();
    const TKinds kinds = SplitConvertType(convertType);
    options->ConvertType = convertType;
    options->SourceType = kinds.Source;
    options->DestType = kinds.Dest;
    return options;
}

std::unique_ptr<TConvertTypeOptions> TConvertTypeOptions::LoadFromSessionFile(const QString& fileName) {
    // An empty section name means the file is not a recognised session file, so nothing is read.
    const QString section = FindSectionName(fileName);
    if (section.isEmpty()) return nullptr;
    auto options = std::make_unique<TConvertTypeOptions>();
    options->Load(fileName, section);
    if (options->SourceType.isEmpty() || options->DestType.isEmpty()) return nullptr;
    return options;
}

std::unique_ptr<TConvertTypeOptions> TConvertTypeOptions::Clone(const TConvertTypeOptions& options) {
    auto copy = std::make_unique<TConvertTypeOptions>(options);
    const TKinds kinds = SplitConvertType(copy->ConvertType);
    // Only empty kinds are filled: a stored SourceType that differs from ConvertType is kept as it
    // is.
    if (copy->SourceType.isEmpty()) copy->SourceType = kinds.Source;
    if (copy->DestType.isEmpty()) copy->DestType = kinds.Dest;
    return copy;
}

bool TConvertTypeOptions::IsSetType(const QString& kind) {
    return kind.contains(QLatin1String("Set"));
}

QString TConvertTypeOptions::GetItemTypeOfSet(const QString& kind) {
    const qsizetype set = kind.indexOf(QLatin1String("Set"));
    // Cuts at the first "Set": "TableSet" → "Table"; a kind without "Set" comes back unchanged.
    return set < 0 ? kind : kind.left(set);
}

bool TConvertTypeOptions::IsOneToOne() const {
    return !IsSetType(SourceType) && !IsSetType(DestType);
}

bool TConvertTypeOptions::IsNToOne() const {
    return IsSetType(SourceType) && !IsSetType(DestType);
}

bool TConvertTypeOptions::IsNToN() const {
    return IsSetType(SourceType) && IsSetType(DestType);
}
