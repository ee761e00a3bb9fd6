#include "engine/USqlCreator.h"

#include "base/ULog.h"
#include "db/UDBHelper.h"
#include "db/UDBObjectFactory.h"
#include "db/UDBUtil.h"
#include "engine/UOracleDateFormatParser.h"
#include "engine/USqlPlusScript.h"
#include "engine/UTableStruct.h"
#include "platform/UBoolText.h"
#include "platform/UException.h"

#include <QRegularExpression>
#include <cstring>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool ContainsName(const QStringList& list, const QString& name) { return list.contains(name, Qt::CaseInsensitive); }

// Whether a list of columns names the column: exactly, or in another case when that spelling
// is no column of its own (two columns whose names differ only in case stay apart).
bool NamesColumn(const QStringList& list, const QString& name, const QStringList& columns) {
    if (list.contains(name)) return true;
    for (const QString& entry : list)
        if (entry.compare(name, Qt::CaseInsensitive) == 0 && !columns.contains(entry)) return true;
    return false;
}

// The column's position: its exact name first, else the first in another case.
qsizetype IndexOfColumn(const QStringList& columns, const QString& name) {
    const qsizetype exact = columns.indexOf(name);
    if (exact >= 0) return exact;
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// The value as it goes into one line of statement text: "'&" read as "&" (a value typed as
// "'&x" by scripts written for other tools means the text "&x"), line breaks as blanks. One
// scan finds the common value that needs neither and hands it back unallocated.
QString StatementValue(const QString& value) {
    const char16_t* data = reinterpret_cast<const char16_t*>(value.constData());
    const qsizetype n = value.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = data[i];
        if (c == u'\r' || c == u'\n' || (c == u'\'' && i + 1 < n && data[i + 1] == u'&')) {
            QString cleaned = value;
            cleaned.replace(QLatin1String("'&"), QLatin1String("&"));
            cleaned.replace(u'\r', u' ');
            cleaned.replace(u'\n', u' ');
            return cleaned;
        }
    }
    return value;
}

// The text lower-cased and trimmed; the text itself, unallocated, when it is both already.
QString LowerTrimmed(const QString& text) {
    if (text.isEmpty()) return text;
    bool plain = !text.front().isSpace() && !text.back().isSpace();
    for (qsizetype i = 0; plain && i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80 || (c >= u'A' && c <= u'Z')) plain = false;
    }
    return plain ? text : text.toLower().trimmed();
}

// The spelling PostgreSQL gives NaN and the infinities, for a lower-cased number text that
// names one of them; nothing otherwise.
const char* SpecialNumberWord(const QString& lower) {
    if (lower == u"nan") return "NaN";
    if (lower == u"infinity" || lower == u"+infinity" || lower == u"inf" || lower == u"+inf") return "Infinity";
    if (lower == u"-infinity" || lower == u"-inf") return "-Infinity";
    return nullptr;
}

bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// A number text that reads as minus zero ("-0", "-0.000", "-0e5"): the sign is part of a
// floating-point value.
bool IsNegativeZero(QStringView text) {
    if (text.size() < 2 || text.front() != u'-') return false;
    bool digit = false;
    for (qsizetype i = 1; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'e' || c == u'E') break;
        if (c == u'0')
            digit = true;
        else if (c != u'.')
            return false;
    }
    return digit;
}

// text equals the lower-case ASCII word in any letter case; no allocation, as it runs for
// every Boolean value.
bool IsWordAnyCase(QStringView text, const char* word) {
    const qsizetype n = qsizetype(std::strlen(word));
    if (text.size() != n) return false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if ((c >= u'A' && c <= u'Z' ? c + 32 : c) != char16_t(word[i])) return false;
    }
    return true;
}

bool IsPlainAsciiNumber(const QString& text) {
    // [-+]? (digits [. digits*] | . digits) ([eE] [-+]? digits)?
    const qsizetype n = text.size();
    qsizetype i = 0;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) ++i;
    const qsizetype intStart = i;
    while (i < n && IsAsciiDigit(text[i])) ++i;
    const bool hasInt = i > intStart;
    if (i < n && text[i] == u'.') {
        ++i;
        const qsizetype fracStart = i;
        while (i < n && IsAsciiDigit(text[i])) ++i;
        if (!hasInt && i == fracStart) return false;
    } else if (!hasInt) {
        return false;
    }
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < n && (text[i] == u'-' || text[i] == u'+')) ++i;
        const qsizetype expStart = i;
        while (i < n && IsAsciiDigit(text[i])) ++i;
        if (i == expStart) return false;
    }
    return i == n;
}

bool IsPlainNumber(const QString& text) {
    if (IsPlainAsciiNumber(text)) return true;
    for (QChar c : text)
        if (c.unicode() >= 0x80) {
            // Digits of other scripts count too; the expression knows them all.
            static const QRegularExpression number(QStringLiteral(R"(^[-+]?(\d+(\.\d*)?|\.\d+)([eE][-+]?\d+)?$)"));
            return number.match(text).hasMatch();
        }
    return false;
}

