#include "schema/UTableInfoMapper.h"

#include "base/ULog.h"
#include "db/UDBUtil.h"
#include "db/UTableInfo.h"
#include "platform/UException.h"
#include "schema/UDefaultValue.h"
#include "schema/UOracleKeyColumns.h"

#include <QRegularExpression>

namespace {

// "((x))" → "x"; "(a) + (b)" stays: its first parenthesis does not enclose the whole text.
QString StripEnclosingParentheses(QString text) {
    for (text = text.trimmed(); text.startsWith(u'(') && text.endsWith(u')'); text = text.mid(1, text.size() - 2).trimmed()) {
        int depth = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'(') ++depth;
            if (text[i] == u')' && --depth == 0 && i != text.size() - 1) return text;
        }
    }
    return text;
}

// "::character varying", "::timestamp(3) without time zone::text", "::integer[]"
bool IsCastChain(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^(\\s*::\\s*[A-Za-z_\"][^:'|+*/<>=%]*)+$"));
    return pattern.match(text).hasMatch();
}

bool IsFunctionCall(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.\"]*\\s*\\("));
    return pattern.match(text).hasMatch();
}

// The body of a leading string literal and what follows it; nothing when the quote is not closed.
std::optional<std::pair<QString, QString>> SplitStringLiteral(const QString& text) {
    QString body;
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i] != u'\'') {
            body += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == u'\'') {
            body += u'\'';
            ++i;
        } else {
            return std::make_pair(body, text.mid(i + 1).trimmed());
        }
    }
    return std::nullopt;
}

// A name outside string literals that is qualified ("src.next_code()", "'a'::src.mood"): it
// names an object of the source's schema, which the destination may not have.
bool NamesAQualifiedObject(const QString& text) {
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\'') quoted = !quoted;
        if (!quoted && text[i] == u'.' && i > 0 && (text[i - 1].isLetter() || text[i - 1] == u'"' || text[i - 1] == u'_'))
            return true;
    }
    return false;
}

QString Reduce(QString r) {
    r = StripEnclosingParentheses(r);
    if (TDefaultValue::IsCurrentTimeFunction(r)) return r;
    if (r.startsWith(QLatin1String("N'"), Qt::CaseInsensitive)) r = r.mid(1);
    if (r.startsWith(u'\'')) {
        if (const auto literal = SplitStringLiteral(r)) {
            // A literal inside an expression ('a' || 'b') has no value of its own.
            return literal->second.isEmpty() || IsCastChain(literal->second) ? literal->first : QString();
        }
    }
    if (const qsizetype cast = r.indexOf(QLatin1String("::")); cast >= 0) {
        if (r.contains(QLatin1String("seq"))) return {};
        return Reduce(r.left(cast));
    }
    if (IsFunctionCall(r)) return {};
    return r;
}

}  // namespace

TTableInfoMapper::TTableInfoMapper(TTableInfoReader sourceReader) : FSourceReader(std::move(sourceReader)) {}

QString TTableInfoMapper::SimplifyDefaultValue(const QString& value) {
    const QString result = Reduce(value);
    TLog::GetLogger().Debug(QStringLiteral("TTableInfoMapper.SimplifyDefaultValue: ") + value + QStringLiteral(" => ") +
                            result);
    return result;
}

std::unique_ptr<TTableInfo> TTableInfoMapper::Map(const QString& sourceType, const QString& sourceSchema,
                                                  const QString& destTable, const QString& destSchema,
                                                  const QString& destType, const QString& sourceTable) {
    TLog::GetLogger().Debug(QStringLiteral("TTableInfoMapper.Map: ") + sourceType + u' ' + sourceSchema + u'.' +
                            sourceTable + QStringLiteral(" to ") + destType + u' ' + destSchema + u'.' + destTable);
    FSourceType = sourceType;
    FDestType = destType;
    FSourceKind = GetShortDBType(sourceType).toLower();
    FDestKind = GetShortDBType(destType).toLower();

    std::unique_ptr<TTableInfo> info = FSourceReader(sourceSchema, sourceTable);
    if (!info) throw Exception(QStringLiteral("TTableInfoMapper.Map: no description of ") + sourceSchema + u'.' + sourceTable);
    info->Schema = destSchema;
    info->TableName = destTable;
    ConvertDefaultValuesBySourceDBType(*info);
    // A domain's CHECK belongs to the domain, which the destination does not have.
    for (qsizetype i = 0; i < info->Domains.Count(); ++i)
        TLog::GetLogger().Warn(QStringLiteral("The column %1 of %2 has the domain %3: it is created with the domain's base "
                                              "type %4, without the domain's CHECK.")
                                   .arg(info->Domains.Name(i), sourceTable, info->Domains.ValueFromIndex(i),
                                        info->FieldTypes.Value(info->Domains.Name(i))));
    const TNameValueList sourceTypes = info->FieldTypes;
    ConvertFieldTypes(*info);
    AdjustTypes(*info);
    ConvertDefaultValuesByDestDBType(*info);
    AdjustIndexes(*info, sourceTypes);
    KeepPortableExpressionIndexes(*info, sourceTypes, sourceTable);
    return info;
}

