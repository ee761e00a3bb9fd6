/*
 * Tracks the items of a many-item run and moves the monitor's bar by the number of items done.
 * Each item starts with SetItemSource. SetItemResult, SetItemRows and SetItemDest then each call
 * Refresh, which moves the bar only when both source and destination are set. ResetBatch restarts
 * the monitor and clears the counters before a new run.
 */
#include "ui/wizard/UProgressBatchOutputer.h"

void TProgressBatchOutputer::SetItemSource(const QString& text) {
    FSource = text;
    // Clearing the previous item's destination holds Refresh back until this item reports its own
    // destination.
    FDest.clear();
    FRows = 0;
}

void TProgressBatchOutputer::SetItemResult(const QString& text) {
    // Any other result text, an empty one included, counts as done. The count is raised before
    // Refresh so the bar can include this item.
    if (text != u"Failed") ++FItemsDone;
    Refresh();
}

void TProgressBatchOutputer::SetItemRows(std::int64_t rows) {
    FRows = rows;
    Refresh();
}

void TProgressBatchOutputer::SetItemDest(const QString& text) {
    FDest = text;
    Refresh();
}

void TProgressBatchOutputer::ResetBatch() {
    FMonitor.ResetDisplay();
    FMonitor.Start();
    FSource.clear();
    FDest.clear();
    FItemsDone = 0;
    FRows = 0;
}

void TProgressBatchOutputer::SetItemCount(int count) {
    // The monitor's total is a number of items here, not records, so the bar reads items done out
    // of items.
    FMonitor.SetTotal(count);
    FItemCount = count;
}

void TProgressBatchOutputer::SetTotalRecords(std::int64_t total) {
    FMonitor.AppendMessage(QStringLiteral("Total Records: ") + QString::number(total));
}

void TProgressBatchOutputer::ShowMessage(const QString& text) { FMonitor.SetNotice(text); }

void TProgressBatchOutputer::Refresh() {
    // The destination comes last: the line changes once per item, after the item.
    if (!FSource.isEmpty() && !FDest.isEmpty()) FMonitor.Progress(FItemsDone);
}
