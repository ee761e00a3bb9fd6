/*
 * Keeps a table design (column rows, index rows, and the type first proposed for each column) and
 * moves it to and from a TTableInfo description. FillFromTableInfo and FillFromSourceFields
 * rebuild the rows through AddColumn, which also records each column's proposed type in
 * ProposedTypes so that SetFieldTypeMode can restore it later. Validate reports the first problem,
 * and ReadDesign turns the rows back into a description with trimmed names and flag texts.
 */
#include "schema/UTableDesign.h"

#include "platform/UBoolText.h"
#include "schema/UTableCreator.h"

#include <QRegularExpression>

// SetFieldTypeMode compares the mode to this exact text, so a choice list must offer it spelled
// the same way.
const QString TTableDesign::AutoDetect = QStringLiteral("Auto Detect");

namespace {
// True is written as "-1" and false as "0", the flag texts that ReadDesign puts into the
// description.
QString Flag(bool value) {
    return value ? QStringLiteral("-1") : QStringLiteral("0");
}
}  // namespace

// For example, with maxLength 10, "customer_id" becomes "custom_001", and a taken "custom_001"
// goes on to "custom_002". Each candidate is the kept part plus four characters, so it fits the
// limit up to counter 999.
QString TTableDesign::UniqueName(const QString& name, const QStringList& earlier, int maxLength) {
    if (!earlier.contains(name)) return name;
    // qMax keeps at least one character of the name even when the limit is four or less.
    const int keep = qMax(1, maxLength - 4);
    const QString kept = name.left(keep);
    int counter = 1;
    // A name already carrying a counter past the kept part goes on from it.
    static const QRegularExpression counted(QStringLiteral("^_(\\d+)"));
    const QRegularExpressionMatch match = counted.match(name.mid(keep));
    // The size test keeps a name of exactly keep characters from matching on an empty remainder.
    if (name.size() > keep && match.hasMatch()) counter = match.captured(1).toInt() + 1;
    QString candidate;
    do {
        candidate = kept + u'_' + QStringLiteral("%1").arg(counter++, 3, 10, QLatin1Char('0'));
    } while (earlier.contains(candidate));
    return candidate;
}

// Comparing against the names already in Columns keeps every added name distinct from the earlier
// rows.
QString TTableDesign::AddColumn(const QString& name, const QString& type, const TTableCreator& creator) {
    QStringList earlier;
    for (const TColumn& column : Columns) earlier << column.Name;
    TColumn column;
    column.Name = UniqueName(creator.NormalizeFieldName(name), earlier, creator.MaxFieldNameLength());
    column.Type = type.isEmpty() ? creator.DefaultFieldType() : type;
    // The proposed type is recorded under the final unique name, which is the key SetFieldTypeMode
    // looks up.
    ProposedTypes.SetValue(column.Name, column.Type);
    Columns << column;
    return column.Name;
}

void TTableDesign::FillFromTableInfo(const TTableInfo& info, const TTableCreator& creator) {
    Schema = info.Schema;
    TableName = creator.NormalizeTableName(info.TableName);
    Columns.clear();
    Indexes.clear();
    ProposedTypes.Clear();
    // A description without fields also leaves Indexes empty, because the function returns before
    // the index loop.
    if (info.FieldNames.isEmpty()) return;
    for (const QString& field : info.FieldNames) {
        AddColumn(field, info.FieldTypes.Value(field), creator);
        // This is the row AddColumn has just appended; the flags are then set on it in place.
        TColumn& column = Columns.last();
        column.Default = info.DefaultValues.Value(field);
        column.NotNull = BoolFromText(info.NotNulls.Value(field));
        column.PrimaryKey = BoolFromText(info.PrimaryKeys.Value(field));
        column.AutoIncrement = BoolFromText(info.AutoIncrements.Value(field));
    }
    for (qsizetype i = 0; i < info.IndexColumns.Count(); ++i) {
        TIndex index;
        index.Name = info.IndexColumns.Name(i);
        QStringList columns = info.IndexColumns.ValueFromIndex(i).split(u',');
        // Each column is trimmed and put in the creator's case, and the parts are joined without
        // spaces, so " a, b" becomes "a,b" before any case change.
        for (QString& column : columns) column = creator.NormalizeCase(column.trimmed());
        index.Columns = columns.join(u',');
        // Only a type text equal to UNIQUE, ignoring case, makes the index unique, so a missing
        // type gives a non-unique index.
        index.Unique = info.IndexTypes.Value(index.Name).compare(QStringLiteral("UNIQUE"), Qt::CaseInsensitive) == 0;
        Indexes << index;
    }
}

void TTableDesign::FillFromSourceFields(const TNameValueList& fields, const TTableCreator& creator) {
    Columns.clear();
    Indexes.clear();
    ProposedTypes.Clear();
    for (qsizetype i = 0; i < fields.Count(); ++i) AddColumn(fields.Name(i), fields.ValueFromIndex(i), creator);
}

