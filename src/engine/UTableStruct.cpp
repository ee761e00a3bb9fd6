#include "engine/UTableStruct.h"

#include "base/ULog.h"
#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "db/UDBUtil.h"
#include "db/UTableInfo.h"
#include "dbaccess/UDBQuery.h"
#include "engine/UDBConvertObjectFactory.h"
#include "platform/UException.h"

#include <tuple>

namespace {
const QString kAutoDetect = QStringLiteral("auto detect");
}

TTableStruct::TTableStruct() : LoadType(QStringLiteral("Replace")), FDateParser(std::make_unique<TDateFormatParser>()) {}

TTableStruct::~TTableStruct() = default;

void TTableStruct::ResetStruct() {
    SchemaName.clear();
    TableName.clear();
    UpdateKey.clear();
    LoadType = QStringLiteral("Replace");
    AllFieldNames.clear();
    FieldDBTypes.Clear();
    FieldTypes.clear();
    DateFormats.Clear();
    NullIfValues.Clear();
    NumberColumns.clear();
    NotNullColumns.clear();
    ComputedColumns.clear();
    AlwaysIdentityColumns.clear();
    RequiredColumns.clear();
    FieldNames.clear();
}

void TTableStruct::SetDBType(const QString& dbType) {
    if (dbType == DBType) return;
    DBType = dbType;
    FDateParser = dbType.isEmpty() ? std::make_unique<TDateFormatParser>()
                                   : TDBConvertObjectFactory::NewDateFormatParser(dbType);
}

TFieldType TTableStruct::FieldType(const QString& column) const {
    // Two columns whose names differ only in case each keep their own kind; a name written in
    // another case than the column's still finds it.
    if (auto it = FieldTypes.constFind(column); it != FieldTypes.constEnd()) return *it;
    for (auto it = FieldTypes.cbegin(); it != FieldTypes.cend(); ++it)
        if (it.key().compare(column, Qt::CaseInsensitive) == 0) return *it;
    return TFieldType::ftUnknown;
}

void TTableStruct::SetFieldType(const QString& column, TFieldType type) { FieldTypes.insert(column, type); }

TNameValueList TTableStruct::FieldTypesText() const {
    TNameValueList list;
    for (const QString& name : FieldNames) list.Add(name + u'=' + FieldTypeName(FieldType(name)));
    return list;
}

bool TTableStruct::IsDateColumn(const QString& column) const { return IsDateTimeType(FieldType(column)); }

bool TTableStruct::NeedReadSourceSample() const {
    for (qsizetype i = 0; i < DateFormats.Count(); ++i)
        if (DateFormats.ValueFromIndex(i).toLower() == kAutoDetect) return true;
    return false;
}

void TTableStruct::ReadSourceSample(const TSampleRows& sample) {
    if (DateFormats.IsEmpty() || sample.isEmpty()) return;
    const int count = int(sample.first().size());
    for (qsizetype i = 0; i < DateFormats.Count(); ++i) {
        if (DateFormats.ValueFromIndex(i).toLower() != kAutoDetect) continue;
        const QString name = DateFormats.Name(i);
        const int a = int(FieldNames.indexOf(name));
        if (a > count - 1)
            throw Exception(QStringLiteral("TTableStruct.ReadSourceSample, FieldName: %1 FieldIndex: %2 >  Source "
                                           "Column Count: %3 - 1")
                                .arg(name)
                                .arg(a)
                                .arg(count));
        // Nothing to detect (every sampled value NULL): a column of a date kind keeps "auto
        // detect", which reads its values with the mask of its kind, where the default mask
        // would refuse fractions and offsets.
        if (!FDateParser->KindDBFormat(FieldType(name)).isEmpty() &&
            FDateParser->DetectSampleFormat(sample, a).compare(TDateFormatDetector::kCannotDetect, Qt::CaseInsensitive) == 0)
            continue;
        DateFormats.SetValue(name, FDateParser->DetectColumnFormat(sample, a));
    }
}

void TTableStruct::ReadSourceSampleForToFile(const TSampleRows& sample) {
    if (sample.isEmpty()) return;
    DateFormats.Clear();
    NumberColumns.clear();
    const int count = int(sample.first().size());
    for (int c = 0; c < FieldNames.size(); ++c) {
        const QString& name = FieldNames[c];
        if (c > count - 1)
            throw Exception(QStringLiteral("TTableStruct.ReadSourceSampleForToFile, FieldName: %1 FieldIndex: %2 >  "
                                           "Source Column Count: %3 - 1")
                                .arg(name)
                                .arg(c)
                                .arg(count));
        const QString format = FDateParser->DetectSampleFormat(sample, c);
        const QString upper = format.toUpper();
        if (upper != u"CANNOT DETECT" && !upper.contains(QLatin1String("EXCEL")) && format != u"yyyymm" &&
            format != u"yymmdd") {
            DateFormats.SetValue(name, FDateParser->ToDBFormat(format));
            continue;
        }
        bool any = false, allNumbers = true;
        for (const QStringList& row : sample) {
            const QString value = c < row.size() ? row[c].trimmed() : QString();
            if (value.isEmpty() || value.compare(QLatin1String("N/A"), Qt::CaseInsensitive) == 0) continue;
            any = true;
            bool ok = false;
            value.toDouble(&ok);
            allNumbers = allNumbers && ok;
        }
        if (any && allNumbers) NumberColumns << name;
    }
}

