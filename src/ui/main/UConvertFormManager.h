#pragma once

#include "ui/main/UMDIFormManager.h"

class TMessageNotifier;

// Adds the modal windows of a conversion program: the log viewer and the scheduled tasks.
class TConvertFormManager : public TMDIFormManager {
public:
    TConvertFormManager(QMainWindow& owner, TMDIPager& pager, TMessageNotifier& notifier)
        : TMDIFormManager(owner, pager), FNotifier(notifier) {}

    // The in-memory debug log, read-only.
    void ShowLogViewer();
    // Unattended runs are scheduled with the system's scheduler (cron); the batch-file
    // window gives the line to add, so this says where to find it.
    void ShowTaskList();

protected:
    TMessageNotifier& Notifier() const { return FNotifier; }

private:
    TMessageNotifier& FNotifier;
};
