#pragma once

#include "dbaccess/UFieldKind.h"
#include "engine/UNumberFormatParser.h"
#include "engine/USqlTemplate.h"
#include "platform/UObject.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TDBHelper;
class TTableStruct;

// Turns the structure of one destination table into the SQL that writes rows into it: the
// parameterised INSERT, UPDATE or upsert chosen by the load type, the statements that empty
// the table, and the literal values written in place of parameters when a statement goes out
// as text. Dialect pieces come from the destination's SQL helper, dates and numbers from the
// structure's date parser and the number parser.
class TSqlCreator : public TObject {
public:
    TSqlCreator();
    ~TSqlCreator() override;

    // Not owned; creates the SQL helper of the structure's database type.
    void SetTableStruct(TTableStruct& tableStruct);
    TTableStruct* TableStruct() const { return FTableStruct; }
    TDBHelper& Helper() const;

    // Parameter names, column classes and value expressions from the structure. Forgets the
    // number formats detected so far.
    void PrepareSql();
    // PrepareSql, then the statement of the load type with a marker in every value slot.
    // Throws for an Update or Upsert whose key is unusable.
    TSqlTemplate GetWriteTemplate();
    QString GetWriteSql() { return GetWriteTemplate().Text(); }

    // The parts of a multi-row INSERT (after PrepareSql): the head up to and including
    // "values", and the value expressions of one row joined by "," (without parentheses).
    QString GetInsertHead() const;
    TSqlTemplate GetRowValuesTemplate() const;

    QString GetTruncateSql() const;
    QString GetDeleteSql() const;
    QString GetQualifiedTableName() const;

    // A value as it goes into statement text, before quoting: what FillLiteral writes.
    struct TLiteral {
        enum class TForm {
            Null,       // null in place of the marker
            NullWhole,  // null in place of the whole expression (a conversion call goes with it)
            Quoted,     // Text, escaped by the dialect and enclosed in single quotes
            Bare,       // Text as it is: a number or a Boolean keyword
            Whole,      // Text in place of the whole expression (the current-time function)
        };
        TForm Form = TForm::Null;
        QString Text;
        // Known to hold no line break (a date text), so a script need not look for one.
        bool NoLineBreaks = false;
    };

    // Puts the value of destination column `column` into its slot of the statement as a
    // literal. A NULL (isNull) always gives null.
    virtual void FillLiteral(TSqlTemplate& statement, int column, const QString& value, bool isNull = false);
    // The literal FillLiteral puts into the slot, as its form and unquoted text. Throws for
    // values the column cannot take, as FillLiteral does.
    TLiteral Literal(int column, const QString& value, bool isNull);
    // The statement text of a literal; national: in N'' form (an Oracle NCHAR, NVARCHAR2 or
    // NCLOB column).
    QString LiteralText(const TLiteral& literal, bool national = false) const;
    void FillLiteral(TSqlTemplate& statement, int column, const TLiteral& literal) const;
    // Text literals as an SQL*Plus script must write them: no line break inside a literal and
    // no literal over Oracle's limit (see TSqlPlusScript).
    void SetScriptLiterals(bool on) { FScriptLiterals = on; }
    // Every value expression is the bare parameter marker: a literal stands for the value alone.
    bool HasPlainValueExpressions() const;

    // A number text converted with the format detected from the column's first value;
    // outputKind "SQL" (statement text) or "DB" (a bound parameter).
    QString ParseNumber(int column, const QString& value, const QString& outputKind);
    // ParseNumber "SQL", checked to be a plain number so it can go into statement text.
    QString NumberLiteral(int column, const QString& value);
    // The date parser's text for the column's format. On Oracle a date it cannot hold
    // (infinity, past 9999 AD or before 4712 BC) raises a row error.
    QString FormatDateValue(const QString& column, const QString& value);
    // When the value is NaN or an infinity: for an Oracle BINARY_DOUBLE or BINARY_FLOAT column
    // the text Oracle reads for it ("NaN", "Inf", "-Inf"), for a PostgreSQL destination
    // PostgreSQL's spelling ("NaN", "Infinity", "-Infinity"); empty otherwise.
    QString FloatSpecialText(int column, const QString& value);
    // Throws, naming the column, for a number an Oracle NUMBER column cannot hold as it is: more
    // than 38 significant digits (it would round them), a magnitude of 1E126 or more (overflow)
    // or a non-zero one below 1E-130 (it would become 0).
    void CheckNumberDigits(int column, QStringView number);
    // Throws, naming the column, for an empty value of an Oracle NOT NULL column: Oracle stores
    // '' as NULL, so the row cannot go in.
    void CheckNotEmpty(int column, const QString& value);
    // The value as an Oracle INTERVAL DAY TO SECOND column reads it: a time of day
    // ("13:45:00.000000") as "0 13:45:00.000000"; other values and columns unchanged. The time
    // 24:00:00, which PostgreSQL allows and a day-to-second interval of no days does not, is a
    // row error.
    QString IntervalValue(int column, const QString& value);
    bool IsNullIf(const QString& column, const QString& value) const;
    static bool IsNullDate(const QString& value);