void TDBTableStruct::SetFactory(TDBObjectFactory* factory) {
    FFactory = factory;
    if (factory) SetDBType(factory->GetDBType());
}

void TDBTableStruct::FillStruct() {
    TLogger& log = TLog::GetLogger();
    log.Info(QStringLiteral("TDBTableStruct.FillStruct, DBType: ") + DBType);
    TDBDictionary& dictionary = *FFactory->GetDictionary();
    // The table the names stand for, as the database reads them (orders is ORDERS on Oracle):
    // every statement names it so from here on.
    std::tie(SchemaName, TableName) = dictionary.ResolveTableName(SchemaName, TableName);
    FieldDBTypes = dictionary.GetDBFieldTypes(SchemaName, TableName);
    // Oracle reads '' as NULL, so an empty text for a NOT NULL column is known to fail.
    NotNullColumns.clear();
    ComputedColumns.clear();
    AlwaysIdentityColumns.clear();
    RequiredColumns.clear();
    if (const std::unique_ptr<TTableInfo> info = dictionary.GetTableInfo(SchemaName, TableName)) {
        const bool oracle = GetShortDBType(DBType).toLower() == u"oracle";
        ComputedColumns = info->ComputedColumns;
        for (qsizetype i = 0; i < info->Identities.Count(); ++i)
            if (info->Identities.ValueFromIndex(i).compare(QLatin1String("ALWAYS"), Qt::CaseInsensitive) == 0)
                AlwaysIdentityColumns << info->Identities.Name(i);
        for (const QString& column : info->FieldNames) {
            if (!info->NotNulls.BoolValue(column)) continue;
            if (oracle) NotNullColumns << column;
            if (!info->DefaultValues.Contains(column) && !info->Identities.Contains(column) &&
                !info->ComputedColumns.contains(column))
                RequiredColumns << column;
        }
    }
    log.Info(QStringLiteral("TDBTableStruct.FillStruct, GetFieldDBTypes: ") + SchemaName + u'.' + TableName);
    const QString sql = dictionary.GetSelectAllSQL(SchemaName, TableName) + QStringLiteral(" where 1=0");
    try {
        FetchFieldNamesAndTypes(sql);
    } catch (const std::exception& e) {
        // The dictionary knows no column of it: the table is missing, and the server's bare
        // "does not exist" would not say what to do about it.
        if (!FieldDBTypes.IsEmpty()) throw;
        const QString name = SchemaName.trimmed().isEmpty() ? TableName : SchemaName.trimmed() + u'.' + TableName;
        throw Exception(QStringLiteral("The destination table %1 does not exist. Only many-table sessions create "
                                       "tables (items marked \"To Be Created\"); create it first, for example with "
                                       "the table designer, or load it with such a session. (%2)")
                            .arg(name, QString::fromUtf8(e.what()).trimmed()));
    }
    log.Info(QStringLiteral("TDBTableStruct.FillStruct, FetchFieldNamesAndTypes: ") + sql);
}

void TDBTableStruct::FillStructFromQuery(const QString& sql) {
    FieldDBTypes.Clear();
    const std::vector<TDBFieldDef> fields = FetchFieldNamesAndTypes(sql);
    // The result's column types in the dictionary's words, so that a table made for the query
    // gets the types a table of the same columns would get.
    TDBDictionary* dictionary = FFactory ? FFactory->GetDictionary() : nullptr;
    if (!dictionary) return;
    // Added, not set: two result columns whose names differ only in case keep a type each.
    for (const TDBFieldDef& field : fields) {
        const QString type = dictionary->ResultColumnTypeText(field);
        if (!type.isEmpty()) FieldDBTypes.Add(field.Name + u'=' + type);
    }
}

std::vector<TDBFieldDef> TDBTableStruct::FetchFieldNamesAndTypes(const QString& sql) {
    AllFieldNames.clear();
    FieldNames.clear();
    FieldTypes.clear();
    TDBQuery query(FFactory->GetConnection());
    query.SetSQL(sql);
    std::vector<TDBFieldDef> fields = query.DescribeFields();
    for (const auto& field : fields) {
        AllFieldNames << field.Name;
        FieldNames << field.Name;
        SetFieldType(field.Name, field.DataType);
    }
    return fields;
}