// A date text that StatementValue and LowerTrimmed would both give back unchanged: nothing to
// clean, no capital, no blank at either end. Checked in one pass, as it is for every date value.
bool IsPlainDateText(const QString& text) {
    if (text.isEmpty() || text.front() == u' ' || text.back() == u' ') return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80 || u < 0x20 || (u >= u'A' && u <= u'Z') || u == u'\'') return false;
    }
    return true;
}

// A private-use character that none of the texts holds, to stand for value slots while the
// dialect helper composes a statement.
QChar SlotSentinel(const QStringList& texts) {
    for (char16_t c = 0xE000; c < 0xF8FF; ++c) {
        bool used = false;
        for (const QString& text : texts)
            if (text.contains(QChar(c))) {
                used = true;
                break;
            }
        if (!used) return QChar(c);
    }
    throw Exception(QStringLiteral("TSqlCreator: no free character to mark value slots"));
}

}  // namespace

TSqlCreator::TSqlCreator() = default;
TSqlCreator::~TSqlCreator() = default;

void TSqlCreator::SetTableStruct(TTableStruct& tableStruct) {
    FTableStruct = &tableStruct;
    FHelper = TDBObjectFactory::NewDBHelper(tableStruct.DBType);
    FColumnFacts.clear();
}

TTableStruct& TSqlCreator::Struct() const {
    if (!FTableStruct) throw Exception(QStringLiteral("TSqlCreator: the table structure is not set"));
    return *FTableStruct;
}

TDBHelper& TSqlCreator::Helper() const {
    if (!FHelper) throw Exception(QStringLiteral("TSqlCreator: the table structure is not set"));
    return *FHelper;
}

QStringList TSqlCreator::FieldNames() const { return FTableStruct ? FTableStruct->FieldNames : QStringList(); }

QString TSqlCreator::ParamNameFor(const QString& column, const QStringList& taken) {
    QString name = MakeParamName(column);
    while (ContainsName(taken, name)) {
        const QString kept = name.left(26);
        int counter = 1;
        if (name.size() > 26 && name.at(26) == u'_') {
            bool ok = false;
            const int n = name.mid(27).toInt(&ok);
            counter = ok ? n + 1 : 1;
        }
        name = kept + u'_' + QString::number(counter).rightJustified(3, u'0');
    }
    return name;
}

void TSqlCreator::MakeParamNames() {
    FParamNames.clear();
    for (const QString& column : Struct().FieldNames) FParamNames << ParamNameFor(column, FParamNames);
}

void TSqlCreator::ClassifyColumns() {
    TTableStruct& s = Struct();
    FDateColumns.clear();
    FNumberColumns.clear();
    FLobColumns.clear();
    FHasBinaryLob = false;
    if (s.FieldTypes.isEmpty()) {
        FDateColumns = s.DateFormats.Names();
        FNumberColumns = FSourceNumberColumns.isEmpty() ? s.NumberColumns : FSourceNumberColumns;
        return;
    }
    for (const QString& column : s.FieldNames) {
        const TFieldType kind = s.FieldType(column);
        if (IsDateTimeType(kind))
            FDateColumns << column;
        else if (IsNumericType(kind))
            FNumberColumns << column;
        else if (IsLobType(kind)) {
            FLobColumns << column;
            if (IsBinaryLobType(kind)) FHasBinaryLob = true;
        }
    }
}

void TSqlCreator::PrepareSql() {
    TTableStruct& s = Struct();
    s.DateParser().ResetCaches();
    MakeParamNames();
    ClassifyColumns();
    FNumberFormats.assign(size_t(s.FieldNames.size()), TNumberFormat::nfUndefined);
    FDateMasks.clear();
    const bool oracle = GetShortDBType(s.DBType).toLower() == u"oracle";
    for (const QString& name : s.FieldNames) {
        QString mask = s.DateFormats.Value(name);
        // Without a mask Oracle reads a date text through the session's NLS format, which
        // reads none of PostgreSQL's texts.
        if (oracle && (mask.trimmed().isEmpty() || mask.compare(TDateFormatParser::kAutoDetect, Qt::CaseInsensitive) == 0)) {
            const TFieldType kind =
                s.FieldTypes.isEmpty() ? FSourceDateKinds.value(name.toLower(), TFieldType::ftUnknown) : s.FieldType(name);
            const QString own = s.DateParser().KindDBFormat(kind);
            if (!own.isEmpty() && NamesColumn(FDateColumns, name, Struct().FieldNames)) mask = own;
        }
        FDateMasks << mask;
    }
    FValueExpressions.clear();
    for (int i = 0; i < s.FieldNames.size(); ++i) FValueExpressions.push_back(ValueExpression(i));
    ResolveColumnFacts();
}

QString TSqlCreator::DateMask(int column) const {
    if (column >= 0 && column < FDateMasks.size()) return FDateMasks[column];
    return Struct().DateFormats.Value(Struct().FieldNames.value(column));
}

