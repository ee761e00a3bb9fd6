#pragma once

#include "ui/wizard/UWizardDlg.h"

#include <functional>

class QPushButton;

// The last page of a wizard, where the conversion runs. Its buttons only fire events; the
// wizard wires them to the session's view configuration. Two states: running (only "Stop"
// takes a click) and idle (all but "Stop"). The subclasses add the progress display and the
// output memo "memOutput".
class TConvertDlg : public TWizardDlg {
    Q_OBJECT
public:
    explicit TConvertDlg(TWizardServices& services, QWidget* parent = nullptr);

    std::function<void()> OnStop;
    std::function<void()> OnSaveSession;
    // Whether the wizard may close; unset: it may.
    std::function<bool()> OnCanClose;
    std::function<void()> OnView;

    virtual void BeginRun();
    // Back to idle; a "Close" clicked while the run was ending closes the wizard now.
    virtual void EndRun();
    bool Running() const { return FRunning; }
    // "Close" was clicked during the run and waits for its end.
    bool CloseWaiting() const { return FCloseWhenIdle; }

    QPushButton& StopButton() const { return *FStop; }
    QPushButton& CloseButton() const { return *FClose; }
    QPushButton& SaveSessionButton() const { return *FSaveSession; }
    QPushButton& ViewButton() const { return *FView; }

protected:
    // The button row under the page's own controls; subclasses put their controls above it.
    void AddButtonRow();
    // While a run goes on the page stays: the run uses what closing the wizard frees.
    void closeEvent(QCloseEvent* event) override;

private:
    void Stop();
    void CloseWizard();

    QPushButton* FStop;
    QPushButton* FClose;
    QPushButton* FSaveSession;
    QPushButton* FView;
    bool FRunning = false;
    bool FCloseWhenIdle = false;
};
