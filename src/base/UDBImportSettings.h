#pragma once

#include <QString>

class TIniFile;

// [DBImport] of config.ini, read once at start-up. DefaultFieldType: when not empty, the column
// type created tables get for text columns in place of the type map's default.
// ScriptNameBytes: the longest name, in bytes, an offline Oracle load script gives the tables,
// columns, indexes and keys it creates: 128 (Oracle 12.2 and later, the default) or 30 (older
// servers); any other value leaves the default.
class TDBImportSettings {
public:
    static constexpr int kDefaultScriptNameBytes = 128;
    static constexpr int kOldServerNameBytes = 30;

    static void Load(const TIniFile& config);
    static QString DefaultFieldType();
    static int ScriptNameBytes();

private:
    static QString FDefaultFieldType;
    static int FScriptNameBytes;
};