QString TSqlCreator::FitToKindMask(const QString& value, bool maskZone) {
    // value: "YYYY-MM-DD[ HH:MI:SS[.f]][±HH[:MI[:SS]]][ BC]"; found from the end, no copy
    // unless something changes.
    qsizetype end = value.size();
    if (value.endsWith(QLatin1String(" BC"))) end -= 3;
    // A zone offset: sign, two digits, then ":dd" pairs, after a time (a ':' before it).
    qsizetype zone = -1;
    for (qsizetype i = end - 1; i >= 0 && i >= end - 9; --i) {
        const QChar c = value[i];
        if (c == u'+' || c == u'-') {
            if (i + 3 <= end && i > 0 && IsAsciiDigit(value[i - 1]) && value.lastIndexOf(u':', i) > 0) zone = i;
            break;
        }
        if (!IsAsciiDigit(c) && c != u':') break;
    }
    const qsizetype timeEnd = zone >= 0 ? zone : end;
    // The seconds end where the time ends; a fraction is there when a point is in the time.
    const qsizetype colon = value.lastIndexOf(u':', timeEnd - 1);
    const bool hasTime = colon > 0 && value.indexOf(u' ') >= 0 && value.indexOf(u' ') < colon;
    const bool hasFraction = hasTime && value.indexOf(u'.', colon) >= 0 && value.indexOf(u'.', colon) < timeEnd;
    const bool dropZone = zone >= 0 && !maskZone;
    const bool addFraction = hasTime && !hasFraction && timeEnd < value.size() && !dropZone;
    if (!dropZone && !addFraction) return value;
    QString fitted = value.left(timeEnd);
    if (addFraction) fitted += QLatin1String(".0");
    if (!dropZone) fitted += QStringView(value).mid(timeEnd);
    else if (end < value.size()) fitted += QStringView(value).mid(end);
    return fitted;
}

QString TSqlCreator::ColumnDBType(int column) const { return Struct().FieldDBTypes.Value(Struct().FieldNames.value(column)); }

TSqlTemplate::TExpression TSqlCreator::TypedParamExpression(int column) const {
    const QString marker = u':' + GetParamName(column);
    const QString dbType = ColumnDBType(column);
    if (dbType.isEmpty()) return {QString(), marker, QString()};
    return TSqlTemplate::SplitAtMarker(Helper().GetParamExpression(GetParamName(column), dbType), marker);
}

TSqlTemplate::TExpression TSqlCreator::DateExpression(int column) const {
    TTableStruct& s = Struct();
    if (!Helper().NeedsStringToDateFunction()) return TypedParamExpression(column);
    const QString name = s.FieldNames.value(column);
    const TFieldType kind = s.FieldTypes.isEmpty() ? FSourceDateKinds.value(name.toLower(), TFieldType::ftDateTime)
                                                   : s.FieldType(name);
    const QString format = DateMask(column);
    const QString e = s.DateParser().GetTemplate(format, kind);
    if (e.trimmed().isEmpty() || e.compare(TDateFormatParser::kAutoDetect, Qt::CaseInsensitive) == 0)
        return TypedParamExpression(column);
    const QString marker = u':' + GetParamName(column);
    if (!e.contains(TDateFormatParser::kParamName))
        return {Helper().GetStringToDateFunction(kind) + u'(', marker,
                u',' + Helper().QuoteLiteral(e) + u')'};
    const qsizetype at = e.indexOf(TDateFormatParser::kParamName);
    return {e.left(at), marker, e.mid(at + TDateFormatParser::kParamName.size())};
}

TSqlTemplate::TExpression TSqlCreator::ValueExpression(int column) const {
    const QString name = Struct().FieldNames.value(column);
    if (NamesColumn(FLobColumns, name, Struct().FieldNames)) {
        const QString marker = u':' + GetParamName(column);
        const QString dbType = ColumnDBType(column);
        if (dbType.isEmpty()) return {QString(), marker, QString()};
        return TSqlTemplate::SplitAtMarker(Helper().GetLobParamExpression(GetParamName(column), dbType), marker);
    }
    if (NamesColumn(FDateColumns, name, Struct().FieldNames)) return DateExpression(column);
    return TypedParamExpression(column);
}

TSqlTemplate TSqlCreator::ValuesTemplate() const {
    TSqlTemplate t;
    for (int i = 0; i < int(FValueExpressions.size()); ++i) {
        if (i > 0) t.AddText(QStringLiteral(","));
        t.SetExpression(i, FValueExpressions[size_t(i)]);
        t.AddSlot(i);
    }
    return t;
}

bool TSqlCreator::OverridesSystemValue() const {
    const TTableStruct& s = Struct();
    if (!s.DBType.toLower().contains(QLatin1String("postgres"))) return false;
    for (const QString& column : s.AlwaysIdentityColumns)
        if (s.FieldNames.contains(column)) return true;
    return false;
}

QString TSqlCreator::GetInsertHead() const {
    // An identity column GENERATED ALWAYS keeps the source's values only when the statement
    // says so.
    return QStringLiteral("insert into ") + GetQualifiedTableName() + QStringLiteral(" (") +
           Helper().JoinQuotedNames(Struct().FieldNames) + QStringLiteral(") ") +
           (OverridesSystemValue() ? QStringLiteral("overriding system value ") : QString()) + kCrLf +
           QStringLiteral("  values");
}

TSqlTemplate TSqlCreator::GetRowValuesTemplate() const { return ValuesTemplate(); }

