/*
 * Shows two modal views over the owner window: the debug log and a note on scheduling with cron.
 */
#include "ui/main/UConvertFormManager.h"

#include "base/UDebugHelper.h"
#include "base/UMemoryLogAppender.h"
#include "ui/common/UMessageNotifier.h"
#include "ui/main/ULogViewerForm.h"

#include <QMainWindow>

void TConvertFormManager::ShowLogViewer() {
    // The viewer gets the log text as it is now; entries written later do not appear.
    TLogViewerForm viewer(TDebugHelper::DebugLog().GetText(), &Owner());
    viewer.exec();
}

void TConvertFormManager::ShowTaskList() {
    FNotifier.Message(&Owner(), TMessageNotifier::TKind::Information, QStringLiteral("Scheduled Tasks"),
                      QStringLiteral("Unattended runs are scheduled with cron. Use Tools > Create Batch File, then "
                                     "\"Create && Schedule Task\" to get the line to add with \"crontab -e\"."));
}
