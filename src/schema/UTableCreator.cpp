#include "schema/UTableCreator.h"

#include "base/UDBImportSettings.h"
#include "base/URttiUtil.h"
#include "db/UDBHelper.h"
#include "db/UDBUtil.h"
#include "db/UFieldInfo.h"
#include "db/USqlExecutor.h"
#include "db/UTableInfo.h"
#include "platform/UException.h"
#include "platform/UNameValueList.h"

namespace {

const QLatin1String kLineBreak("\r\n");

// Characters removed from names, then character sequences replaced by "_" (in this order).
const QStringList kQuoteChars{QStringLiteral("\""), QStringLiteral("["), QStringLiteral("]")};
const QStringList kForbiddenChars{QStringLiteral("("), QStringLiteral(")"), QStringLiteral("'"), QStringLiteral("#"),
                                  QStringLiteral("$")};
const QStringList kReplacedChars{QStringLiteral(" "), QStringLiteral("\t"), QStringLiteral("|"),  QStringLiteral("/"),
                                 QStringLiteral("."), QStringLiteral(","),  QStringLiteral(";"),  QStringLiteral(":"),
                                 QStringLiteral("-"), QStringLiteral("+"),  QStringLiteral("<br/>"), QStringLiteral("<br>")};
const QStringList kWideParenChars{QStringLiteral("\uFF08"), QStringLiteral("\uFF09")};

// "orders.order" → "order"; "t-order.order_id" → "t.order_id".
QString DropTablePrefix(QString name) {
    const QStringList parts = name.split(u'.');
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const QString& p = parts[i];
        const QString& q = parts[i + 1];
        if (p == q + u's') {
            const qsizetype at = name.indexOf(p + u'.');
            if (at >= 0) name = name.mid(at + p.size() + 1);
        } else if (const qsizetype dash = p.indexOf(u'-'); dash >= 0 && q.startsWith(p.mid(dash + 1))) {
            const qsizetype at = name.indexOf(p);
            if (at >= 0) name.replace(at, p.size(), p.left(dash));
        }
    }
    return name;
}

// The longest start of the name that fits in maxBytes bytes of UTF-8: Oracle measures names in
// bytes. A surrogate pair is never cut.
QString LeftBytes(const QString& name, int maxBytes) {
    int bytes = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        const bool pair = QChar::isHighSurrogate(c) && i + 1 < name.size();
        const int size = c < 0x80 ? 1 : c < 0x800 ? 2 : pair ? 4 : 3;
        if (bytes + size > maxBytes) return name.left(i);
        bytes += size;
        if (pair) ++i;
    }
    return name;
}

}  // namespace

TTableCreator::TTableCreator(std::unique_ptr<TDBHelper> helper, TVocabulary vocabulary)
    : FHelper(std::move(helper)), FVocabulary(std::move(vocabulary)) {
    FFieldTypeModes << FVocabulary.DefaultFieldType.toLower() << FHelper->GetClobTypeName().toLower();
    const QString configured = TDBImportSettings::DefaultFieldType();
    FDefaultFieldType = configured.isEmpty() ? FVocabulary.DefaultFieldType : configured;
}

TTableCreator::~TTableCreator() = default;

std::unique_ptr<TTableCreator> TTableCreator::NewTableCreator(const QString& dbType) {
    return CreateObjectAs<TTableCreator>(GetDBClassName(dbType, QStringLiteral("TableCreator")),
                                         QStringLiteral("TTableCreator"));
}

QString TTableCreator::GetQualifiedTableName() const {
    return FHelper->GetQualifiedName(CreatedSchemaName(), CreatedTableName());
}

QString TTableCreator::CreatedSchemaName() const { return FTableInfo ? CreatedName(FTableInfo->Schema) : QString(); }

QString TTableCreator::CreatedTableName() const {
    // A name the description brings from elsewhere (a source table, a session) is cut to the
    // limit as every other name of the build is.
    return FTableInfo ? LeftBytes(CreatedName(FTableInfo->TableName), MaxTableNameLength()) : QString();
}

QString TTableCreator::StringLiteral(const QString& value) const {
    return FHelper->QuoteLiteral(value);
}

QString TTableCreator::SafeObjectName(const QString& name) {
    QString safe;
    safe.reserve(name.size() + 1);
    for (const QChar c : name) safe += (c.isLetterOrNumber() || c == u'_') ? c : QChar(u'_');
    if (safe.isEmpty() || !safe.front().isLetter()) safe.prepend(u'x');
    return safe;
}