TSqlTemplate TSqlCreator::GetInsertTemplate() const {
    TSqlTemplate t;
    for (int i = 0; i < int(FValueExpressions.size()); ++i) t.SetExpression(i, FValueExpressions[size_t(i)]);
    t.AddText(GetInsertHead() + QStringLiteral(" ("));
    for (int i = 0; i < int(FValueExpressions.size()); ++i) {
        if (i > 0) t.AddText(QStringLiteral(","));
        t.AddSlot(i);
    }
    t.AddText(QStringLiteral(") "));
    return t;
}

TSqlTemplate TSqlCreator::GetUpdateTemplate() const {
    TTableStruct& s = Struct();
    TSqlTemplate t;
    for (int i = 0; i < int(FValueExpressions.size()); ++i) t.SetExpression(i, FValueExpressions[size_t(i)]);
    int keyColumn = -1;
    if (const qsizetype at = IndexOfColumn(s.FieldNames, s.UpdateKey); at >= 0) keyColumn = int(at);
    // Without a key column the statement would overwrite every row of the table.
    if (keyColumn < 0)
        throw Exception(QStringLiteral("The update key \"%1\" is not among the columns written to %2")
                            .arg(s.UpdateKey, GetQualifiedTableName()));
    if (s.FieldNames.size() < 2)
        throw Exception(QStringLiteral("No column besides the update key \"%1\" is written to %2")
                            .arg(s.UpdateKey, GetQualifiedTableName()));
    t.AddText(QStringLiteral("update ") + GetQualifiedTableName() + QStringLiteral(" set "));
    bool first = true;
    for (int i = 0; i < s.FieldNames.size(); ++i) {
        if (i == keyColumn) continue;
        if (!first) t.AddText(QStringLiteral(","));
        first = false;
        t.AddText(Helper().QuoteName(s.FieldNames[i]) + u'=');
        t.AddSlot(i);
    }
    t.AddText(kCrLf + QStringLiteral("where ") + Helper().QuoteName(s.FieldNames[keyColumn]) + u'=');
    t.AddSlot(keyColumn);
    t.AddText(QStringLiteral(" "));
    return t;
}

TSqlTemplate TSqlCreator::GetUpsertTemplate() const {
    TTableStruct& s = Struct();
    if (s.FieldNames.size() < 2)
        throw Exception(QStringLiteral("No column besides the update key \"%1\" is written to %2")
                            .arg(s.UpdateKey, GetQualifiedTableName()));
    // The helper composes the statement around stand-ins; the text is then cut at them.
    const QChar sentinel = SlotSentinel(QStringList(s.FieldNames) << s.SchemaName << s.TableName << s.UpdateKey);
    QStringList stand;
    for (int i = 0; i < s.FieldNames.size(); ++i) stand << sentinel + QString::number(i) + sentinel;
    QString sql = Helper().GetUpsertSQL(s.SchemaName, s.TableName, stand, s.FieldNames, s.UpdateKey);
    if (OverridesSystemValue()) {
        // The insert branch of the dialect's upsert: "INSERT INTO t (…) SELECT <values> WHERE NOT EXISTS …".
        const qsizetype select = sql.lastIndexOf(QLatin1String(") SELECT "));
        if (select >= 0) sql.insert(select + 2, QStringLiteral("OVERRIDING SYSTEM VALUE "));
    }
    TSqlTemplate t;
    for (int i = 0; i < int(FValueExpressions.size()); ++i) t.SetExpression(i, FValueExpressions[size_t(i)]);
    qsizetype pos = 0;
    while (pos < sql.size()) {
        const qsizetype open = sql.indexOf(sentinel, pos);
        if (open < 0) {
            t.AddText(sql.mid(pos));
            break;
        }
        const qsizetype close = sql.indexOf(sentinel, open + 1);
        t.AddText(sql.mid(pos, open - pos));
        t.AddSlot(sql.mid(open + 1, close - open - 1).toInt());
        pos = close + 1;
    }
    return t;
}

TSqlTemplate TSqlCreator::GetWriteTemplate() {
    PrepareSql();
    const QString loadType = Struct().LoadType.toLower();
    if (loadType == u"update") return GetUpdateTemplate();
    if (loadType == u"upsert") return GetUpsertTemplate();
    return GetInsertTemplate();
}

QString TSqlCreator::GetQualifiedTableName() const {
    return Helper().GetQualifiedName(Struct().SchemaName.trimmed(), Struct().TableName.trimmed());
}

QString TSqlCreator::GetTruncateSql() const { return QStringLiteral("truncate table ") + GetQualifiedTableName(); }
QString TSqlCreator::GetDeleteSql() const { return QStringLiteral("delete from ") + GetQualifiedTableName(); }

QString TSqlCreator::ParseNumber(int column, const QString& value, const QString& outputKind) {
    if (size_t(column) >= FNumberFormats.size()) FNumberFormats.resize(size_t(column) + 1, TNumberFormat::nfUndefined);
    TNumberFormat& format = FNumberFormats[size_t(column)];
    if (format == TNumberFormat::nfUndefined) {
        format = FNumberParser.DetectNumberFormat(value);
        TLog::GetLogger().Debug(QStringLiteral("In TSqlCreator.ParseNumber, ") + FieldNames().value(column) +
                                QStringLiteral(" => ") + NumberFormatName(format));
    }
    return FNumberParser.ConvertNumber(value, format, outputKind);
}

