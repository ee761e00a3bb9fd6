#pragma once

#include <QString>

class TIniFile;

// [DBImport] DefaultFieldType of config.ini: when not empty, the column type created tables
// get for text columns in place of the type map's default. Read once at start-up.
class TDBImportSettings {
public:
    static void Load(const TIniFile& config);
    static QString DefaultFieldType();

private:
    static QString FDefaultFieldType;
};
