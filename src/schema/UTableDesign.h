#pragma once

#include "db/UTableInfo.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class TTableCreator;

// What the table designer edits, without the window: column rows, index rows and the types
// proposed for each column. It fills itself from a table description or from proposed
// columns, keeps names unique, applies a whole-table type choice, checks a design the way the
// creator will need it, and reads it back as a table description.
class TTableDesign {
public:
    // Grid columns of the two pages, in order.
    enum TColumnField { FieldName, DataType, DefaultValue, NotNull, PrimaryKey, AutoIncrement };
    enum TIndexField { IndexName, IndexColumns, IndexType };

    struct TColumn {
        QString Name;
        QString Type;
        QString Default;
        bool NotNull = false;
        bool PrimaryKey = false;
        bool AutoIncrement = false;
    };
    struct TIndex {
        QString Name;
        QString Columns;
        bool Unique = true;  // "UNIQUE", else "NON_UNIQUE"
    };
    // The first thing wrong with a design: the message, and where the focus goes.
    struct TProblem {
        enum TPlace { TableName, ColumnsGrid, ColumnCell, IndexCell };
        QString Message;
        TPlace Place = TableName;
        int Row = -1;     // 0-based
        int Field = -1;   // a TColumnField or TIndexField
    };

    static const QString AutoDetect;  // "Auto Detect"

    QString Schema;
    QString TableName;
    QList<TColumn> Columns;
    QList<TIndex> Indexes;
    // Column name = the type proposed for it, what "Auto Detect" returns to.
    TNameValueList ProposedTypes;

    // name when no earlier name equals it, else the name cut to the limit less four with
    // "_001", "_002", … until it is unique.
    static QString UniqueName(const QString& name, const QStringList& earlier, int maxLength);

    // Rows from a description: names normalized by the creator and made unique, types (or
    // the creator's default type) proposed, flags read as booleans, indexes with their columns
    // in the creator's case.
    void FillFromTableInfo(const TTableInfo& info, const TTableCreator& creator);
    // Rows from proposed columns (name = type, or a bare name), no flags, no indexes.
    void FillFromSourceFields(const TNameValueList& fields, const TTableCreator& creator);
    // "Auto Detect" puts every row's proposed type back; any other mode is every row's type.
    void SetFieldTypeMode(const QString& mode);
    // Unticking NOT NULL also unticks the key and auto-increment flags of the row.
    void SetNotNull(int row, bool notNull);

    // The first problem, in the order the user should fix them; none for a valid design.
    std::optional<TProblem> Validate(const TTableCreator& creator) const;
    // The design as a description the creator builds statements from.
    TTableInfo ReadDesign() const;

private:
    QString AddColumn(const QString& name, const QString& type, const TTableCreator& creator);
};
