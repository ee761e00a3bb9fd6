#pragma once

#include "app/UBatchFileCreator.h"
#include "app/UBatchOptions.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;
class QVBoxLayout;
class TMessageNotifier;

// The "Create Batch File" window over batch options: the three file names with their
// browse buttons, "OK" (creates the batch file, names it and offers to open its folder; the
// script itself is never handed to the desktop, which may run it rather than show it)
// and "Create && Schedule Task" (creates it and offers a crontab line for it). A failed
// check shows its message, puts the focus on the name it concerns and keeps the window
// open. Subclasses put what their options carry beside the names above them.
class TBatchFileCreateDlg : public QDialog, public TBatchFileCreator::TDialog {
    Q_OBJECT
public:
    // Shows the folder of a created batch file to the user; the default hands the folder to
    // the desktop's file manager.
    using TFileOpener = std::function<void(const QString& folder)>;
    static void OpenWithDesktop(const QString& folder);

    // The window owns options; the names start as the options have them.
    TBatchFileCreateDlg(std::unique_ptr<TBatchOptions> options, TMessageNotifier& notifier,
                        QWidget* parent = nullptr, TFileOpener openFile = {});
    ~TBatchFileCreateDlg() override;

    void ShowModal() override;
    TBatchOptions& Options() const { return *FOptions; }

protected:
    // Panels added here appear above the file names, in the order added.
    QVBoxLayout* PanelLayout() const { return FPanelLayout; }

private:
    // Copies the names into the options, checks them and writes the files; when crontabLine
    // is given it receives the line that schedules the batch file, worked out before anything
    // is written. False, with the reason shown, when the window stays open.
    bool CreateFromFields(QString* crontabLine);
    void AcceptCreate();
    void AcceptCreateAndSchedule();
    void BrowseSessionFile();
    void BrowseLogFile();
    void BrowseBatchFile();
    QLineEdit* FieldOf(TBatchOptions::TField field) const;

    std::unique_ptr<TBatchOptions> FOptions;
    TMessageNotifier& FNotifier;
    TFileOpener FOpenFile;
    QVBoxLayout* FPanelLayout = nullptr;
    QLineEdit* FSessionFile = nullptr;
    QLineEdit* FLogFile = nullptr;
    QLineEdit* FBatchFile = nullptr;
};
