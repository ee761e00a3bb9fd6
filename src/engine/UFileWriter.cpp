/*
 * Records what the writer knows about its source, and keeps the file name with its "#" date tags
 * expanded.
 */
#include "engine/UFileWriter.h"

#include "db/UDBUtil.h"
#include "engine/UTableStruct.h"

void TFileWriter::InitBySourceTableStruct(TTableStruct& source) {
    FSourceTableName = source.TableName;
    // Output names already set, for example by SetOutputFieldNames, survive. SetSourceStruct
    // overwrites them.
    if (FOutputFieldNames.isEmpty()) FOutputFieldNames = source.FieldNames;
    FSourceFieldNames = source.FieldNames;
    FSourceFieldTypes.clear();
    // Kept parallel to FSourceFieldNames, so a column index selects its kind.
    for (const QString& name : FSourceFieldNames) FSourceFieldTypes << source.FieldType(name);
}

void TFileWriter::SetSourceStruct(TTableStruct& source) {
    FSourceStruct = &source;
    FOutputFieldNames = source.FieldNames;
}

void TFileWriter::SetFileName(const QString& fileName) {
    FFileName = fileName;
    // Only names holding "#" go through ExpandDateTags.
    FReplacedFileName = fileName.contains(u'#') ? ExpandDateTags(fileName) : fileName;
}

TFieldType TFileWriter::SourceFieldType(int column) const {
    // A column outside the list gives ftUnknown.
    return FSourceFieldTypes.value(column, TFieldType::ftUnknown);
}
