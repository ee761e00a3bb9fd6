#pragma once

#include <QString>

struct TTableInfo;

// One column of a table being created.
struct TFieldInfo {
    QString FieldName;
    QString FieldType;
    bool NotNull = false;
    bool PrimaryKey = false;
    bool AutoIncrement = false;
    QString DefaultValue;

    // The column's entries in a table description; defaultType when it has no type text.
    static TFieldInfo FromTable(const TTableInfo& table, const QString& column, const QString& defaultType);
};
