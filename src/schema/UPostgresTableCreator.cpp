/*
 * Supplies the PostgreSQL specifics to the shared table creator: its type list and default type,
 * DEFAULT clauses, and the creation of the sequences a table's defaults draw on before the table
 * itself. The constructor hands the base a PostgreSQL helper and the vocabulary built here. The
 * class registers itself under its own name.
 */
#include "schema/UPostgresTableCreator.h"

#include "base/URttiUtil.h"
#include "db/UFieldInfo.h"
#include "db/UPostgresDBHelper.h"
#include "db/USqlExecutor.h"
#include "db/UTableInfo.h"
#include "schema/UDefaultValue.h"

#include <QRegularExpression>

namespace {

const TClassRegistration<TPostgresTableCreator> kTPostgresTableCreatorRegistration("TPostgresTableCreator");

TTableCreator::TVocabulary PostgresVocabulary() {
    TTableCreator::TVocabulary v;
    v.FieldTypeNames = QStringList{
        "smallint", "integer", "bigint",      "decimal", "numeric", "real",    "double precision", "serial",
        "bigserial", "varchar(255)", "char(255)", "text",    "timestamp", "interval", "date",         "time",
        "boolean",  "bit(n)",  "bit varying(n)", "bytea", "xml",     "point",   "line",         "lseg",
        "box",      "path",    "polygon",     "circle",  "cidr",    "inet",    "macaddr"};
    v.DefaultFieldType = QStringLiteral("varchar(255)");
    v.LobTypeNames = QStringList{"text", "bytea", "bit varying(n)"};
    return v;
}

bool IsPostgresNumericType(const QString& type) {
    // Matches in any case, with an optional parenthesized part. NUMERIC(12,2) and int8 match,
    // serial types count as numeric too, and varchar(10) does not match.
    static const QRegularExpression pattern(
        QStringLiteral("^(smallint|integer|bigint|int|int2|int4|int8|smallserial|serial|bigserial|serial2|serial4|"
                       "serial8|decimal|numeric|real|double precision|float|float4|float8)\\s*(\\(.*\\))?$"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern.match(type.trimmed()).hasMatch();
}

}  // namespace

TPostgresTableCreator::TPostgresTableCreator()
    : TTableCreator(std::make_unique<TPostgresDBHelper>(), PostgresVocabulary()) {}

void TPostgresTableCreator::BeforeExecute() {
    // Without a table description or an executor, as when building a script, nothing is run.
    if (!TableInfo() || !Executor()) return;
    for (const TSequenceInfo& sequence : TableInfo()->Sequences) {
        // A sequence with no created name is skipped, and so is its value.
        if (sequence.Created.isEmpty()) continue;
        // IF NOT EXISTS lets a rerun, or a sequence named by a second table, pass without an
        // error.
        Executor()->Execute(QStringLiteral("create sequence if not exists ") + sequence.Created);
        if (!sequence.LastValue.isEmpty())
            Executor()->Execute(QStringLiteral("select pg_catalog.setval(%1, %2)")
                                    .arg(Helper().QuoteLiteral(sequence.Created), sequence.LastValue));
    }
}

QString TPostgresTableCreator::GetDefaultClause(const TFieldInfo& field) const {
    const QString& type = field.FieldType;
    const QString& value = field.DefaultValue;
    // A default already written as an expression is used unchanged, ahead of every type rule
    // below.
    if (const std::optional<QString> written = TDefaultValue::WrittenExpression(value))
        return QStringLiteral(" DEFAULT ") + *written + u' ';
    // timestamp types match by substring; time and time with time zone match by their prefix; date
    // matches only exactly.
    if (type.contains(QLatin1String("timestamp")) || type == QLatin1String("date") || type.startsWith(QLatin1String("time"))) {
        // now() is used for date, time and timestamp columns alike.
        if (TDefaultValue::IsCurrentTimeFunction(value)) return QStringLiteral(" DEFAULT now() ");
        return QStringLiteral(" DEFAULT ") + StringLiteral(value) + u' ';
    }
    // A non-numeric default on a numeric column yields an empty string, so no DEFAULT clause is
    // written.
    if (IsPostgresNumericType(type)) return TDefaultValue::IsNumber(value) ? QStringLiteral(" DEFAULT ") + value + u' ' : QString();
    return QStringLiteral(" DEFAULT ") + StringLiteral(value) + u' ';
}
