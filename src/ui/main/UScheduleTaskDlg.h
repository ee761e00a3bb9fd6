#pragma once

#include <QDialog>

class QLineEdit;

// Offers the crontab line that runs a new batch file, for the user to copy into their
// crontab ("crontab -e"); the time fields are meant to be edited there.
class TScheduleTaskDlg : public QDialog {
    Q_OBJECT
public:
    TScheduleTaskDlg(const QString& crontabLine, QWidget* parent = nullptr);

    // Puts the line on the clipboard.
    void CopyLine();

private:
    QLineEdit* FLine = nullptr;
};