void TTableDesign::SetFieldTypeMode(const QString& mode) {
    for (TColumn& column : Columns) column.Type = mode == AutoDetect ? ProposedTypes.Value(column.Name) : mode;
}

void TTableDesign::SetNotNull(int row, bool notNull) {
    // A row outside the grid is ignored.
    if (row < 0 || row >= Columns.size()) return;
    TColumn& column = Columns[row];
    column.NotNull = notNull;
    if (!notNull) {
        column.PrimaryKey = false;
        column.AutoIncrement = false;
    }
}

// The checks run in the order table name, column rows, then index rows, and the first failure is
// returned. Messages number rows from 1, while TProblem::Row counts from 0.
std::optional<TTableDesign::TProblem> TTableDesign::Validate(const TTableCreator& creator) const {
    const auto problem = [](QString message, TProblem::TPlace place, int row = -1, int field = -1) {
        return std::optional<TProblem>(TProblem{std::move(message), place, row, field});
    };
    const QString table = TableName.trimmed();
    if (table.isEmpty()) return problem(QStringLiteral("Please input Table Name"), TProblem::TableName);
    if (const QString message = creator.ValidateTableName(table); !message.isEmpty())
        return problem(message, TProblem::TableName);
    if (Columns.isEmpty()) return problem(QStringLiteral("No Field, Please add"), TProblem::ColumnsGrid);
    for (int r = 0; r < Columns.size(); ++r) {
        const TColumn& column = Columns[r];
        const QString row = QString::number(r + 1);
        const QString name = column.Name.trimmed();
        if (name.isEmpty())
            return problem(QStringLiteral("Please input Field Name, Row: ") + row, TProblem::ColumnCell, r, FieldName);
        if (const QString message = creator.ValidateFieldName(name); !message.isEmpty())
            return problem(message + QStringLiteral(" Row: ") + row, TProblem::ColumnCell, r, FieldName);
        if (column.Type.trimmed().isEmpty())
            return problem(QStringLiteral("Please select Data Type, Row: ") + row, TProblem::ColumnCell, r, DataType);
        // A primary key is refused on any type the creator lists as a large object, whatever the
        // case of the type name.
        if (column.PrimaryKey && creator.LobTypeNames().contains(column.Type.trimmed(), Qt::CaseInsensitive))
            return problem(QStringLiteral("can not set primary key to data type ") + column.Type, TProblem::ColumnCell,
                           r, PrimaryKey);
        // Names are compared after trimming and with case, and a duplicate is reported on the
        // later of the two rows.
        for (int q = 0; q < r; ++q) {
            if (Columns[q].Name.trimmed() == name)
                return problem(QStringLiteral("Duplicate column name \"%1\" at row %2 and row %3")
                                   .arg(name, QString::number(q + 1), row),
                               TProblem::ColumnCell, r, FieldName);
        }
    }
    for (int r = 0; r < Indexes.size(); ++r) {
        const TIndex& index = Indexes[r];
        const QString row = QString::number(r + 1);
        const QString name = index.Name.trimmed();
        if (name.isEmpty())
            return problem(QStringLiteral("Please input Index Name, Row: ") + row, TProblem::IndexCell, r, IndexName);
        if (const QString message = creator.ValidateIndexName(name); !message.isEmpty())
            return problem(message + QStringLiteral(" Row: ") + row, TProblem::IndexCell, r, IndexName);
        if (index.Columns.trimmed().isEmpty())
            return problem(QStringLiteral("Please input Columns, Row: ") + row, TProblem::IndexCell, r, IndexColumns);
        for (int q = 0; q < r; ++q) {
            if (Indexes[q].Name.trimmed() == name)
                return problem(QStringLiteral("Duplicate index name \"%1\" at row %2 and row %3")
                                   .arg(name, QString::number(q + 1), row),
                               TProblem::IndexCell, r, IndexName);
        }
    }
    return std::nullopt;
}

TTableInfo TTableDesign::ReadDesign() const {
    TTableInfo info;
    info.Schema = Schema;
    info.TableName = TableName.trimmed();
    for (const TColumn& column : Columns) {
        const QString name = column.Name.trimmed();
        info.FieldNames << name;
        info.FieldTypes.SetValue(name, column.Type.trimmed());
        info.NotNulls.SetValue(name, Flag(column.NotNull));
        info.PrimaryKeys.SetValue(name, Flag(column.PrimaryKey));
        info.AutoIncrements.SetValue(name, Flag(column.AutoIncrement));
        info.DefaultValues.SetValue(name, column.Default.trimmed());
    }
    for (const TIndex& index : Indexes) {
        const QString name = index.Name.trimmed();
        // Index types are written as UNIQUE or NON_UNIQUE, which FillFromTableInfo reads back as
        // Unique true and false.
        info.IndexColumns.SetValue(name, index.Columns.trimmed());
        info.IndexTypes.SetValue(name, index.Unique ? QStringLiteral("UNIQUE") : QStringLiteral("NON_UNIQUE"));
    }
    return info;
}
