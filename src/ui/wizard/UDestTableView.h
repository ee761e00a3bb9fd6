#pragma once

#include "ui/wizard/UDataConvertView.h"

#include <QString>
#include <QStringList>
#include <memory>

class QAbstractButton;
class QComboBox;
class QLabel;
class TDBDictionary;
class TDestTableCreator;
class TDestTableUIPackage;
class TSourceOptions;

// The destination table, its load type and update key. The update key list is headed by
// the columns that alone carry a unique index or key, then every other column; it is shown
// only for "Update" and "Upsert".
class TDestTableView : public TDataConvertView {
public:
    static const QStringList& LoadTypes();

    explicit TDestTableView(TDestTableUIPackage& package);
    ~TDestTableView() override;

    // Lists the tables of another schema (only when it differs).
    void SetSchema(const QString& schema);
    const QString& Schema() const { return FSchema; }
    void RefillTables();
    // Selects the table of that name (the same name, else the same ignoring case); none when
    // absent. Refills the update keys.
    void SelectTable(const QString& name);
    QString Table() const;
    void SetLoadType(const QString& loadType);
    QString LoadType() const;
    void SelectUpdateKey(const QString& key);
    QString UpdateKey() const;
    bool UsesUpdateKey() const;
    // The table named like the source item, when there is one; reports a change when the
    // selection is a table or differs from before.
    void SetTableFromSource(const QString& name);
    // The source a new table is shaped after (not owned).
    void SetSourceOptions(TSourceOptions* source) { FSourceOptions = source; }
    // Makes a new table in the schema with the table designer; selects it when created.
    void NewTable();

    bool CheckInput() override;

    QComboBox& TableCombo() const { return *FTable; }

private:
    void RefillUpdateKeys();
    void UpdateKeyVisibility();
    void Refresh();
    // The dictionary's statement for the chosen table (its data or its count).
    using TStatementOf = QString (TDBDictionary::*)(const QString& schema, const QString& table) const;
    void RunTargetSql(TStatementOf statementOf);
    void Fail(QWidget& control, const QString& text);

    TDBDictionary* FDictionary;
    QString FSchema;
    TSourceOptions* FSourceOptions = nullptr;
    std::unique_ptr<TDestTableCreator> FCreator;
    QComboBox* FTable;
    QAbstractButton* FNewTable;
    QAbstractButton* FRefreshTables;
    QComboBox* FLoadType;
    QLabel* FUpdateKeyLabel;
    QComboBox* FUpdateKey;
    QAbstractButton* FShowTableData;
    QAbstractButton* FShowTableCount;
};
