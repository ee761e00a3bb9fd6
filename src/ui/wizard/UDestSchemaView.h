#pragma once

#include "ui/wizard/UDataConvertView.h"

#include <QString>

class QComboBox;
class QLabel;
class QTableWidget;
class TDBDictionary;
class TDestSchemaUIPackage;

// The destination schema list and, on the many-table page, the tables of the chosen
// schema. Without a destination connection it shows nothing.
class TDestSchemaView : public TDataConvertView {
public:
    // Fills the list with the target's schemas and selects its default schema.
    explicit TDestSchemaView(TDestSchemaUIPackage& package);

    // A stored schema that no longer exists is reported and left unselected: falling back
    // to another schema could load (or replace) a same-named table there.
    void SelectSchema(const QString& name);
    // The chosen schema; empty while none is chosen.
    QString Schema() const;
    void FillTableGrid();

    // A list of schemas with none chosen is refused.
    bool CheckInput() override;

    QComboBox& SchemaCombo() const { return *FSchema; }

private:
    void SchemaChanged();

    TDBDictionary* FDictionary;
    QLabel* FLabel;
    QComboBox* FSchema;
    QTableWidget* FTables;
};
