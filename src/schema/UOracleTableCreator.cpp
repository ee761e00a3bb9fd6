/*
 * Supplies the Oracle specifics to the shared table creator: its type list and default type, its
 * name length limit, DEFAULT clauses, the foreign key type check, and the ON DELETE actions it
 * keeps. The class registers itself under its own name. The constructor hands the base an Oracle
 * helper and the vocabulary built here.
 */
#include "schema/UOracleTableCreator.h"

#include "base/ULog.h"
#include "base/URttiUtil.h"
#include "db/UFieldInfo.h"
#include "db/UOracleDBHelper.h"
#include "schema/UDefaultValue.h"

#include <QRegularExpression>

namespace {

// Registers the class under the name TOracleTableCreator when the program starts.
const TClassRegistration<TOracleTableCreator> kTOracleTableCreatorRegistration("TOracleTableCreator");

TTableCreator::TVocabulary OracleVocabulary() {
    TTableCreator::TVocabulary v;
    v.FieldTypeNames = QStringList{"binary_double", "binary_float", "blob",      "clob",
                                   "char(255)",     "date",         "long",      "long raw",
                                   "nclob",         "number",       "nvarchar2(255)", "raw(2000)",
                                   "timestamp",     "timestamp with local time zone", "timestamp with time zone",
                                   "varchar2(255)"};
    v.DefaultFieldType = QStringLiteral("nvarchar2(255)");
    // All five large-object types also appear in FieldTypeNames.
    v.LobTypeNames = QStringList{"blob", "clob", "long", "long raw", "nclob"};
    return v;
}

bool IsOracleNumericType(const QString& type) {
    // Matches a numeric type name, with an optional parenthesized part, in any case. NUMBER(10,2)
    // and double precision match; varchar2(10) does not.
    static const QRegularExpression pattern(
        QStringLiteral("^(number|float|binary_double|binary_float|integer|int|smallint|decimal|numeric|real|"
                       "double precision)\\s*(\\(.*\\))?$"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(type.trimmed()).hasMatch();
}

}  // namespace

TOracleTableCreator::TOracleTableCreator() : TTableCreator(std::make_unique<TOracleDBHelper>(), OracleVocabulary()) {}

int TOracleTableCreator::MaxNameLengthOfServer(const QString& versionText) {
    static const QRegularExpression release(QStringLiteral("(?:Release|Version)\\s+(\\d+)\\.(\\d+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = release.match(versionText);
    if (!m.hasMatch()) return kDefaultMaxNameLength;
    const int major = m.captured(1).toInt();
    const int minor = m.captured(2).toInt();
    return major > 12 || (major == 12 && minor >= 2) ? 128 : kDefaultMaxNameLength;
}

QString TOracleTableCreator::GetDefaultClause(const TFieldInfo& field) const {
    const QString& type = field.FieldType;
    const QString& value = field.DefaultValue;
    // date is compared exactly but timestamp by substring, so timestamp(6) with time zone also
    // takes this branch. Since the comparison is case-sensitive, DATE in capitals does not.
    if (type == QLatin1String("date") || type.contains(QLatin1String("timestamp"))) {
        if (TDefaultValue::IsCurrentTimeFunction(value))
            return type == QLatin1String("date") ? QStringLiteral(" DEFAULT sysdate ")
                                                 : QStringLiteral(" DEFAULT CURRENT_TIMESTAMP ");
        if (const auto literal = TDefaultValue::ParseDateTime(value)) {
            // A parsed value with no time part becomes a DATE literal, even on a timestamp column.
            if (literal->Time.isEmpty()) return QStringLiteral(" DEFAULT DATE '") + literal->Date + QStringLiteral("' ");
            QString text = literal->Date + u' ' + literal->Time;
            // An offset, when parsed, follows the time inside the same TIMESTAMP literal.
            if (!literal->Offset.isEmpty()) text += u' ' + literal->Offset;
            return QStringLiteral(" DEFAULT TIMESTAMP '") + text + QStringLiteral("' ");
        }
        // A value that is neither a current-time function nor a parseable date is passed on as a
        // string literal.
        return QStringLiteral(" DEFAULT ") + StringLiteral(value) + u' ';
    }
    // true and false in any case become 1 and 0. Any other value falls through to the numeric rule
    // below, since number(1) matches it.
    if (type == QLatin1String("number(1)")) {
        const QString lower = value.toLower();
        if (lower == QLatin1String("false")) return QStringLiteral(" DEFAULT 0 ");
        if (lower == QLatin1String("true")) return QStringLiteral(" DEFAULT 1 ");
    }
    // A non-numeric default on a numeric column yields an empty string, so no DEFAULT clause is
    // written at all.
    if (IsOracleNumericType(type)) return TDefaultValue::IsNumber(value) ? QStringLiteral(" DEFAULT ") + value + u' ' : QString();
    return QStringLiteral(" DEFAULT ") + StringLiteral(value) + u' ';
}

bool TOracleTableCreator::ForeignKeyTypesMatch(const QString& type, const QString& refType) const {
    const QString t = type.trimmed().toLower();
    // Only the referring column's type is checked here. Any type containing lob (blob, clob,
    // nclob), LONG, or LONG RAW fails before the comparison.
    if (t.contains(QLatin1String("lob")) || t == u"long" || t == u"long raw") return false;
    // Otherwise the two types must be equal, ignoring case and outer spaces: NUMBER(10) matches
    // number(10) but not number.
    return t == refType.trimmed().toLower();
}

QString TOracleTableCreator::ForeignKeyActionClause(const QString& event, const QString& action,
                                                    const QString& keyName) const {
    // No action gives no clause and no log line.
    if (action.isEmpty()) return {};
    if (event == u"DELETE" && (action == u"CASCADE" || action == u"SET NULL")) return QStringLiteral(" ON DELETE ") + action;
    // Anything else, including every ON UPDATE action, is dropped with an info line on the cmdline
    // logger.
    TLog::GetLogger(QStringLiteral("cmdline")).Info(QStringLiteral("The foreign key %1 has ON %2 %3, which Oracle does not have: it is created without it.")
                               .arg(keyName, event, action));
    return {};
}
