#pragma once

#include "ui/wizard/UPartUIPackage.h"

#include <QStringList>
#include <memory>

class QTableWidget;

// The source of a one-item page: the origin package of the source kind (table or query)
// and, when the page has it, the sample grid "grdData".
class TShowDataSourceUIPackage : public TPartUIPackage {
public:
    // arguments: the origin kind ("Table_Origin", "Query_Origin").
    explicit TShowDataSourceUIPackage(const QStringList& arguments);
    ~TShowDataSourceUIPackage() override;

    void BindControls(QWidget& form) override;

    TPartUIPackage& OriginPackage() const { return *FOrigin; }
    QTableWidget* DataGrid = nullptr;  // optional

private:
    std::unique_ptr<TPartUIPackage> FOrigin;
};
