#include "engine/UFileWriter.h"

#include "db/UDBUtil.h"
#include "engine/UTableStruct.h"

void TFileWriter::InitBySourceTableStruct(TTableStruct& source) {
    FSourceTableName = source.TableName;
    if (FOutputFieldNames.isEmpty()) FOutputFieldNames = source.FieldNames;
    FSourceFieldNames = source.FieldNames;
    FSourceFieldTypes.clear();
    for (auto it = source.FieldTypes.cbegin(); it != source.FieldTypes.cend(); ++it)
        FSourceFieldTypes.insert(it.key().toLower(), it.value());
}

void TFileWriter::SetSourceStruct(TTableStruct& source) {
    FSourceStruct = &source;
    FOutputFieldNames = source.FieldNames;
}

void TFileWriter::SetFileName(const QString& fileName) {
    FFileName = fileName;
    FReplacedFileName = fileName.contains(u'#') ? ExpandDateTags(fileName) : fileName;
}

TFieldType TFileWriter::SourceFieldType(int column) const {
    return FSourceFieldTypes.value(FSourceFieldNames.value(column).toLower(), TFieldType::ftUnknown);
}