QString TSqlCreator::NumberLiteral(int column, const QString& value) {
    const QString number = ParseNumber(column, value, TNumberFormatParser::kSQLOutput).trimmed();
    if (!IsPlainNumber(number))
        throw Exception(QStringLiteral("'%1' is not a valid number for column %2").arg(value, FieldNames().value(column)));
    return number;
}

QString TSqlCreator::FormatDateValue(const QString& column, const QString& value) {
    if (FColumnFacts.empty()) ResolveColumnFacts();
    // One look-up of the column per value: its mask and its facts share the index.
    const qsizetype at = IndexOfColumn(Struct().FieldNames, column);
    const QString mask = at >= 0 ? DateMask(int(at)) : Struct().DateFormats.Value(column);
    if (!FOracleDest) return Struct().DateParser().FormatDateValue(value, mask);
    CheckOracleDate(column, value);
    const TColumnFacts* facts = at >= 0 && size_t(at) < FColumnFacts.size() ? &FColumnFacts[size_t(at)] : nullptr;
    const QString fitted = facts && facts->KindMask ? FitToKindMask(value, facts->MaskZone) : value;
    return Struct().DateParser().FormatDateValue(OracleOffset(column, fitted), mask);
}

QString TSqlCreator::OracleOffset(const QString& column, const QString& value) const {
    if (!TOracleDateFormatParser::HasOffsetSeconds(value)) return value;
    // A column that keeps the zone (or one whose kind is unknown) gets the same instant; one
    // that drops it gets the same wall-clock time.
    const TFieldType kind = Struct().FieldType(column);
    return TOracleDateFormatParser::WholeMinuteOffset(value, kind == TFieldType::ftTimeStampOffset ||
                                                                 kind == TFieldType::ftUnknown);
}

void TSqlCreator::CheckOracleDate(const QString& column, const QString& value) {
    // Oracle's dates run from 4712 BC to 9999 AD and know no infinity. Such a value is a row
    // error here: as text it would fail on the server, or be read as some other date.
    // The common case first, without copies: a value that starts with a year of at most four
    // digits (or a time other than 24:..) and ends in no era and no blank.
    if (!value.isEmpty() && IsAsciiDigit(value.front()) && !value.back().isSpace() &&
        !value.endsWith(QLatin1String(" BC"))) {
        qsizetype leading = 0;
        while (leading < value.size() && IsAsciiDigit(value[leading])) ++leading;
        if (leading <= 4 && !(leading == 2 && value.startsWith(QLatin1String("24:")))) return;
    }
    const QString v = value.trimmed();
    qsizetype digits = 0;
    while (digits < v.size() && IsAsciiDigit(v[digits])) ++digits;
    const bool bc = v.endsWith(QLatin1String(" BC"));
    const bool infinite = v.compare(QLatin1String("infinity"), Qt::CaseInsensitive) == 0 ||
                          v.compare(QLatin1String("-infinity"), Qt::CaseInsensitive) == 0;
    // PostgreSQL's time of day runs to 24:00:00, which no Oracle hour element reads.
    if (digits == 2 && v.startsWith(QLatin1String("24:")))
        throw Exception(QStringLiteral("The time %1 of column %2 is outside what Oracle can hold (hours 0 to 23)").arg(v, column));
    if (!infinite && digits <= 4 && !(bc && digits == 4 && v.left(4).toInt() > 4712)) return;
    throw Exception(QStringLiteral("The date %1 of column %2 is outside what Oracle can hold (4712 BC to 9999 AD, "
                                   "no infinity)")
                        .arg(v, column));
}

bool TSqlCreator::IsNullIf(const QString& column, const QString& value) const {
    const TTableStruct& s = Struct();
    const qsizetype index = s.NullIfValues.IndexOfName(column);
    return index >= 0 && value.compare(s.NullIfValues.ValueFromIndex(index), Qt::CaseInsensitive) == 0;
}

bool TSqlCreator::IsNullDate(const QString& value) {
    // Values come from a database with a NULL flag of their own: only that flag makes a NULL.
    // A date that reads 1899-12-31 is that date, and a text such as "null" or "-" is no date
    // (the destination refuses it as a row error). A text with nothing in it has no date to
    // give, as Oracle reads '' as NULL.
    return value.trimmed().isEmpty();
}

bool TSqlCreator::HasColumnOfDBType(const QString& typeName) const {
    const TNameValueList& types = Struct().FieldDBTypes;
    for (qsizetype i = 0; i < types.Count(); ++i)
        if (types.ValueFromIndex(i) == typeName) return true;
    return false;
}

TFieldType TSqlCreator::GetFieldType(int column) const { return Struct().FieldType(Struct().FieldNames.value(column)); }

