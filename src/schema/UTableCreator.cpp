/*
 * Turns a lent table description into SQL text and runs it. BuildStatements claims the table name
 * in the run's registry, writes the column clauses, adds a key constraint and then produces the
 * index statements. Column-list indexes come first, then expression indexes. The Build… and
 * Execute… methods pass those statements to the executor. Key, index and foreign-key names all go
 * through ObjectName, which makes them letters, digits and "_" and claims them in the same
 * registry. NormalizeName and Validate share the character lists below, which cover what
 * designer-entered names may contain.
 */
#include "schema/UTableCreator.h"

#include "base/UDBImportSettings.h"
#include "base/ULog.h"
#include "base/URttiUtil.h"
#include "db/UDBHelper.h"
#include "db/UDBUtil.h"
#include "db/UFieldInfo.h"
#include "db/USqlExecutor.h"
#include "db/UTableInfo.h"
#include "platform/UException.h"
#include "platform/UNameValueList.h"
#include "schema/UNameRegistry.h"

#include <algorithm>

namespace {

// CR LF: ends each column line, puts the closing parenthesis on its own line and separates the
// statements of GetSQLText.
const QLatin1String kLineBreak("\r\n");

// Characters removed from names, then character sequences replaced by "_" (in this order).
const QStringList kQuoteChars{QStringLiteral("\""), QStringLiteral("["), QStringLiteral("]")};
// Removed by NormalizeName. Validate also reports them, together with kReplacedChars.
const QStringList kForbiddenChars{QStringLiteral("("), QStringLiteral(")"), QStringLiteral("'"), QStringLiteral("#"),
                                  QStringLiteral("$")};
const QStringList kReplacedChars{QStringLiteral(" "), QStringLiteral("\t"), QStringLiteral("|"),  QStringLiteral("/"),
                                 QStringLiteral("."), QStringLiteral(","),  QStringLiteral(";"),  QStringLiteral(":"),
                                 QStringLiteral("-"), QStringLiteral("+"),  QStringLiteral("<br/>"), QStringLiteral("<br>")};
// The full-width parentheses become "_", while the ASCII ones in kForbiddenChars are removed.
const QStringList kWideParenChars{QStringLiteral("\uFF08"), QStringLiteral("\uFF09")};

// "orders.order" → "order"; "t-order.order_id" → "t.order_id".
QString DropTablePrefix(QString name) {
    // The parts are split once from the original name, but each match searches and edits the
    // current name. In "orders.order", p = "orders" equals q = "order" plus "s", so everything up
    // to and including "orders." is dropped. In "t-order.order_id", p.mid(dash + 1) = "order"
    // starts q, so "t-order" becomes "t".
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

}  // namespace

// The modes are stored lower-cased. A configured DefaultFieldType changes only FDefaultFieldType,
// never the modes.
TTableCreator::TTableCreator(std::unique_ptr<TDBHelper> helper, TVocabulary vocabulary)
    : FHelper(std::move(helper)), FVocabulary(std::move(vocabulary)) {
    FFieldTypeModes << FVocabulary.DefaultFieldType.toLower() << FHelper->GetClobTypeName().toLower();
    const QString configured = TDBImportSettings::DefaultFieldType();
    FDefaultFieldType = configured.isEmpty() ? FVocabulary.DefaultFieldType : configured;
}

TTableCreator::~TTableCreator() = default;

// The class is looked up by the database-specific name formed from dbType and "TableCreator", and
// it must be a TTableCreator.
std::unique_ptr<TTableCreator> TTableCreator::NewTableCreator(const QString& dbType) {
    return CreateObjectAs<TTableCreator>(GetDBClassName(dbType, QStringLiteral("TableCreator")),
                                         QStringLiteral("TTableCreator"));
}

QString TTableCreator::GetQualifiedTableName() const {
    return FHelper->GetQualifiedName(CreatedSchemaName(), CreatedTableName());
}

// Empty when no description is lent.
QString TTableCreator::CreatedSchemaName() const { return FTableInfo ? CreatedName(FTableInfo->Schema) : QString(); }

// After a build, the claimed name, which may carry a suffix, wins. BuildStatements clears it first
// so that it gets the plain name to claim.
QString TTableCreator::CreatedTableName() const {
    if (!FBuiltTableName.isEmpty()) return FBuiltTableName;
    return FTableInfo ? CreatedTableNameOf(FTableInfo->TableName) : QString();
}

QString TTableCreator::CreatedTableNameOf(const QString& name) const {
    // A name the description brings from elsewhere (a source table, a session) is cut to the
    // limit as every other name of the build is.
    return LeftBytes(CreatedName(name), MaxTableNameLength());
}

QString TTableCreator::StringLiteral(const QString& value) const {
    return FHelper->QuoteLiteral(value);
}

// Each other character becomes "_", and a name not starting with a letter gets an "x" in front.
// For example, "1st-ix" becomes "x1st_ix", and an empty name becomes "x". The reserve covers that
// extra character.
QString TTableCreator::SafeObjectName(const QString& name) {
    QString safe;
    safe.reserve(name.size() + 1);
    for (const QChar c : name) safe += (c.isLetterOrNumber() || c == u'_') ? c : QChar(u'_');
    if (safe.isEmpty() || !safe.front().isLetter()) safe.prepend(u'x');
    return safe;
}

// Index and key names use the field-name limit. The name is cut before SafeObjectName and cut
// again after it, because the prepended "x" can make it one longer. It is claimed under the schema
// of the description in use, so a taken name comes back changed and is logged.
QString TTableCreator::ObjectName(TNameRegistry& names, const QString& name, const char* what) const {
    const int maxLength = MaxFieldNameLength();
    // Quoted in the case the database folds unquoted names to: the stored name is the one an
    // unquoted name would give, and no name can be read as a reserved word.
    const QString wanted = NormalizeCase(LeftBytes(SafeObjectName(LeftBytes(name, maxLength)), maxLength));
    const QString claimed = names.Claim(CreatedSchemaName(), wanted, maxLength);
    if (claimed != wanted)
        TLog::GetLogger().Info(QStringLiteral("The %1 %2 of the table %3 is created as %4: another object of this run has that name.")
                                   .arg(QLatin1String(what), wanted, CreatedTableName(), claimed));
    return claimed;
}

void TTableCreator::BuildStatements() {
    if (!FTableInfo) throw Exception(QStringLiteral("TTableCreator.BuildStatements: no table description set"));
    TNameRegistry buildNames;
    // Without a run registry, the local one makes names unique only among the objects of this
    // build.
    TNameRegistry& names = FRegistry ? *FRegistry : buildNames;
    // Cleared so that CreatedTableName returns the unsuffixed name, which is then claimed. From
    // here on, GetQualifiedTableName uses the claimed name.
    FBuiltTableName.clear();
    const QString wanted = CreatedTableName();
    FBuiltTableName = names.Claim(CreatedSchemaName(), wanted, MaxTableNameLength());
    if (FBuiltTableName != wanted)
        TLog::GetLogger().Warn(QStringLiteral("The table %1 is created as %2: another table of this run has the name %3.")
                                   .arg(FTableInfo->TableName, FBuiltTableName, wanted));

    FCreateTableSQL = QStringLiteral("create table ") + GetQualifiedTableName() + QStringLiteral(" (") + kLineBreak;
    FCreateTableSQL += BuildColumns();
    const QStringList keyColumns = KeyColumnNames();
    // The check runs on the whole upper-cased text. When a column clause already declares PRIMARY
    // KEY, no second key constraint is added.
    if (!keyColumns.isEmpty() && !FCreateTableSQL.toUpper().contains(QLatin1String("PRIMARY KEY"))) {
        // The key name is formed from the description's table name, not the created one. For
        // example, "order items" gives "pk_orderitems", which ObjectName then makes safe and
        // unique.
        QString keyName = QStringLiteral("pk_") + FTableInfo->TableName;
        keyName.remove(u' ').replace(u'-', u'_');
        QStringList quoted;
        for (const QString& column : keyColumns) quoted << FHelper->QuoteName(column);
        // The constraint follows the last column's "," and line break, so the trailing comma stays
        // in this branch.
        FCreateTableSQL += QStringLiteral("CONSTRAINT ") + FHelper->QuoteName(ObjectName(names, keyName, "key")) +
                           QStringLiteral(" PRIMARY KEY(") + quoted.join(u',') + u')';
    } else {
        // No constraint follows, so the last column line loses its "," before the closing
        // parenthesis.
        FCreateTableSQL = FCreateTableSQL.trimmed();
        if (FCreateTableSQL.endsWith(u',')) FCreateTableSQL.chop(1);
    }
    FCreateTableSQL += kLineBreak + u')' + GetTableOptions();
    // Indexes are built after the key so that an index over exactly the key columns can be left
    // out.
    BuildIndexes(names, keyColumns);
}

// Two passes are made. The first fixes every created name, and FColumnNames stays parallel by
// index to info.FieldNames. The second writes one clause per column using those names.
QString TTableCreator::BuildColumns() {
    const TTableInfo& info = *FTableInfo;
    const int maxLength = MaxFieldNameLength();

    FColumnNames.clear();
    for (const QString& sourceName : info.FieldNames) {
        QString fieldName = CreatedName(sourceName);
        // The name is tested as it would be cut. The renamed form is cut to one less than the
        // limit, so the added "_" keeps it within the limit.
        if (RefusesColumnName(LeftBytes(fieldName, maxLength))) {
            const QString renamed = LeftBytes(fieldName, maxLength - 1) + u'_';
            TLog::GetLogger().Warn(QStringLiteral("The column %1 of the table %2 is created as %3: the database refuses the name %4 for a column.")
                                       .arg(sourceName, CreatedTableName(), renamed, LeftBytes(fieldName, maxLength)));
            fieldName = renamed;
        }
        QString name = LeftBytes(fieldName, maxLength);
        // Names compare as the database compares quoted names: exactly, once in its case (two
        // names differing only in case are two columns of a database that keeps case).
        for (int n = 2; FColumnNames.contains(name); ++n) {
            const QString suffix = u'_' + QString::number(n);
            name = LeftBytes(fieldName, maxLength - int(suffix.size())) + suffix;
        }
        FColumnNames << name;
    }

    QString text;
    FNotNullColumnNames.clear();
    for (qsizetype i = 0; i < info.FieldNames.size(); ++i) {
        const QString& sourceName = info.FieldNames[i];
        // A column without a type in the description gets FDefaultFieldType.
        TFieldInfo field = TFieldInfo::FromTable(info, sourceName, FDefaultFieldType);
        field.FieldName = FColumnNames[i];
        // The source's NOT NULL is kept; key columns are NOT NULL whatever the description says.
        field.NotNull = field.NotNull || field.PrimaryKey;
        text += FHelper->QuoteName(field.FieldName) + u' ' + GetFieldTypeText(field.FieldType);
        // The subclass may still return an empty clause for a default it cannot write.
        if (!field.DefaultValue.isEmpty()) text += GetDefaultClause(field);
        if (field.NotNull) {
            text += QStringLiteral(" not null ");
            FNotNullColumnNames << field.FieldName;
        }
        if (field.AutoIncrement) text += GetAutoIncrementClause(field);
        // Every line ends in "," and a line break. BuildStatements either follows the last one
        // with the key constraint or removes its comma.
        text += u',' + kLineBreak;
    }
    return text;
}

// An exact match is tried first, then the first match ignoring case. The result is empty when the
// column is unknown or BuildColumns has not yet produced a name at that position.
QString TTableCreator::CreatedColumnName(const QString& column) const {
    const TTableInfo& info = *FTableInfo;
    qsizetype at = info.FieldNames.indexOf(column);
    for (qsizetype i = 0; i < info.FieldNames.size() && at < 0; ++i)
        if (info.FieldNames[i].compare(column, Qt::CaseInsensitive) == 0) at = i;
    return at >= 0 && at < FColumnNames.size() ? FColumnNames[at] : QString();
}

// Only entries whose value reads as true count. Names that match no column are skipped. Two
// entries resolving to one created column, such as "ID" and "id", give it once.
QStringList TTableCreator::KeyColumnNames() const {
    const TTableInfo& info = *FTableInfo;
    QStringList names;
    for (qsizetype i = 0; i < info.PrimaryKeys.Count(); ++i) {
        if (!info.PrimaryKeys.BoolValue(info.PrimaryKeys.Name(i))) continue;
        const QString name = CreatedColumnName(info.PrimaryKeys.Name(i));
        if (!name.isEmpty() && !names.contains(name)) names << name;
    }
    return names;
}

void TTableCreator::BuildIndexes(TNameRegistry& names, const QStringList& keyColumns) {
    const TTableInfo& info = *FTableInfo;
    const QString qualified = GetQualifiedTableName();
    FIndexSQLs.clear();
    struct TIndex {
        QString Name;
        QStringList Columns;
        bool Unique;
    };
    // One index per column list: a database refuses a second index over the same columns
    // (Oracle's ORA-01408), and the key already has its own.
    QList<TIndex> indexes;
    // Each entry is an index name with a comma-separated list of source columns.
    for (qsizetype i = 0; i < info.IndexColumns.Count(); ++i) {
        const QString indexName = info.IndexColumns.Name(i);
        QStringList columns;
        for (const QString& part : info.IndexColumns.ValueFromIndex(i).split(u',')) {
            // The columns by the names the table was created with, which may be shortened. A
            // list typed in the designer may have blanks after its commas; a column's own name
            // may end in one ("trailing "), and is found as it stands first.
            QString created = CreatedColumnName(part);
            // Three tries in turn: the part as written, the part trimmed, and then any column
            // whose trimmed name matches the trimmed part ignoring case.
            if (created.isEmpty()) created = CreatedColumnName(part.trimmed());
            for (qsizetype f = 0; f < info.FieldNames.size() && created.isEmpty(); ++f)
                if (info.FieldNames[f].trimmed().compare(part.trimmed(), Qt::CaseInsensitive) == 0)
                    created = CreatedColumnName(info.FieldNames[f]);
            // A part that matches no column is still written, trimmed and in the creator's case.
            columns << (created.isEmpty() ? CreatedName(part.trimmed()) : created);
        }
        // The comparison is exact and order-sensitive. An index over (b, a) is kept when the key
        // is (a, b).
        if (columns == keyColumns) continue;
        const bool unique = info.IndexTypes.Value(indexName) == QLatin1String("UNIQUE");
        // When a list repeats, the first index stays unless a later unique one meets a plain one.
        // In that case the unique index replaces it, name included.
        auto same = std::find_if(indexes.begin(), indexes.end(), [&](const TIndex& x) { return x.Columns == columns; });
        if (same == indexes.end()) {
            indexes.append({indexName, columns, unique});
        } else if (unique && !same->Unique) {
            *same = {indexName, columns, true};
        }
    }

    for (const TIndex& index : indexes) {
        QString name = index.Name;
        // When index names must be unique beyond their table, the description's table name is
        // appended unless already at the end. For example, "ix_date" on "orders" becomes
        // "ix_date_orders".
        if (!IndexNamesPerTable() && !name.endsWith(info.TableName, Qt::CaseInsensitive)) name += u'_' + info.TableName;
        name.remove(u' ');
        QStringList quoted;
        for (const QString& column : index.Columns) quoted << FHelper->QuoteName(column);
        FIndexSQLs << QStringLiteral("create ") + (index.Unique ? QStringLiteral("unique ") : QString()) +
                          QStringLiteral("index ") + FHelper->QuoteName(ObjectName(names, name, "index")) +
                          QStringLiteral(" on ") + qualified + QStringLiteral(" (") + quoted.join(u',') + u')';
    }
    BuildExpressionIndexes(names);
}

void TTableCreator::BuildExpressionIndexes(TNameRegistry& names) {
    const TTableInfo& info = *FTableInfo;
    QList<const TExpressionIndexInfo*> built;
    for (const TExpressionIndexInfo& index : info.ExpressionIndexes) {
        // The keys and the predicate name the source's columns: the table must have them under
        // the same names.
        QString renamed;
        // The keys and predicate are copied as source SQL. The first column whose created name
        // differs makes the index unusable, so it is skipped.
        for (const QString& column : index.Columns)
            if (renamed.isEmpty() && CreatedColumnName(column) != column) renamed = column;
        if (!CreatesExpressionIndexes() || !renamed.isEmpty()) {
            TLog::GetLogger(QStringLiteral("cmdline")).Info(
                (renamed.isEmpty() ? QStringLiteral("The index %1 is partial or over an expression: the table %2 is created without it.")
                                   : QStringLiteral("The index %1 is partial or over an expression and its column %3 is created "
                                                    "under another name: the table %2 is created without it."))
                    .arg(index.Name, CreatedTableName(), renamed));
            continue;
        }
        // One index per definition, as for column lists.
        const bool twice = std::any_of(built.begin(), built.end(), [&](const TExpressionIndexInfo* other) {
            return other->Unique == index.Unique && other->Method == index.Method && other->Keys == index.Keys &&
                   other->Predicate == index.Predicate;
        });
        if (twice) continue;
        built << &index;
        QString name = index.Name;
        if (!IndexNamesPerTable() && !name.endsWith(info.TableName, Qt::CaseInsensitive)) name += u'_' + info.TableName;
        name.remove(u' ');
        QString sql = QStringLiteral("create ") + (index.Unique ? QStringLiteral("unique ") : QString()) +
                      QStringLiteral("index ") + FHelper->QuoteName(ObjectName(names, name, "index")) +
                      QStringLiteral(" on ") + GetQualifiedTableName();
        // The method is quoted as a name. The keys and predicate are written verbatim.
        if (!index.Method.isEmpty()) sql += QStringLiteral(" using ") + FHelper->QuoteName(index.Method);
        sql += QStringLiteral(" (") + index.Keys.join(QStringLiteral(", ")) + u')';
        if (!index.Predicate.isEmpty()) sql += QStringLiteral(" where ") + index.Predicate;
        FIndexSQLs << sql;
    }
}

// Any non-empty action is written as given. The key name is not used here and is passed for
// subclasses.
QString TTableCreator::ForeignKeyActionClause(const QString& event, const QString& action, const QString&) const {
    return action.isEmpty() ? QString() : QStringLiteral(" ON ") + event + u' ' + action;
}

TTableCreator::TForeignKeySql TTableCreator::ForeignKeySql(const QString& schema, const QString& table,
                                                           const TForeignKeyInfo& key) {
    // The temporary description carries only the schema and table, so that ObjectName claims the
    // name under this table's schema. The guard unsets the description on return.
    TTableInfo info;
    info.Schema = schema;
    info.TableName = table;
    const TTableInfoInUse inUse(*this, info);
    TNameRegistry keyNames;
    TForeignKeySql result;
    result.Name = ObjectName(FRegistry ? *FRegistry : keyNames, key.Name, "foreign key");
    const auto quoted = [this](const QStringList& columns) {
        QStringList names;
        for (const QString& column : columns) names << FHelper->QuoteName(column);
        return names.join(u',');
    };
    // The columns and tables of the key are quoted as given; they are not mapped through created
    // names.
    result.Sql = QStringLiteral("ALTER TABLE ") + FHelper->GetQualifiedName(schema, table) +
                 QStringLiteral(" ADD CONSTRAINT ") + FHelper->QuoteName(result.Name) + QStringLiteral(" FOREIGN KEY (") +
                 quoted(key.Columns) + QStringLiteral(") REFERENCES ") +
                 FHelper->GetQualifiedName(key.RefSchema, key.RefTable) + QStringLiteral(" (") + quoted(key.RefColumns) +
                 u')' + ForeignKeyActionClause(QStringLiteral("DELETE"), key.OnDelete, result.Name) +
                 ForeignKeyActionClause(QStringLiteral("UPDATE"), key.OnUpdate, result.Name);
    return result;
}

bool TTableCreator::BuildAndExecute() {
    BuildStatements();
    // The statements are built before the executor is checked, so they exist even when this
    // throws.
    if (!FExecutor) throw Exception(QStringLiteral("TTableCreator.BuildAndExecute: no SQL executor set"));
    BeforeExecute();
    const bool created = FExecutor->Execute(FCreateTableSQL);
    // The indexes run only when the table statement reports success. A throwing Execute skips
    // AfterExecute as well.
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
    // With no index statements this returns before the executor check, so no executor is needed.
    if (FIndexSQLs.isEmpty()) return;
    if (!FExecutor) throw Exception(QStringLiteral("TTableCreator.ExecuteIndexes: no SQL executor set"));
    for (const QString& sql : FIndexSQLs) FExecutor->Execute(sql);
}

QString TTableCreator::GetSQLText() const {
    QString text = FCreateTableSQL + kLineBreak;
    for (const QString& sql : FIndexSQLs) text += sql + kLineBreak;
    return text;
}

// The table prefix is dropped before "." is replaced; otherwise the dot it relies on would be
// gone. For example, " [Order Date] " becomes "Order Date" and then "Order_Date", before the cut
// and the case change.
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

// When the name is too long, only that message is returned. Otherwise every forbidden or replaced
// character present is listed, each followed by a blank. For example, "a.b" as a table gives:
// Table Name can not contain char " .  ". The quote characters are not checked.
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

// Index names share the field-name length limit.
QString TTableCreator::ValidateIndexName(const QString& name) const {
    return Validate(name, MaxFieldNameLength(), QStringLiteral("Index"));
}
