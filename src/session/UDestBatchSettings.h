#pragma once

#include <QString>

class TIniFile;

// The destination schema of the many-table kind: DestSchema and the LoadType text of every
// table ("Append", "Replace", "Struct Only"; older files hold "0" for "Replace" and "1" for
// "Append"). An empty load type stays empty; any other value is refused when read.
struct TDestBatchSettings {
    QString DestSchema;
    QString LoadType;

    void Save(TIniFile& ini, const QString& section) const;
    static TDestBatchSettings Load(const TIniFile& ini, const QString& section, const QString& defaultSchema);
    // The load type a LoadType value of this kind stands for; raises, naming the value, for
    // one that is not known here.
    static QString LoadTypeOf(const QString& value);

    bool operator==(const TDestBatchSettings& other) const = default;
};