    bool HasColumnOfDBType(const QString& typeName) const;
    bool HasLobColumns() const { return !FLobColumns.isEmpty(); }
    bool HasBinaryLob() const { return FHasBinaryLob; }
    TFieldType GetFieldType(int column) const;
    QString GetParamName(int column) const { return FParamNames.value(column); }
    const QStringList& ParamNames() const { return FParamNames; }
    const QStringList& DateColumns() const { return FDateColumns; }
    const QStringList& NumberColumns() const { return FNumberColumns; }
    const QStringList& LobColumns() const { return FLobColumns; }
    void SetDateColumns(const QStringList& columns) {
        FDateColumns = columns;
        FColumnFacts.clear();
    }
    // The kind of a column's source values, for a destination known only to a script (no field
    // types): a date column without a format is read with the mask of that kind.
    void SetSourceDateKind(const QString& column, TFieldType kind) {
        FSourceDateKinds.insert(column.toLower(), kind);
        FColumnFacts.clear();
    }
    // Numeric columns of the source, used when statements are written to a file.
    void SetSourceNumberColumns(const QStringList& columns) {
        FSourceNumberColumns = columns;
        FColumnFacts.clear();
    }
    QStringList FieldNames() const;

    static QString ParamNameFor(const QString& column, const QStringList& taken);

private:
    TTableStruct& Struct() const;
    void MakeParamNames();
    void ClassifyColumns();
    TSqlTemplate::TExpression ValueExpression(int column) const;
    TSqlTemplate::TExpression DateExpression(int column) const;
    TSqlTemplate::TExpression TypedParamExpression(int column) const;
    TSqlTemplate ValuesTemplate() const;
    TSqlTemplate GetInsertTemplate() const;
    TSqlTemplate GetUpdateTemplate() const;
    TSqlTemplate GetUpsertTemplate() const;
    QString ColumnDBType(int column) const;
    // A PostgreSQL destination given a value for an identity column GENERATED ALWAYS.
    bool OverridesSystemValue() const;

    // What FillLiteral needs of a column, looked up by name once per preparation instead of
    // once per value.
    struct TColumnFacts {
        enum class TClass { Date, Boolean, Number, Other };
        QString Name;
        TClass Class = TClass::Other;
        bool HasNullIf = false;
        QString NullIf;
        QString DateFormat;
        char FloatSuffix = 0;       // 'd' or 'f': an Oracle BINARY_DOUBLE or BINARY_FLOAT column
        bool OracleNumber = false;  // an Oracle NUMBER column: 38 significant digits at most
        bool OracleNotNull = false; // an Oracle NOT NULL column: '' would be stored as NULL
        bool DaySecond = false;     // an Oracle INTERVAL DAY TO SECOND column
        bool National = false;      // an Oracle NCHAR, NVARCHAR2 or NCLOB column: N'' literals
        char EmptyLob = 0;          // 'b' or 'c': an Oracle BLOB or CLOB/NCLOB column
        bool SignedZero = false;    // a floating-point column that keeps minus zero
        // An Oracle date column read with its kind's mask (no format chosen, none detected):
        // each value is fitted to it.
        bool KindMask = false;
        bool MaskZone = false;      // that mask reads a zone offset
        bool NumberText = false;    // an Oracle NUMBER column whose values go as text
    };
    // The text of a PostgreSQL date or time stamp fitted to its kind's mask: an offset the
    // mask has no place for is dropped (the column keeps the time as written), and a time
    // without a fraction gets ".0" where the mask reads one before other elements.
    static QString FitToKindMask(const QString& value, bool maskZone);
    const TColumnFacts& Facts(int column);
    TLiteral NumberForm(const TColumnFacts& facts, int column, const QString& number);
    void ResolveColumnFacts();
    void CheckOracleDate(const QString& column, const QString& value);
    // A value whose zone offset has seconds, which Oracle cannot read, with one of whole minutes.
    QString OracleOffset(const QString& column, const QString& value) const;

    std::vector<TColumnFacts> FColumnFacts;
    // The mask each column's dates are read with: its format, or for an Oracle date column
    // without one (empty, or "auto detect" that found nothing) the mask of its kind.
    QStringList FDateMasks;
    QHash<QString, TFieldType> FSourceDateKinds;
    QString DateMask(int column) const;
    QString FCurrentDateFunction;
    // A PostgreSQL destination: Booleans as True/False, NaN and the infinities as values.
    bool FPostgresDest = false;
    bool FScriptLiterals = false;
    bool FOracleDest = false;
    bool FHasBinaryLob = false;
    QStringList FParamNames;
    QStringList FDateColumns;
    QStringList FNumberColumns;
    QStringList FLobColumns;
    std::vector<TSqlTemplate::TExpression> FValueExpressions;
    TNumberFormatParser FNumberParser;
    std::vector<TNumberFormat> FNumberFormats;
    QStringList FSourceNumberColumns;
    TTableStruct* FTableStruct = nullptr;
    std::unique_ptr<TDBHelper> FHelper;
};