void TTableCreator::BuildStatements() {
    if (!FTableInfo) throw Exception(QStringLiteral("TTableCreator.BuildStatements: no table description set"));
    QStringList keyColumns;
    FCreateTableSQL = QStringLiteral("create table ") + GetQualifiedTableName() + QStringLiteral(" (") + kLineBreak;
    FCreateTableSQL += BuildColumns(keyColumns);
    if (!keyColumns.isEmpty() && !FCreateTableSQL.toUpper().contains(QLatin1String("PRIMARY KEY"))) {
        QString keyName = QStringLiteral("pk_") + FTableInfo->TableName;
        keyName.remove(u' ').replace(u'-', u'_');
        keyName = LeftBytes(SafeObjectName(keyName), MaxFieldNameLength());
        FCreateTableSQL += QStringLiteral("CONSTRAINT ") + keyName + QStringLiteral(" PRIMARY KEY(") +
                           keyColumns.join(u',') + u')';
    } else {
        FCreateTableSQL = FCreateTableSQL.trimmed();
        if (FCreateTableSQL.endsWith(u',')) FCreateTableSQL.chop(1);
    }
    FCreateTableSQL += kLineBreak + u')' + GetTableOptions();
    BuildIndexes();
}

QString TTableCreator::BuildColumns(QStringList& keyColumns) {
    const TTableInfo& info = *FTableInfo;
    const int maxLength = MaxFieldNameLength();

    FColumnNames.clear();
    for (const QString& sourceName : info.FieldNames) {
        const QString fieldName = CreatedName(sourceName);
        QString name = LeftBytes(fieldName, maxLength);
        for (int n = 2; FColumnNames.contains(name, Qt::CaseInsensitive); ++n) {
            const QString suffix = u'_' + QString::number(n);
            name = LeftBytes(fieldName, maxLength - int(suffix.size())) + suffix;
        }
        FColumnNames << name;
    }

    // Only key columns and columns that alone form a unique index are written NOT NULL.
    TNameValueList notNulls;
    for (qsizetype i = 0; i < info.PrimaryKeys.Count(); ++i)
        if (info.PrimaryKeys.BoolValue(info.PrimaryKeys.Name(i))) notNulls.SetValue(info.PrimaryKeys.Name(i), QStringLiteral("-1"));
    for (qsizetype i = 0; i < info.IndexTypes.Count(); ++i) {
        if (info.IndexTypes.ValueFromIndex(i) != QLatin1String("UNIQUE")) continue;
        const QString columns = info.IndexColumns.Value(info.IndexTypes.Name(i));
        if (!columns.isEmpty() && !columns.contains(u',')) notNulls.SetValue(columns, QStringLiteral("-1"));
    }

    QString text;
    FNotNullColumnNames.clear();
    for (qsizetype i = 0; i < info.FieldNames.size(); ++i) {
        const QString& sourceName = info.FieldNames[i];
        TFieldInfo field = TFieldInfo::FromTable(info, sourceName, FDefaultFieldType);
        field.FieldName = FColumnNames[i];
        field.NotNull = notNulls.BoolValue(sourceName);
        const QString quoted = FHelper->QuoteName(field.FieldName);
        text += quoted + u' ' + GetFieldTypeText(field.FieldType);
        if (!field.DefaultValue.isEmpty()) text += GetDefaultClause(field);
        if (field.NotNull) {
            text += QStringLiteral(" not null ");
            FNotNullColumnNames << field.FieldName;
        }
        if (field.AutoIncrement) text += GetAutoIncrementClause(field);
        text += u',' + kLineBreak;
        if (field.PrimaryKey) keyColumns << quoted;
    }
    return text;
}

