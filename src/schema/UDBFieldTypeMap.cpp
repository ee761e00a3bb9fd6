#include "schema/UDBFieldTypeMap.h"

#include "base/ULog.h"
#include "db/UDBHelper.h"
#include "db/UDBObjectFactory.h"
#include "db/UDBUtil.h"

#include <QRegularExpression>
#include <optional>

namespace {

using TSourceRow = TDBFieldTypeMap::TSourceRow;
using TDestRow = TDBFieldTypeMap::TDestRow;

// PostgreSQL type names as the dictionary gives them (the information schema's data_type,
// lower-cased, with "(n)" or "(p,s)" for character and numeric types), to generic words.
// Every type of the server's catalog has a row, so no column falls to the "other" type by
// accident.
constexpr TSourceRow kPostgresToGeneric[] = {
    {"smallint", "int", ""},
    {"integer", "int", ""},
    {"bigint", "bigint", ""},
    // A serial column reads as integer with a sequence default; the designer offers the names.
    {"smallserial", "int", ""},
    {"serial", "int", ""},
    {"bigserial", "bigint", ""},
    // Object identifiers and transaction counters are unsigned whole numbers.
    {"oid", "bigint", ""},
    {"xid", "bigint", ""},
    {"xid8", "bigint", ""},
    {"cid", "bigint", ""},
    {"decimal", "decimal", ""},
    {"numeric", "numeric", ""},
    {"real", "real", ""},
    {"double", "double", ""},
    {"double precision", "double", ""},
    {"money", "money", ""},
    // Fixed-length text keeps its length; its characters may be of any script.
    {"char", "nchar", ""},
    {"character", "nchar", ""},
    // The one-byte internal type, which the catalog names with its quotes.
    {"\"char\"", "char", "(1)"},
    {"varchar", "nvarchar", ""},
    {"character varying", "nvarchar", ""},
    // Identifiers: at most 63 bytes.
    {"name", "nvarchar", "(63)"},
    {"text", "clob", ""},
    // JSON documents have no length limit; Oracle keeps JSON as text in a large object.
    {"json", "clob", ""},
    {"jsonb", "clob", ""},
    {"jsonpath", "clob", ""},
    {"xml", "xml", ""},
    {"bytea", "blob", ""},
    {"boolean", "bit", ""},
    // Bit strings travel as texts of 0 and 1; a binary type would read such a text as hex digits.
    {"bit", "varchar", ""},
    {"bit varying", "varchar", ""},
    {"date", "date", ""},
    {"time", "time", ""},
    {"time without time zone", "time", ""},
    // The offset is part of the value and Oracle has no time-of-day type with one: the text
    // ("13:45:00.123456+05:30") keeps it whole.
    {"time with time zone", "varchar", "(32)"},
    {"timestamp", "timestamp", ""},
    {"timestamp without time zone", "timestamp", ""},
    {"timestamp with time zone", "timestamptz", ""},
    // Oracle's interval types hold either years and months or days and seconds, never
    // "1 mon 2 days" together; the text keeps every part.
    {"interval", "varchar", ""},
    // The 36-character canonical text.
    {"uuid", "varchar", "(36)"},
    // Network addresses: at most 43 characters (IPv6 with a mask).
    {"cidr", "varchar", ""},
    {"inet", "varchar", ""},
    {"macaddr", "varchar", ""},
    {"macaddr8", "varchar", ""},
    // Geometric values of fixed size fit the default text length; paths and polygons have any
    // number of points.
    {"point", "varchar", ""},
    {"line", "varchar", ""},
    {"lseg", "varchar", ""},
    {"box", "varchar", ""},
    {"circle", "varchar", ""},
    {"path", "clob", ""},
    {"polygon", "clob", ""},
    // Catalog references print as object names; procedure and operator references print whole
    // signatures.
    {"regclass", "nvarchar", ""},
    {"regcollation", "nvarchar", ""},
    {"regconfig", "nvarchar", ""},
    {"regdictionary", "nvarchar", ""},
    {"regnamespace", "nvarchar", ""},
    {"regoper", "nvarchar", ""},
    {"regproc", "nvarchar", ""},
    {"regrole", "nvarchar", ""},
    {"regtype", "nvarchar", ""},
    {"regoperator", "nvarchar", "(2000)"},
    {"regprocedure", "nvarchar", "(2000)"},
    {"refcursor", "nvarchar", ""},
    // Role names and privilege letters.
    {"aclitem", "nvarchar", ""},
    // Row addresses "(block,item)" and log positions "16/B374D848".
    {"tid", "varchar", ""},
    {"pg_lsn", "varchar", ""},
    // Search documents, snapshots, plan trees and statistics have no length limit.
    {"tsvector", "clob", ""},
    {"tsquery", "clob", ""},
    {"gtsvector", "clob", ""},
    {"txid_snapshot", "clob", ""},
    {"pg_snapshot", "clob", ""},
    {"pg_node_tree", "clob", ""},
    {"pg_ndistinct", "clob", ""},
    {"pg_dependencies", "clob", ""},
    {"pg_mcv_list", "clob", ""},
    {"pg_brin_bloom_summary", "clob", ""},
    {"pg_brin_minmax_multi_summary", "clob", ""},
    // Ranges of fixed-size bounds are short texts; numeric bounds and multiranges are not.
    {"int4range", "varchar", ""},
    {"int8range", "varchar", ""},
    {"daterange", "varchar", ""},
    {"tsrange", "varchar", ""},
    {"tstzrange", "varchar", ""},
    {"numrange", "clob", ""},
    {"int4multirange", "clob", ""},
    {"int8multirange", "clob", ""},
    {"nummultirange", "clob", ""},
    {"datemultirange", "clob", ""},
    {"tsmultirange", "clob", ""},
    {"tstzmultirange", "clob", ""},
    // The information schema names every array type ARRAY; an array's text has no length limit.
    {"array", "clob", ""},
    // Types of extensions come as USER-DEFINED with no length; a large object of national
    // characters holds any of their texts.
    {"user-defined", "nclob", ""},
    // The dictionary writes an enum as enum(n), n the bytes of its longest label.
    {"enum", "varchar", ""},
};

// Oracle type names as the dictionary gives them ("number(p,s)", "varchar2(n)", "timestamp(6)").
constexpr TSourceRow kOracleToGeneric[] = {
    {"binary_double", "double", ""},
    {"binary_float", "float", ""},
    {"long", "blob", ""},
    {"long raw", "clob", ""},
    {"blob", "blob", ""},
    {"clob", "clob", ""},
    {"nclob", "nclob", ""},
    {"char", "char", ""},
    {"nchar", "nchar", ""},
    {"varchar2", "varchar", ""},
    {"nvarchar2", "nvarchar", ""},
    // Oracle's date carries a time of day.
    {"date", "datetime", ""},
    {"timestamp", "timestamp", ""},
    {"number", "decimal", ""},
    {"raw", "raw", ""},
};

constexpr TDestRow kGenericToOracle[] = {
    {"char", "char"},
    {"nchar", "nchar"},
    {"varchar", "varchar2"},
    {"nvarchar", "nvarchar2"},
    {"blob", "blob"},
    {"clob", "clob"},
    {"nclob", "nclob"},
    {"raw", "raw"},
    {"bigint", "number"},
    {"int", "number"},
    {"bit", "number(1)"},
    {"xml", "nclob"},
    {"date", "date"},
    // Oracle has no time-of-day type; an interval of less than a day holds the time to the
    // microsecond, where a DATE would need a day it does not have.
    {"time", "interval day(0) to second(6)"},
    {"datetime", "date"},
    {"timestamp", "timestamp"},
    {"timestamptz", "timestamp with time zone"},
    // IEEE values: NUMBER overflows past 1e126 and has no NaN or infinities.
    {"real", "binary_float"},
    {"double", "binary_double"},
    {"decimal", "number"},
    {"float", "number"},
    {"numeric", "number"},
    {"money", "number"},
    {"other", "varchar2"},
};

constexpr TDestRow kGenericToPostgres[] = {
    {"char", "char"},
    {"nchar", "char"},
    {"varchar", "varchar"},
    {"nvarchar", "varchar"},
    {"blob", "bytea"},
    {"clob", "text"},
    {"nclob", "text"},
    {"raw", "bytea"},
    {"bigint", "bigint"},
    {"int", "bigint"},
    {"bit", "boolean"},
    {"xml", "xml"},
    {"date", "date"},
    {"time", "time"},
    {"datetime", "timestamp"},
    {"timestamp", "timestamp"},
    {"timestamptz", "timestamp with time zone"},
    {"real", "real"},
    {"double", "decimal"},
    {"decimal", "decimal"},
    {"float", "real"},
    {"numeric", "numeric"},
    {"money", "decimal"},
    {"other", "varchar"},
};

// What an Oracle column can hold. NVARCHAR2 and NCHAR count two bytes a character, so
// 4000 and 2000 bytes give 2000 and 1000 characters.
// Their lengths count UTF-16 code units (the national character set AL16UTF16), where
// PostgreSQL's varchar(n) and char(n) count characters: a character outside the Basic
// Multilingual Plane (an emoji) takes two units, so a national column from PostgreSQL is twice
// as long, and a large object where that passes the limit.
constexpr int kUtf16UnitsPerCharacter = 2;
constexpr int kOracleMaxNVarcharLength = 2000;
constexpr int kOracleMaxCharLength = 2000;
constexpr int kOracleMaxNCharLength = 1000;
constexpr int kOracleMaxNumberPrecision = 38;
constexpr int kOracleMinNumberScale = -84;
constexpr int kOracleMaxNumberScale = 127;

template <class Row>
const Row* FindRow(std::span<const Row> rows, const QString& name, const char* Row::*key) {
    for (const Row& row : rows)
        if (name.compare(QLatin1String(row.*key), Qt::CaseInsensitive) == 0) return &row;
    return nullptr;
}

QString DestName(std::span<const TDestRow> rows, const QString& generic) {
    const TDestRow* row = FindRow(rows, generic, &TDestRow::Generic);
    if (!row) row = FindRow(rows, QStringLiteral("other"), &TDestRow::Generic);
    return row ? QString::fromLatin1(row->Name) : QString();
}

// The whole number between "(" and ")" of a type text, or nothing.
std::optional<int> LengthOf(const QString& type) {
    const qsizetype open = type.indexOf(u'(');
    const qsizetype close = type.indexOf(u')', open + 1);
    if (open < 0 || close < 0) return std::nullopt;
    bool ok = false;
    const int n = type.mid(open + 1, close - open - 1).trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

bool IsValidOracleNumber(const QString& type) {
    static const QRegularExpression pattern(QStringLiteral("^number\\((\\d+)(?:,(-?\\d+))?\\)$"));
    const QRegularExpressionMatch m = pattern.match(type);
    if (!m.hasMatch()) return true;  // not a number with precision: nothing to check
    const int precision = m.captured(1).toInt();
    const int scale = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
    return precision >= 1 && precision <= kOracleMaxNumberPrecision && scale >= kOracleMinNumberScale &&
           scale <= kOracleMaxNumberScale;
}

}  // namespace

TDBFieldTypeMap::TDBFieldTypeMap() = default;
TDBFieldTypeMap::~TDBFieldTypeMap() = default;

void TDBFieldTypeMap::SetSourceDBType(const QString& name) {
    FSourceDBType = name;
    FSourceKind = GetShortDBType(name).toLower();
    if (FSourceKind == QLatin1String("postgres"))
        FSourceMap = kPostgresToGeneric;
    else if (FSourceKind == QLatin1String("oracle"))
        FSourceMap = kOracleToGeneric;
}

void TDBFieldTypeMap::SetDestDBType(const QString& name) {
    FDestDBType = name;
    FDestKind = GetShortDBType(name).toLower();
    if (FDestKind == QLatin1String("postgres"))
        FDestMap = kGenericToPostgres;
    else if (FDestKind == QLatin1String("oracle"))
        FDestMap = kGenericToOracle;
    else
        return;
    FDestHelper = TDBObjectFactory::NewDBHelper(name);
}

QString TDBFieldTypeMap::GetBaseType(const QString& type) {
    QString base = type.trimmed().toLower();
    // "integer[]", "character varying[]": every array is one kind of value to another database.
    if (base.endsWith(QLatin1String("[]"))) return QStringLiteral("array");
    if (base.contains(u'(') && !base.contains(QLatin1String("(max)"))) base = base.left(base.indexOf(u'('));
    return base;
}

bool TDBFieldTypeMap::KnowsSourceType(const QString& type) const {
    return FindRow(FSourceMap, GetBaseType(type), &TSourceRow::Name) != nullptr;
}

QString TDBFieldTypeMap::ConvertType(const QString& type) const {
    if (FSourceMap.empty() || FDestMap.empty()) return {};
    const QString base = GetBaseType(type);
    const qsizetype at = type.indexOf(base);
    QString suffix = at < 0 || base == QLatin1String("array") ? QString() : type.mid(at + base.size());

    QString generic;
    const TSourceRow* row = FindRow(FSourceMap, base, &TSourceRow::Name);
    if (!row) {
        generic = QStringLiteral("other");
    } else {
        generic = QString::fromLatin1(row->Generic);
        if (FSourceKind == QLatin1String("oracle")) {
            // number(p,0) and number without precision hold whole numbers as the dictionary
            // reads them; a time stamp's fraction digits are the destination's business.
            if (base == QLatin1String("number") && (suffix.contains(QLatin1String(",0")) || suffix == QLatin1String("(,)"))) {
                generic = QStringLiteral("bigint");
                suffix.clear();
            } else if (base == QLatin1String("timestamp")) {
                suffix.clear();
            }
        }
        if (FSourceKind == QLatin1String("postgres") &&
            (base == QLatin1String("varchar") || base == QLatin1String("character varying")) &&
            (suffix.isEmpty() || suffix == QLatin1String("()"))) {
            // A varchar without a length holds texts of any length, as text does.
            generic = QStringLiteral("clob");
            suffix.clear();
        }
        if (suffix.isEmpty()) suffix = QString::fromLatin1(row->SizeWhenAbsent);
    }

    QString result = DestName(FDestMap, generic);
    if (FDestKind == QLatin1String("oracle") && FSourceKind == QLatin1String("postgres") &&
        (generic == QLatin1String("nvarchar") || generic == QLatin1String("nchar")))
        if (const std::optional<int> length = LengthOf(suffix); length && *length > 0)
            suffix = QStringLiteral("(%1)").arg(qint64(*length) * kUtf16UnitsPerCharacter);
    if (suffix == QLatin1String("(,)"))
        suffix.clear();
    else if (suffix == QLatin1String("(0)"))
        suffix = QStringLiteral("(255)");
    result = AdjustTypeForDest(result.trimmed() + suffix);
    TLog::GetLogger().Info(QStringLiteral("TDBFieldTypeMap.ConvertType: ") + FSourceDBType + u' ' + type +
                           QStringLiteral(" => ") + FDestDBType + u' ' + result);
    return result;
}

QString TDBFieldTypeMap::AdjustTypeForDest(const QString& type) const {
    static const QStringList bareTextTypes{QStringLiteral("varchar"), QStringLiteral("varchar2"),
                                           QStringLiteral("nvarchar"), QStringLiteral("nvarchar2"),
                                           QStringLiteral("char"), QStringLiteral("nchar")};
    if (bareTextTypes.contains(type)) return type + QStringLiteral("(255)");
    const bool varcharWithLength = IsVarcharWithLength(type);
    if (varcharWithLength) {
        const qsizetype open = type.indexOf(u'(');
        const QString n = type.mid(open + 1, type.indexOf(u')', open) - open - 1);
        if (n.compare(QLatin1String("MAX"), Qt::CaseInsensitive) != 0 && !LengthOf(type))
            return type.left(open) + QStringLiteral("(255)");
    }
    const int length = LengthOf(type).value_or(0);
    if (FDestKind == QLatin1String("oracle")) {
        if (varcharWithLength && length > kOracleMaxNVarcharLength)
            return type.contains(QLatin1String("nvarchar2")) ? QStringLiteral("nclob") : QStringLiteral("clob");
        if (type.startsWith(QLatin1String("nchar(")) && length > kOracleMaxNCharLength) return QStringLiteral("nclob");
        if (type.startsWith(QLatin1String("char(")) && length > kOracleMaxCharLength) return QStringLiteral("clob");
        // NUMBER without precision holds any value up to 38 significant digits.
        if (!IsValidOracleNumber(type)) return QStringLiteral("number");
    } else if (FDestKind == QLatin1String("postgres")) {
        if (type.contains(QLatin1String("bytea"))) return QStringLiteral("bytea");
    }
    return type;
}

QString TDBFieldTypeMap::FixSameDBType(const QString& type) const {
    if (FDestKind == QLatin1String("oracle")) {
        if (type == QLatin1String("number(,)")) return QStringLiteral("number");
    } else if (FDestKind == QLatin1String("postgres")) {
        if (type == QLatin1String("numeric(,)")) return QStringLiteral("numeric");
        // A varchar of no declared length takes texts of any length; 255 would refuse longer rows.
        if (type == QLatin1String("character varying()")) return QStringLiteral("character varying");
        if (type == QLatin1String("character")) return QStringLiteral("character(255)");
        // A bit string of no declared length takes any length.
        if (type == QLatin1String("bit varying()")) return QStringLiteral("bit varying");
        // Arrays of built-in types come named with their element ("integer[]") and stay so; the
        // information schema names no element of other arrays nor any enum type: text.
        if (type == QLatin1String("array") || type == QLatin1String("user-defined")) return QStringLiteral("text");
        if (type.startsWith(QLatin1String("enum("))) return QStringLiteral("varchar") + type.mid(4);
    }
    return type;
}

TNameValueList TDBFieldTypeMap::ConvertTypes(const TNameValueList& types) const {
    TNameValueList result;
    // Compared by kind: "PostgreSQL" and "Postgres" are the same database.
    const bool sameKind = FSourceKind == FDestKind;
    for (qsizetype i = 0; i < types.Count(); ++i) {
        const QString value = types.ValueFromIndex(i);
        const QString converted = sameKind ? FixSameDBType(value) : ConvertType(value);
        // Added, not set: two columns whose names differ only in case keep a type each.
        if (!converted.isEmpty()) result.Add(types.Name(i) + u'=' + converted);
    }
    if (!sameKind && FDestHelper) {
        QStringList lines = result.Lines();
        FDestHelper->AddExtraTypeNames(lines);
        result = TNameValueList(lines);
    }
    return result;
}
