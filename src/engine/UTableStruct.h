#pragma once

#include "dbaccess/UDBField.h"
#include "dbaccess/UFieldKind.h"
#include "engine/UDateFormatParser.h"
#include "platform/UNameValueList.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TDBObjectFactory;

// One table or query result on either side of a conversion: its columns with their field
// kinds and database type names, the per-column date formats and NULLIF texts, and the
// destination's load type and update key. Owns the date format parser of its database type.
class TTableStruct {
public:
    TTableStruct();
    virtual ~TTableStruct();

    QString DBType;
    TNameValueList DateFormats;   // column = mask, "Auto Detect" or a typed format
    TNameValueList NullIfValues;  // column = text that stands for NULL
    QStringList NumberColumns;    // columns whose sample values are all numbers
    QStringList NotNullColumns;   // destination columns declared NOT NULL, where known
    // Destination facts, where known: columns the database computes (they take no value),
    // identity columns GENERATED ALWAYS (a value needs the dialect's override, where it has
    // one), and NOT NULL columns without a default (a row cannot leave them out).
    QStringList ComputedColumns;
    QStringList AlwaysIdentityColumns;
    QStringList RequiredColumns;
    QStringList AllFieldNames;    // every column, in table order
    TNameValueList FieldDBTypes;  // column = database type name
    QHash<QString, TFieldType> FieldTypes;  // column name → kind (FieldType finds other cases)
    QStringList FieldNames;       // the columns taking part, in order
    QString SchemaName;
    QString TableName;
    QString LoadType;
    QString UpdateKey;

    TDateFormatParser& DateParser() const { return *FDateParser; }

    void ResetStruct();
    // A new type replaces the date parser with that type's own.
    void SetDBType(const QString& dbType);
    void SetFieldNames(const QStringList& names) { FieldNames = names; }
    TFieldType FieldType(const QString& column) const;
    void SetFieldType(const QString& column, TFieldType type);
    // column = "ftString" … for every column of FieldNames.
    TNameValueList FieldTypesText() const;
    bool IsDateColumn(const QString& column) const;
    // Some column's date format is "auto detect".
    bool NeedReadSourceSample() const;
    // Replaces "auto detect" formats by the format the sample's values show; the sample
    // column is the column's position in FieldNames.
    void ReadSourceSample(const TSampleRows& sample);
    // For file output: detects date masks, else marks columns whose values are all numbers.
    void ReadSourceSampleForToFile(const TSampleRows& sample);

private:
    std::unique_ptr<TDateFormatParser> FDateParser;
};

// A table structure filled from a live connection through its side's factory.
class TDBTableStruct : public TTableStruct {
public:
    void SetFactory(TDBObjectFactory* factory);
    TDBObjectFactory* Factory() const { return FFactory; }
    // Columns, kinds and database types of SchemaName.TableName.
    void FillStruct();
    // Columns, kinds and database types of a query's result.
    void FillStructFromQuery(const QString& sql);

private:
    // Takes the columns and kinds of the statement's result; returns their descriptions.
    std::vector<TDBFieldDef> FetchFieldNamesAndTypes(const QString& sql);
    TDBObjectFactory* FFactory = nullptr;
};
