#include "db/UFieldInfo.h"

#include "db/UTableInfo.h"
#include "platform/UBoolText.h"

namespace {
// A column's entry in one of the table's lists. A name written in another case finds it,
// unless that spelling is a column of its own: of two columns whose names differ only in case,
// one never takes the other's type, flags or default.
QString ColumnValue(const TTableInfo& table, const TNameValueList& list, const QString& column) {
    const qsizetype at = list.IndexOfName(column);
    if (at < 0) return {};
    const QString name = list.Name(at);
    if (name != column && table.FieldNames.contains(name)) return {};
    return list.ValueFromIndex(at);
}
}  // namespace

TFieldInfo TFieldInfo::FromTable(const TTableInfo& table, const QString& column, const QString& defaultType) {
    TFieldInfo info;
    info.FieldName = column;
    info.FieldType = ColumnValue(table, table.FieldTypes, column);
    if (info.FieldType.isEmpty()) info.FieldType = defaultType;
    info.NotNull = BoolFromText(ColumnValue(table, table.NotNulls, column), false);
    info.PrimaryKey = BoolFromText(ColumnValue(table, table.PrimaryKeys, column), false);
    info.AutoIncrement = BoolFromText(ColumnValue(table, table.AutoIncrements, column), false);
    info.DefaultValue = ColumnValue(table, table.DefaultValues, column).trimmed();
    return info;
}