void TTableCreator::BuildIndexes() {
    const TTableInfo& info = *FTableInfo;
    const QString qualified = GetQualifiedTableName();
    FIndexSQLs.clear();
    QStringList used;
    for (qsizetype i = 0; i < info.IndexColumns.Count(); ++i) {
        const QString indexName = info.IndexColumns.Name(i);
        const QStringList columns = info.IndexColumns.ValueFromIndex(i).trimmed().split(u',');
        bool coversKey = false;
        for (const QString& column : columns) coversKey = coversKey || info.PrimaryKeys.BoolValue(column);
        if (coversKey) continue;

        QString name = indexName;
        if (!IndexNamesPerTable() && !name.endsWith(info.TableName, Qt::CaseInsensitive)) name += u'_' + info.TableName;
        name.remove(u' ');
        name = LeftBytes(SafeObjectName(LeftBytes(name, MaxFieldNameLength())), MaxFieldNameLength());
        if (name.size() > 3 && used.contains(name, Qt::CaseInsensitive)) {
            const QString stem = name.chopped(3);
            for (int n = 1; used.contains(name, Qt::CaseInsensitive); ++n) name = stem + u'_' + QString::number(n);
        }
        used << name;

        // The columns by the names the table was created with, which may be shortened.
        QStringList quoted;
        for (const QString& column : columns) {
            const qsizetype at = info.FieldNames.indexOf(column.trimmed());
            quoted << FHelper->QuoteName(at >= 0 && at < FColumnNames.size() ? FColumnNames[at] : CreatedName(column.trimmed()));
        }
        const bool unique = info.IndexTypes.Value(indexName) == QLatin1String("UNIQUE");
        FIndexSQLs << QStringLiteral("create ") + (unique ? QStringLiteral("unique ") : QString()) +
                          QStringLiteral("index ") + name + QStringLiteral(" on ") + qualified + QStringLiteral(" (") +
                          quoted.join(u',') + u')';
    }
}

bool TTableCreator::BuildAndExecute() {
    BuildStatements();
    if (!FExecutor) throw Exception(QStringLiteral("TTableCreator.BuildAndExecute: no SQL executor set"));
    BeforeExecute();
    const bool created = FExecutor->Execute(FCreateTableSQL);
    if (created)
        for (const QString& sql : FIndexSQLs) FExecutor->Execute(sql);
    AfterExecute();
    return created;
}

bool TTableCreator::BuildAndCreateTable() {
    BuildStatements();
    if (!FExecutor) throw Exception(QStringLiteral("TTableCreator.BuildAndCreateTable: no SQL executor set"));
    BeforeExecute();
    const bool created = FExecutor->Execute(FCreateTableSQL);
    AfterExecute();
    return created;
}

void TTableCreator::ExecuteIndexes() {
    if (FIndexSQLs.isEmpty()) return;
    if (!FExecutor) throw Exception(QStringLiteral("TTableCreator.ExecuteIndexes: no SQL executor set"));
    for (const QString& sql : FIndexSQLs) FExecutor->Execute(sql);
}

QString TTableCreator::GetSQLText() const {
    QString text = FCreateTableSQL + kLineBreak;
    for (const QString& sql : FIndexSQLs) text += sql + kLineBreak;
    return text;
}

QString TTableCreator::NormalizeName(const QString& name, int maxLength, bool isFieldName) const {
    QString result = name.trimmed();
    for (const QString& c : kQuoteChars) result.remove(c);
    for (const QString& c : kForbiddenChars) result.remove(c);
    if (isFieldName) result = DropTablePrefix(result);
    for (const QString& c : kReplacedChars) result.replace(c, QStringLiteral("_"));
    for (const QString& c : kWideParenChars) result.replace(c, QStringLiteral("_"));
    return NormalizeCase(LeftBytes(result, maxLength));
}

QString TTableCreator::NormalizeTableName(const QString& name) const {
    return NormalizeName(name, MaxTableNameLength(), false);
}

QString TTableCreator::NormalizeFieldName(const QString& name) const {
    return NormalizeName(name, MaxFieldNameLength(), true);
}

QString TTableCreator::Validate(const QString& name, int maxLength, const QString& what) const {
    if (name.size() > maxLength) return what + QStringLiteral(" Name length can not > ") + QString::number(maxLength) + u'.';
    QString found;
    for (const QStringList* chars : {&kForbiddenChars, &kReplacedChars})
        for (const QString& c : *chars)
            if (name.contains(c)) found += c + u' ';
    if (found.isEmpty()) return {};
    return what + QStringLiteral(" Name can not contain char \" ") + found + QStringLiteral(" \".");
}

QString TTableCreator::ValidateTableName(const QString& name) const {
    return Validate(name, MaxTableNameLength(), QStringLiteral("Table"));
}

QString TTableCreator::ValidateFieldName(const QString& name) const {
    return Validate(name, MaxFieldNameLength(), QStringLiteral("Field"));
}

QString TTableCreator::ValidateIndexName(const QString& name) const {
    return Validate(name, MaxFieldNameLength(), QStringLiteral("Index"));
}
