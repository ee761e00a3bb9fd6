#pragma once

#include "session/UConvertSessionExecutor.h"
#include "ui/wizard/UGUIProgressMonitor.h"

// Shows the items of a many-item run on the conversion page: a second bar and its labels,
// refreshed once per item after the executor has reported its destination. Called from the
// thread that runs the conversion.
class TProgressBatchOutputer : public TBatchOutputer {
public:
    TGUIProgressMonitor& Monitor() { return FMonitor; }

    void SetItemSource(const QString& text) override;
    // Every result but "Failed" counts the item as done.
    void SetItemResult(const QString& text) override;
    void SetItemRows(std::int64_t rows) override;
    void SetItemDest(const QString& text) override;
    void ResetBatch() override;
    void SetItemCount(int count) override;
    // Appends "Total Records: " and the total to the message.
    void SetTotalRecords(std::int64_t total) override;
    void ShowMessage(const QString& text) override;

    int ItemsDone() const { return FItemsDone; }
    int ItemCount() const { return FItemCount; }

private:
    void Refresh();

    TGUIProgressMonitor FMonitor;
    QString FSource;
    QString FDest;
    std::int64_t FRows = 0;
    int FItemsDone = 0;
    int FItemCount = 0;
};