void TSqlCreator::ResolveColumnFacts() {
    FOracleDest = GetShortDBType(Struct().DBType).toLower() == u"oracle";
    const TTableStruct& s = Struct();
    FColumnFacts.assign(size_t(s.FieldNames.size()), TColumnFacts());
    for (int i = 0; i < s.FieldNames.size(); ++i) {
        TColumnFacts& facts = FColumnFacts[size_t(i)];
        facts.Name = s.FieldNames[i];
        // The same order of tests as the literal rules: dates first, then Booleans, then numbers.
        if (NamesColumn(FDateColumns, facts.Name, s.FieldNames))
            facts.Class = TColumnFacts::TClass::Date;
        else if (s.FieldType(facts.Name) == TFieldType::ftBoolean)
            facts.Class = TColumnFacts::TClass::Boolean;
        else if (NamesColumn(FNumberColumns, facts.Name, s.FieldNames))
            facts.Class = TColumnFacts::TClass::Number;
        const qsizetype nullIf = s.NullIfValues.IndexOfName(facts.Name);
        facts.HasNullIf = nullIf >= 0;
        if (facts.HasNullIf) facts.NullIf = s.NullIfValues.ValueFromIndex(nullIf);
        facts.DateFormat = DateMask(i);
        if (FOracleDest && facts.Class == TColumnFacts::TClass::Date && facts.DateFormat != s.DateFormats.Value(facts.Name)) {
            facts.KindMask = true;
            facts.MaskZone = facts.DateFormat.contains(QLatin1String("TZH"));
        }
        const QString dbType = ColumnDBType(i).trimmed().toLower();
        if (FOracleDest) {
            facts.OracleNotNull = NamesColumn(s.NotNullColumns, facts.Name, s.FieldNames);
            facts.DaySecond = dbType.startsWith(QLatin1String("interval day"));
            facts.National = dbType.startsWith(QLatin1String("nchar")) || dbType.startsWith(QLatin1String("nvarchar2")) ||
                             dbType.startsWith(QLatin1String("nclob"));
            if (dbType == u"blob")
                facts.EmptyLob = 'b';
            else if (dbType == u"clob" || dbType == u"nclob")
                facts.EmptyLob = 'c';
            if (dbType.startsWith(QLatin1String("binary_double")))
                facts.FloatSuffix = 'd';
            else if (dbType.startsWith(QLatin1String("binary_float")))
                facts.FloatSuffix = 'f';
            else
                facts.OracleNumber = true;
            facts.SignedZero = facts.FloatSuffix != 0;
            facts.NumberText = facts.OracleNumber && s.FieldType(facts.Name) == TFieldType::ftFMTBcd;
        } else {
            facts.SignedZero = dbType.startsWith(QLatin1String("double")) || dbType.startsWith(QLatin1String("real")) ||
                               dbType.startsWith(QLatin1String("float")) ||
                               (dbType.isEmpty() && s.FieldType(facts.Name) == TFieldType::ftFloat);
        }
    }
    FCurrentDateFunction = Helper().GetCurrentDateFunction();
    FPostgresDest = s.DBType.toLower().contains(QLatin1String("postgres"));
}

const TSqlCreator::TColumnFacts& TSqlCreator::Facts(int column) {
    if (FColumnFacts.empty() || FColumnFacts.size() != size_t(Struct().FieldNames.size())) ResolveColumnFacts();
    if (column < 0 || size_t(column) >= FColumnFacts.size()) {
        // A column outside the mapping: no name, no class, as a lookup by an empty name gives.
        static const TColumnFacts kNone;
        return kNone;
    }
    return FColumnFacts[size_t(column)];
}

bool TSqlCreator::HasPlainValueExpressions() const {
    for (const TSqlTemplate::TExpression& e : FValueExpressions)
        if (!e.Before.isEmpty() || !e.After.isEmpty()) return false;
    return true;
}

