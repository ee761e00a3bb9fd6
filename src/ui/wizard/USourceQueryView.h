#pragma once

#include "ui/wizard/UDataConvertView.h"

class TSourceQueryUIPackage;

// The SQL editor of a query source page. Editing the text fires nothing; "Show Data"
// ("btnGetFields") fires OnChange, "Run" ("btnRun") runs the text in an SQL window of the
// source side.
class TSourceQueryView : public TDataConvertView {
public:
    explicit TSourceQueryView(TSourceQueryUIPackage& package);

    // An empty query (blanks aside): "Please input query.".
    bool CheckInput() override;

    QString Sql() const;
    void SetSql(const QString& sql);

private:
    void RunSql();

    TSourceQueryUIPackage& FPackage;
};
