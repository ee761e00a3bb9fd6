#pragma once

#include "ui/wizard/UDataConvertView.h"

#include <QStringList>

class TSourceTableUIPackage;

// The table combo box of a table source page, listing the tables (and, when asked, the
// views) of one schema of the source database. Choosing a table fires OnChange;
// programmatic changes never do.
class TSourceTableView : public TDataConvertView {
public:
    explicit TSourceTableView(TSourceTableUIPackage& package);

    // An empty table: "choice or input table name".
    bool CheckInput() override;

    // Sets both and refills the list when either differs from what the list shows.
    void SetSchema(const QString& schema, bool showViews);
    const QString& Schema() const { return FSchema; }
    bool ShowViews() const { return FShowViews; }
    // Lists the tables of the schema (the browsed or current schema when it is empty),
    // then its views when ShowViews is set, keeping the text shown.
    void Refill();
    // Selects the table; a name the list lacks gives "Source DB Table: "…" not exists." and
    // an empty selection.
    void SelectTable(const QString& name);
    // Empties the selection without a message.
    void ClearTable();
    QString Table() const;
    bool Lists(const QString& table) const;
    QStringList Items() const;

private:
    // "select * from " + the qualified name, in an SQL window of the source side.
    void ShowTableData();

    TSourceTableUIPackage& FPackage;
    QString FSchema;
    bool FShowViews = false;
};