const TSequenceInfo* TTableInfoMapper::CarriedSequence(TTableInfo& info, const QString& defaultValue) {
    for (TSequenceInfo& sequence : info.Sequences) {
        if (sequence.Default != defaultValue.trimmed() || sequence.Name.isEmpty()) continue;
        const auto quote = [](QString name) { return u'"' + name.replace(u'"', QLatin1String("\"\"")) + u'"'; };
        sequence.Created = (info.Schema.trimmed().isEmpty() ? QString() : quote(info.Schema) + u'.') + quote(sequence.Name);
        return &sequence;
    }
    return nullptr;
}

void TTableInfoMapper::ConvertDefaultValuesBySourceDBType(TTableInfo& info) const {
    const QStringList columns = info.DefaultValues.Names();
    for (qsizetype i = columns.size() - 1; i >= 0; --i) {
        const QString& column = columns[i];
        const QString old = info.DefaultValues.Value(column);
        const QString reduced = SimplifyDefaultValue(old);
        // Into the same kind of database a function call or an expression ("gen_random_uuid()",
        // "lower('ABC')", "7 * 6") is kept as written, and a sequence default draws from a copy
        // of its sequence; other objects of the source's schema are not carried.
        const QString stripped = StripEnclosingParentheses(old);
        static const QRegularExpression word(QStringLiteral("^[A-Za-z_]+$"));  // NULL, true, false
        const bool literal = stripped.startsWith(u'\'') || stripped.startsWith(QLatin1String("N'"), Qt::CaseInsensitive) ||
                             TDefaultValue::IsNumber(reduced) || TDefaultValue::IsCurrentTimeFunction(reduced) ||
                             word.match(reduced).hasMatch();
        const bool intoPostgres = SameKind() && FDestKind == QLatin1String("postgres");
        // An empty text reduces to nothing, which would read as no default at all.
        const bool asWritten = intoPostgres && !NamesAQualifiedObject(old) &&
                               (literal ? reduced.isEmpty() : !old.contains(QLatin1String("nextval"), Qt::CaseInsensitive));
        if (const TSequenceInfo* sequence = intoPostgres ? CarriedSequence(info, old) : nullptr)
            // The created table draws from a sequence of its own schema that goes on where the
            // source's stands, so rows added later get numbers the copied rows do not hold.
            info.DefaultValues.SetValue(column, TDefaultValue::AsWritten(QStringLiteral("nextval('%1'::regclass)")
                                                                            .arg(QString(sequence->Created).replace(u'\'', QLatin1String("''")))));
        else if (asWritten)
            info.DefaultValues.SetValue(column, TDefaultValue::AsWritten(old));
        else
            info.DefaultValues.SetValue(column, reduced);
        // A sequence default makes a serial column; the destination numbers its rows itself.
        if (!SameKind() && FSourceKind == QLatin1String("postgres") &&
            info.FieldTypes.Value(column).contains(QLatin1String("int")) && old.contains(QLatin1String("seq")))
            info.DefaultValues.SetValue(column, {});
        const QString now = info.DefaultValues.Value(column);
        if (now != old && !TDefaultValue::WrittenExpression(now))
            TLog::GetLogger().Debug(QStringLiteral("TTableInfoMapper.ConvertDefaultValuesBySourceDBType: ") + old +
                                    QStringLiteral(" => ") + now);
    }
}

void TTableInfoMapper::ConvertFieldTypes(TTableInfo& info) {
    FTypeMap.SetSourceDBType(FSourceType);
    FTypeMap.SetDestDBType(FDestType);
    info.FieldTypes = FTypeMap.ConvertTypes(info.FieldTypes);
}

void TTableInfoMapper::AdjustTypes(TTableInfo& info) const {
    if (SameKind()) return;
    for (const QString& column : info.FieldTypes.Names())
        if (info.AutoIncrements.BoolValue(column) && info.FieldTypes.Value(column) == QLatin1String("numeric(18,0)"))
            info.FieldTypes.SetValue(column, QStringLiteral("bigint"));
}

void TTableInfoMapper::ConvertDefaultValuesByDestDBType(TTableInfo& info) const {
    if (SameKind()) return;
    const QStringList columns = info.DefaultValues.Names();
    for (qsizetype i = columns.size() - 1; i >= 0; --i) {
        const QString& column = columns[i];
        const QString old = info.DefaultValues.Value(column);
        if (old.toLower() != QLatin1String("null")) continue;
        const bool integer = info.FieldTypes.Value(column).contains(QLatin1String("int"));
        info.DefaultValues.SetValue(column, integer ? QStringLiteral("0") : QString());
        TLog::GetLogger().Debug(QStringLiteral("TTableInfoMapper.ConvertDefaultValuesByDestDBType: ") + old +
                                QStringLiteral(" => ") + info.DefaultValues.Value(column));
    }
}