TSqlCreator::TLiteral TSqlCreator::Literal(int column, const QString& value, bool isNull) {
    using TForm = TLiteral::TForm;
    const TColumnFacts& facts = Facts(column);
    if (isNull || (facts.HasNullIf && value.compare(facts.NullIf, Qt::CaseInsensitive) == 0)) return {TForm::NullWhole, {}};
    if (facts.OracleNotNull && value.isEmpty()) CheckNotEmpty(column, value);
    switch (facts.Class) {
        case TColumnFacts::TClass::Date: {
            const bool plain = IsPlainDateText(value);
            const QString v = plain ? value : StatementValue(value);
            const QString r = plain ? value : LowerTrimmed(v);
            if (IsNullDate(r)) return {TForm::NullWhole, {}};
            // StatementValue took every line break out, so the script need not look for them.
            if (r != FCurrentDateFunction) {
                if (!FOracleDest)
                    return {TForm::Quoted, Struct().DateParser().FormatDateValue(v, facts.DateFormat), true};
                CheckOracleDate(facts.Name, v);
                const QString fitted = facts.KindMask ? FitToKindMask(v, facts.MaskZone) : v;
                return {TForm::Quoted, Struct().DateParser().FormatDateValue(OracleOffset(facts.Name, fitted), facts.DateFormat),
                        true};
            }
            return {TForm::Whole, r};
        }
        case TColumnFacts::TClass::Boolean: {
            if (value.isEmpty()) return {TForm::Null, {}};
            // Boolean sources read as "True"/"False"; a number(1) column takes them as 1/0.
            const QStringView word = QStringView(value).trimmed();
            const bool truth = IsWordAnyCase(word, "true");
            if (truth || IsWordAnyCase(word, "false")) {
                if (FPostgresDest) return {TForm::Bare, truth ? QStringLiteral("True") : QStringLiteral("False")};
                return {TForm::Bare, truth ? QStringLiteral("1") : QStringLiteral("0")};
            }
            const QString number = ParseNumber(column, value, TNumberFormatParser::kSQLOutput);
            if (FPostgresDest)
                return {TForm::Bare, BoolFromText(number) ? QStringLiteral("True") : QStringLiteral("False")};
            bool ok = false;
            const int n = number.trimmed().toInt(&ok);
            if (!ok) throw Exception(QStringLiteral("'%1' is not a valid integer value").arg(number));
            return {TForm::Bare, QString::number(n)};
        }
        case TColumnFacts::TClass::Number: {
            // A plain number of a column whose values read as plain numbers is its own literal:
            // what the steps below give it, without their copies.
            if (size_t(column) < FNumberFormats.size() && FNumberFormats[size_t(column)] == TNumberFormat::nfNormal &&
                IsPlainNumber(value))
                return NumberForm(facts, column, value);
            QString v = StatementValue(value);
            const QString r = LowerTrimmed(v);
            if (facts.FloatSuffix) {
                const QString special = FloatSpecialText(column, r);
                if (!special.isEmpty()) {
                    const QString type = facts.FloatSuffix == 'd' ? QStringLiteral("BINARY_DOUBLE") : QStringLiteral("BINARY_FLOAT");
                    if (special == u"NaN") return {TForm::Bare, type + QStringLiteral("_NAN")};
                    return {TForm::Bare, (special == u"-Inf" ? QStringLiteral("-") : QString()) + type + QStringLiteral("_INFINITY")};
                }
            }
            const qsizetype open = r.indexOf(u'(');
            if (open >= 0) {
                const qsizetype close = r.indexOf(u')', open + 1);
                v = close < 0 ? r.mid(open + 1) : r.mid(open + 1, close - open - 1);
            }
            if (r.isEmpty()) return {TForm::Null, {}};
            // NaN and the infinities are values of floating-point and numeric columns.
            if (const char* special = SpecialNumberWord(r); special && FPostgresDest)
                return {TForm::Quoted, QString::fromLatin1(special)};
            return NumberForm(facts, column, NumberLiteral(column, v));
        }
        case TColumnFacts::TClass::Other:
            break;
    }
    // Every character of a text arrives as it left: "null" is a word and "'&" two characters.
    if (facts.DaySecond) return {TForm::Quoted, IntervalValue(column, value)};
    // A NUMBER column known as text (without precision, or with decimals) reads the literal
    // as a number: what it would round or lose is a row error, as on the live path.
    if (facts.NumberText) CheckNumberDigits(column, QStringView(value).trimmed());
    // Oracle reads '' as NULL; an empty large object is a value of its own.
    if (facts.EmptyLob && value.isEmpty())
        return {TForm::Bare, facts.EmptyLob == 'b' ? QStringLiteral("EMPTY_BLOB()") : QStringLiteral("EMPTY_CLOB()")};
    return {TForm::Quoted, value};
}

TSqlCreator::TLiteral TSqlCreator::NumberForm(const TColumnFacts& facts, int column, const QString& number) {
    // Minus zero of a floating-point column: a plain literal is a number the server negates,
    // which gives plus zero. PostgreSQL reads the quoted text as the column's type, sign kept;
    // Oracle's floating-point literal (-0d) keeps it too.
    if (facts.SignedZero && IsNegativeZero(number)) {
        if (!facts.FloatSuffix) return {TLiteral::TForm::Quoted, number};
        return {TLiteral::TForm::Bare, number + QChar::fromLatin1(facts.FloatSuffix)};
    }
    // A floating-point literal (1e+308d) where the number has an exponent: a plain literal is a
    // NUMBER, which overflows past 1e126; without one it is well inside NUMBER's range.
    if (facts.FloatSuffix && (number.contains(u'e') || number.contains(u'E')))
        return {TLiteral::TForm::Bare, number + QChar::fromLatin1(facts.FloatSuffix)};
    // Up to 38 characters without an exponent cannot hold more than 38 digits, nor leave
    // NUMBER's range.
    if (facts.OracleNumber && (number.size() > 38 || number.contains(u'e') || number.contains(u'E')))
        CheckNumberDigits(column, number);
    return {TLiteral::TForm::Bare, number};
}

QString TSqlCreator::FloatSpecialText(int column, const QString& value) {
    if (!Facts(column).FloatSuffix && !FPostgresDest) return {};
    const char* word = SpecialNumberWord(LowerTrimmed(value));
    if (!word) return {};
    // PostgreSQL reads its own spellings; Oracle's binary types read "NaN", "Inf" and "-Inf".
    if (FPostgresDest) return QString::fromLatin1(word);
    if (word[0] == 'N') return QStringLiteral("NaN");
    return word[0] == '-' ? QStringLiteral("-Inf") : QStringLiteral("Inf");
}

