#pragma once

#include "schema/UDBFieldTypeMap.h"

#include <QString>
#include <functional>
#include <memory>

struct TSequenceInfo;
struct TTableInfo;

// Reads the description of a source table; in the program, the source side's dictionary.
using TTableInfoReader = std::function<std::unique_ptr<TTableInfo>(const QString& schema, const QString& table)>;

// Produces the description of a destination table from a source table: renamed to the
// destination schema and table, defaults reduced to what the destination can evaluate
// (literals, numbers, current-time functions), types translated, and indexes the destination
// cannot build removed. Auto-increment columns become key columns.
class TTableInfoMapper {
public:
    explicit TTableInfoMapper(TTableInfoReader sourceReader);

    // Source and destination types are any names GetShortDBType understands. The result
    // belongs to the caller. Errors of the reader pass unchanged.
    std::unique_ptr<TTableInfo> Map(const QString& sourceType, const QString& sourceSchema, const QString& destTable,
                                    const QString& destSchema, const QString& destType, const QString& sourceTable);

    // A default expression as the source database returns it, reduced to the value it gives:
    // casts, enclosing parentheses and quotes removed ('abc'::character varying → abc,
    // ((1)) → 1, N'text' → text). A current-time function stays as written. Any other function
    // call (a sequence's nextval, gen_random_uuid()) gives the empty text: the destination
    // cannot evaluate it.
    static QString SimplifyDefaultValue(const QString& value);

    // Columns (source names) that the load compares with "=", such as the update key: like key
    // and index columns, they get a text type Oracle can compare instead of a large object.
    void SetKeyColumns(const QStringList& columns) { FKeyColumns = columns; }

private:
    bool SameKind() const { return FSourceKind == FDestKind; }
    void ConvertDefaultValuesBySourceDBType(TTableInfo& info) const;
    // The sequence a nextval default of the source draws from, given the name its copy in the
    // destination schema has (Created); null when the default draws from none the source knows.
    static const TSequenceInfo* CarriedSequence(TTableInfo& info, const QString& defaultValue);
    void ConvertFieldTypes(TTableInfo& info);
    void AdjustTypes(TTableInfo& info) const;
    void ConvertDefaultValuesByDestDBType(TTableInfo& info) const;
    void AdjustIndexes(TTableInfo& info, const TNameValueList& sourceTypes) const;
    // Leaves out the partial and expression indexes the destination cannot take, one log line each.
    void KeepPortableExpressionIndexes(TTableInfo& info, const TNameValueList& sourceTypes,
                                       const QString& sourceTable) const;
    void ComparableKeyTypes(TTableInfo& info, const TNameValueList& sourceTypes) const;

    TTableInfoReader FSourceReader;
    QString FSourceType, FDestType;
    QString FSourceKind, FDestKind;
    TDBFieldTypeMap FTypeMap;
    QStringList FKeyColumns;
};
