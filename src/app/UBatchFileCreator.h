#pragma once

#include "platform/UObject.h"

#include <QString>
#include <memory>

// Opens the "Create Batch File" window. The window belongs to the window layer, which the
// core library does not link: a creator makes the window through a factory that layer
// installs, and without one (the command line, tests) no window opens.
class TBatchFileCreator : public TObject {
public:
    // The window as the creator sees it. It shows the options it was made with (their
    // labels and preset names), lets the user edit the three names and, on "OK" or
    // "Create && Schedule Task", copies them back, validates and creates: a failure's
    // ErrorMessage is shown (with the focus on ErrorField) and the window stays open; on
    // success it shows
    // GetCreatedMessage and hands BatchFile to the user's editor, or offers GetCrontabLine
    // for scheduling, and closes.
    class TDialog {
    public:
        virtual ~TDialog() = default;
        virtual void ShowModal() = 0;
    };

    // Opens the window modally, empty or preset from a saved session file. False when no
    // window could be made.
    bool ShowDialog(const QString& sessionFile = {});

protected:
    // The window over options preset from sessionFile (when not empty); null without a
    // window layer.
    virtual std::unique_ptr<TDialog> NewDialog(const QString& sessionFile) = 0;
};
