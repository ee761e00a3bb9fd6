#pragma once

#include "ui/wizard/UPreviewController.h"

#include <QPointer>
#include <QStringList>

class QTableWidget;

// The preview of what a one-table conversion writes: the source's sample rows under the
// names of the target fields they go into, unselected source columns shrunk to nothing.
// Grid column 0 numbers the rows; source column c shows in grid column c + 1.
class TGridPreviewController : public TPreviewController {
public:
    void InitUI() override;
    // Headers, then rows, then hiding.
    void LoadFromOptions() override;
    // Selects grid column c and scrolls it to the left edge when the grid is too narrow.
    void FocusColumn(int column) override;
    // Rows.
    void SourceChanged() override;
    // Headers, then hiding.
    void FieldMapChanged() override;

    // The header texts of the source columns, as last worked out.
    const QStringList& Headers() const { return FHeaders; }

private:
    void FillHeaders();
    void FillRows();
    void HideUnselected();
    void ApplyHeaders();
    void FitColumn(int column, const QString& text);

    QPointer<QTableWidget> FGrid;
    QStringList FHeaders;
};
