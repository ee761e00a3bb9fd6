#include "db/UFieldInfo.h"

#include "db/UTableInfo.h"

TFieldInfo TFieldInfo::FromTable(const TTableInfo& table, const QString& column, const QString& defaultType) {
    TFieldInfo info;
    info.FieldName = column;
    info.FieldType = table.FieldTypes.Value(column);
    if (info.FieldType.isEmpty()) info.FieldType = defaultType;
    info.NotNull = table.NotNulls.BoolValue(column);
    info.PrimaryKey = table.PrimaryKeys.BoolValue(column);
    info.AutoIncrement = table.AutoIncrements.BoolValue(column);
    info.DefaultValue = table.DefaultValues.Value(column).trimmed();
    return info;
}
