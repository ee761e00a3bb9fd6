/*
 * Keeps in one INI section which rows an item converts. Load reads the type first. For a part
 * load, ReadRowCount reads both counts strictly and throws on text that is not a whole number;
 * other types read them with ReadInteger and default 0. Save writes all three keys as they are.
 */
#include "session/UConvertRowsSelectOptions.h"

#include "platform/UException.h"
#include "platform/UIniFile.h"
#include "session/USessionValueCodec.h"

#include <limits>

bool TConvertRowsSelectOptions::IsPart() const {
    // Case is ignored, so "Part" and "PART" both count.
    return LoadRowsType.compare(QLatin1String("part"), Qt::CaseInsensitive) == 0;
}

void TConvertRowsSelectOptions::Save(const QString& fileName, const QString& section) {
    // Buffered: nothing reaches the file until UpdateFile.
    TIniFile ini(fileName, TIniFile::Buffered);
    TSessionValueCodec::WriteText(ini, section, QStringLiteral("LoadRowsType"), LoadRowsType);
    ini.WriteInteger(section, QStringLiteral("LoadRows"), LoadRows);
    ini.WriteInteger(section, QStringLiteral("SkipRows"), SkipRows);
    ini.UpdateFile();
}

namespace {
// A row count of a limited read: a missing value is 0; anything but a whole number from 0 up
// would silently convert other rows than asked for, so it stops the load naming the key.
int ReadRowCount(const TIniFile& ini, const QString& section, const QString& key) {
    const QString text = ini.ReadString(section, key).trimmed();
    if (text.isEmpty()) return 0;
    bool ok = false;
    // Base 10 only, after trimming. " 12 " gives 12, while "12.5", "0x10", "-1" or a number too
    // large for int stop the load.
    const int value = text.toInt(&ok, 10);
    if (!ok || value < 0)
        throw Exception(QStringLiteral("The session key %1 must be a whole number from 0 to %2 when LoadRowsType "
                                       "is Part, not \"%3\".")
                            .arg(key)
                            .arg(std::numeric_limits<int>::max())
                            .arg(text));
    return value;
}
}  // namespace

void TConvertRowsSelectOptions::Load(const QString& fileName, const QString& section) {
    const TIniFile ini(fileName);
    LoadRowsType = ini.ReadString(section, QStringLiteral("LoadRowsType"));
    // The type is read first because it decides how strictly the counts are read.
    if (IsPart()) {
        LoadRows = ReadRowCount(ini, section, QStringLiteral("LoadRows"));
        SkipRows = ReadRowCount(ini, section, QStringLiteral("SkipRows"));
    } else {
        // Outside a part load the counts select no rows, so they are read without the strict
        // check.
        LoadRows = ini.ReadInteger(section, QStringLiteral("LoadRows"), 0);
        SkipRows = ini.ReadInteger(section, QStringLiteral("SkipRows"), 0);
    }
}

bool TConvertRowsSelectOptions::Equals(const TDataConvertModel& other) const {
    const auto* o = dynamic_cast<const TConvertRowsSelectOptions*>(&other);
    return o && LoadRowsType == o->LoadRowsType && LoadRows == o->LoadRows && SkipRows == o->SkipRows;
}