void TTableInfoMapper::ComparableKeyTypes(TTableInfo& info, const TNameValueList& sourceTypes) const {
    if (FDestKind != QLatin1String("oracle")) return;
    // Oracle cannot make a key of, index or compare with "=" a CLOB, and a table whose CREATE
    // fails takes no row at all. Such text columns become the longest VARCHAR2 (or the source's
    // own length): a longer value is then a failed row, not a failed table.
    QStringList keyed = FKeyColumns;
    for (qsizetype i = 0; i < info.PrimaryKeys.Count(); ++i)
        if (info.PrimaryKeys.BoolValue(info.PrimaryKeys.Name(i))) keyed << info.PrimaryKeys.Name(i);
    for (qsizetype i = 0; i < info.IndexColumns.Count(); ++i)
        for (const QString& column : info.IndexColumns.ValueFromIndex(i).split(u',', Qt::SkipEmptyParts)) keyed << column.trimmed();
    // A foreign key's columns take the type its key columns get here, which it must match.
    for (const TForeignKeyInfo& key : info.ForeignKeys) keyed << key.Columns;
    static const QRegularExpression sized(QStringLiteral("^\\s*(character varying|varchar)\\s*\\((\\d+)\\)\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    for (const QString& column : keyed) {
        const qsizetype at = info.FieldTypes.IndexOfName(column);
        if (at < 0) continue;
        const QString type = info.FieldTypes.ValueFromIndex(at).trimmed().toLower();
        if (type != QLatin1String("clob") && type != QLatin1String("nclob")) continue;
        QString keyType = QStringLiteral("varchar2(4000 byte)");
        const auto match = sized.match(sourceTypes.Value(info.FieldTypes.Name(at)));
        if (match.hasMatch() && match.captured(2).toInt() > 0 && match.captured(2).toInt() < 4000)
            keyType = QStringLiteral("varchar2(%1 char)").arg(match.captured(2));
        info.FieldTypes.SetValue(info.FieldTypes.Name(at), keyType);
        TLog::GetLogger().Debug(QStringLiteral("TTableInfoMapper.ComparableKeyTypes: ") + column + QStringLiteral(" ") +
                                type + QStringLiteral(" => ") + keyType);
    }
}

void TTableInfoMapper::AdjustIndexes(TTableInfo& info, const TNameValueList& sourceTypes) const {
    // Text large objects in keys and indexes become VARCHAR2 (ComparableKeyTypes) once the
    // indexes over binary ones are gone.
    static const QStringList oracleLobTypes{QStringLiteral("blob")};
    const QStringList indexes = info.IndexTypes.Names();
    for (qsizetype i = indexes.size() - 1; i >= 0; --i) {
        const QString& index = indexes[i];
        const QString columns = info.IndexColumns.Value(index);
        // Oracle cannot index a large object, alone or beside other columns.
        bool lob = false;
        for (const QString& column : columns.split(u',', Qt::SkipEmptyParts))
            lob = lob || oracleLobTypes.contains(info.FieldTypes.Value(column.trimmed()).trimmed().toLower());
        if (FDestKind == QLatin1String("oracle") && lob) {
            info.IndexTypes.SetValue(index, {});
            info.IndexColumns.SetValue(index, {});
            if (!columns.contains(u',')) info.PrimaryKeys.SetValue(columns, QStringLiteral("false"));
        }
    }
    ComparableKeyTypes(info, sourceTypes);
    if (FDestKind == QLatin1String("oracle"))
        for (qsizetype i = 0; i < info.PrimaryKeys.Count(); ++i)
            if (oracleLobTypes.contains(info.FieldTypes.Value(info.PrimaryKeys.Name(i)).trimmed().toLower()))
                info.PrimaryKeys.SetValue(info.PrimaryKeys.Name(i), QStringLiteral("false"));
    for (const QString& column : info.AutoIncrements.Names())
        if (info.AutoIncrements.BoolValue(column)) info.PrimaryKeys.SetValue(column, QStringLiteral("-1"));
    if (FDestKind == QLatin1String("oracle")) TOracleKeyColumns::Shape(info);
}

void TTableInfoMapper::KeepPortableExpressionIndexes(TTableInfo& info, const TNameValueList& sourceTypes,
                                                     const QString& sourceTable) const {
    // Their keys and predicates are the source database's SQL over the source's types: they
    // hold only in a database of the same kind, over columns whose types stay as they were.
    for (qsizetype i = info.ExpressionIndexes.size() - 1; i >= 0; --i) {
        const TExpressionIndexInfo& index = info.ExpressionIndexes[i];
        QString changed;
        for (const QString& column : index.Columns)
            if (changed.isEmpty() &&
                sourceTypes.Value(column).trimmed().compare(info.FieldTypes.Value(column).trimmed(), Qt::CaseInsensitive) != 0)
                changed = column;
        if (SameKind() && changed.isEmpty()) continue;
        TLog::GetLogger(QStringLiteral("cmdline")).Info(
            (SameKind() ? QStringLiteral("The index %1 of %2 is partial or over an expression, and the column %3 changes its "
                                         "type: the table created from it does not get the index.")
                        : QStringLiteral("The index %1 of %2 is partial or over an expression, which %3 cannot take as "
                                         "written: the table created from it does not get the index."))
                .arg(index.Name, sourceTable, SameKind() ? changed : FDestType));
        info.ExpressionIndexes.removeAt(i);
    }
}
