/*
 * Stores a source's column choice in a section: Columns as 1-based positions joined by "|",
 * SelectedColumnNames as a bar list, and MapColumns. Load turns the positions back into 0-based
 * ones. For an Unload section of a table source, it recovers the names from older comma-separated
 * keys and records when they came from UnloadFields.
 */
#include "session/USourceColumnsSettings.h"

#include "platform/UException.h"
#include "platform/UIniFile.h"
#include "session/USessionValueCodec.h"

namespace {
QStringList SplitNameList(const QString& value) {
    QStringList names;
    for (QString name : value.split(u',', Qt::SkipEmptyParts)) {
        name = name.trimmed();
        // Every comma splits, each piece is trimmed, and one pair of surrounding double quotes is
        // removed: ' "A", B,,' gives A and B.
        if (name.size() >= 2 && name.front() == u'"' && name.back() == u'"') name = name.mid(1, name.size() - 2);
        if (!name.isEmpty()) names << name;
    }
    return names;
}
}  // namespace

void TSourceColumnsSettings::Save(TIniFile& ini, const QString& section) const {
    QStringList positions;
    // Written 1-based, so positions 0 and 2 become "1|3"; Load subtracts one again.
    for (int position : Positions) positions << QString::number(position + 1);
    ini.WriteString(section, QStringLiteral("Columns"), positions.join(u'|'));
    TSessionValueCodec::WriteText(ini, section, QStringLiteral("SelectedColumnNames"),
                                  TSessionValueCodec::JoinBarList(Names, QStringLiteral("The source column name")));
    ini.WriteBool(section, QStringLiteral("MapColumns"), MapColumns);
}

TSourceColumnsSettings TSourceColumnsSettings::Load(const TIniFile& ini, const QString& section, bool tableSource) {
    TSourceColumnsSettings settings;
    for (const QString& item : TSessionValueCodec::SplitBarList(ini.ReadString(section, QStringLiteral("Columns")))) {
        bool ok = false;
        // Each item is trimmed before parsing, so "1 | 3" loads as positions 0 and 2. An item that
        // is not an integer throws, including the empty middle item of "1||3".
        const int position = item.trimmed().toInt(&ok);
        if (!ok)
            throw Exception(QStringLiteral("'%1' is not a valid column number in \"Columns\" of \"%2\"")
                                .arg(item, ini.FileName()));
        settings.Positions << position - 1;
    }
    settings.Names = TSessionValueCodec::SplitBarList(ini.ReadString(section, QStringLiteral("SelectedColumnNames")));
    settings.MapColumns = ini.ReadBool(section, QStringLiteral("MapColumns"), false);
    // The fallback applies only when SelectedColumnNames gave no names. The Columns positions are
    // kept as loaded either way.
    if (tableSource && section == QLatin1String("Unload") && settings.Names.isEmpty()) {
        settings.Names = SplitNameList(ini.ReadString(section, QStringLiteral("SelectedFields")));
        if (settings.Names.isEmpty()) {
            settings.Names = SplitNameList(ini.ReadString(section, QStringLiteral("UnloadFields")));
            settings.NamesFromUnloadFields = !settings.Names.isEmpty();
        }
    }
    return settings;
}

bool TSourceColumnsSettings::operator==(const TSourceColumnsSettings& other) const {
    // NamesFromUnloadFields is left out of the comparison, so names read from UnloadFields equal
    // the same names read from SelectedColumnNames.
    return Positions == other.Positions && Names == other.Names && MapColumns == other.MapColumns;
}