QString TSqlCreator::IntervalValue(int column, const QString& value) {
    if (!Facts(column).DaySecond) return value;
    static const QRegularExpression timeOfDay(QStringLiteral(R"(^\s*\d{1,2}:\d{2}(:\d{2}(\.\d+)?)?\s*$)"));
    if (!timeOfDay.match(value).hasMatch()) return value;
    const QString time = value.trimmed();
    if (time.startsWith(QLatin1String("24")))
        throw Exception(QStringLiteral("The time %1 of column %2 is outside what an Oracle INTERVAL DAY(0) TO SECOND "
                                       "column can hold (less than 24 hours)")
                            .arg(time, Facts(column).Name));
    return QStringLiteral("0 ") + time;
}

void TSqlCreator::CheckNotEmpty(int column, const QString& value) {
    if (!value.isEmpty() || !Facts(column).OracleNotNull) return;
    throw Exception(QStringLiteral("The column %1 is NOT NULL and the value is the empty string, which Oracle stores as NULL (ORA-01400: a NOT NULL column cannot take NULL)")
                        .arg(Facts(column).Name));
}

void TSqlCreator::CheckNumberDigits(int column, QStringView number) {
    if (!Facts(column).OracleNumber) return;
    // Digits from the first to the last that is not zero, and where the first stands: its
    // power of ten is the digits before it (less one) or minus the zeros after the point, plus
    // the exponent.
    int index = 0, first = -1, last = -1, pointAt = -1;
    qsizetype exponentAt = -1;
    for (qsizetype i = 0; i < number.size(); ++i) {
        const QChar c = number[i];
        if (c == u'e' || c == u'E') {
            exponentAt = i;
            break;
        }
        if (c == u'.') pointAt = index;
        if (!IsAsciiDigit(c)) continue;
        if (c != u'0') {
            if (first < 0) first = index;
            last = index;
        }
        ++index;
    }
    if (first < 0) return;  // zero
    if (last - first + 1 > 38)
        throw Exception(QStringLiteral("The value %1 of column %2 has more than 38 significant digits, which an Oracle "
                                       "NUMBER column would round")
                            .arg(number.toString(), Facts(column).Name));
    if (pointAt < 0) pointAt = index;
    qint64 power = qint64(pointAt) - first - 1;
    if (exponentAt >= 0) {
        bool ok = false;
        const qint64 exponent = number.mid(exponentAt + 1).toLongLong(&ok);
        // An exponent too long to read is far outside the range either way.
        power += ok ? exponent : (number.mid(exponentAt + 1).startsWith(u'-') ? -100000 : 100000);
    }
    if (power >= 126 || power < -130)
        throw Exception(QStringLiteral("The value %1 of column %2 is outside the range of an Oracle NUMBER column "
                                       "(1E-130 to below 1E126 in magnitude)")
                            .arg(number.toString(), Facts(column).Name));
}

QString TSqlCreator::LiteralText(const TLiteral& literal, bool national) const {
    switch (literal.Form) {
        case TLiteral::TForm::Null:
        case TLiteral::TForm::NullWhole:
            return QStringLiteral("null");
        case TLiteral::TForm::Quoted:
            if (FScriptLiterals && TSqlPlusScript::NeedsPieces(literal.Text))
                return TSqlPlusScript::LiteralExpression(literal.Text, national);
            return national ? u'N' + Helper().QuoteLiteral(literal.Text) : Helper().QuoteLiteral(literal.Text);
        case TLiteral::TForm::Bare:
        case TLiteral::TForm::Whole:
            break;
    }
    return literal.Text;
}

void TSqlCreator::FillLiteral(TSqlTemplate& statement, int column, const TLiteral& literal) const {
    // A national column's text goes in N'' literals, which keep characters the database
    // character set does not have.
    const bool national = column >= 0 && size_t(column) < FColumnFacts.size() && FColumnFacts[size_t(column)].National;
    if (literal.Form == TLiteral::TForm::Quoted) {
        if (FScriptLiterals && (literal.NoLineBreaks ? literal.Text.size() > TSqlPlusScript::kPieceBytes / 3 &&
                                                           TSqlPlusScript::LiteralBytes(literal.Text) > TSqlPlusScript::kPieceBytes
                                                     : TSqlPlusScript::NeedsPieces(literal.Text)))
            return statement.Fill(column, TSqlPlusScript::LiteralExpression(literal.Text, national), false);
        bool escapeForm = false;
        const QString body = Helper().QuoteLiteralBody(literal.Text, escapeForm);
        return statement.FillQuoted(column, body, escapeForm ? u'E' : national ? u'N' : char16_t(0));
    }
    const bool whole = literal.Form == TLiteral::TForm::NullWhole || literal.Form == TLiteral::TForm::Whole;
    statement.Fill(column, LiteralText(literal), whole);
}

void TSqlCreator::FillLiteral(TSqlTemplate& statement, int column, const QString& value, bool isNull) {
    FillLiteral(statement, column, Literal(column, value, isNull));
}
