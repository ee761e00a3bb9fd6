#pragma once

#include "session/USourceOptions.h"

#include <memory>

class TDBHelper;
class TDBObjectFactory;
class TSourceSchemaOptions;
class TSourceTableOptions;

// A table of the source database as the source of an item: the reader selects the chosen
// columns of the table, names quoted in the source's dialect.
class TTableSourceOptions : public TSourceOptions {
public:
    TTableSourceOptions();
    ~TTableSourceOptions() override;

    void Save(const QString& fileName, const QString& section) override;
    void Load(const QString& fileName, const QString& section) override;
    bool Equals(const TDataConvertModel& other) const override;
    // Equals, whichever table is current (the current table of a set is no choice of the user's).
    bool EqualsBesidesTable(const TTableSourceOptions& other) const;
    QString Describe() const override;

    std::unique_ptr<TTableStruct> CreateStruct() const override;
    // The reader itself: its statement already selects the chosen columns in their order.
    TDataReader* GetDataReader() override;
    std::unique_ptr<TUniDBReader> CreateReader() const override;
    void ConfigureReader(TUniDBReader& reader) const override;
    void ConfigureReaderForSample(TUniDBReader& reader) const override;
    void BuildStruct() override;
    QStringList GetSelectedNames() const override;
    QString DescribeSource() const override;
    QString GetItemSourceName() const override;
    void SetItemSourceName(const QString& name) override;

    // "select " + the chosen columns + " from " + the table, every name quoted, + " where " +
    // the row filter when there is one.
    QString BuildSelectSql() const;
    // A condition the rows read must meet; empty (every row) until set, and again whenever
    // the table changes.
    void SetRowFilter(const QString& condition) { FRowFilter = condition; }
    const QString& RowFilter() const { return FRowFilter; }

    QString GetSchema() const;
    // Also the table options' copy.
    void SetSchema(const QString& schema);
    void SetShowViews(bool showViews);
    bool GetShowViews() const;
    QString GetTable() const;
    // Also the item name and the name suggested for a new destination table.
    void SetTable(const QString& table);
    QString GetDBType() const;
    const TDBHelper& Helper() const { return *FHelper; }
    TSourceSchemaOptions& SchemaOptions() const { return *FSchema; }
    TSourceTableOptions& TableOptions() const { return *FTable; }

protected:
    bool HasItem() const override;

private:
    QString QualifiedTableName() const;
    void SyncTableCopy();

    std::unique_ptr<TDBHelper> FHelper;
    std::unique_ptr<TSourceSchemaOptions> FSchema;
    std::unique_ptr<TSourceTableOptions> FTable;
    QString FRowFilter;
};
