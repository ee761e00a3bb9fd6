#pragma once

#include <QString>
#include <functional>

class TLogonBatchFileCreator;

// The "Save Session" window and the batch-file window it leads to; the window layer
// implements them.
class TSessionSaveDialog {
public:
    enum class TButton { Cancel, Ok, SaveAndMakeBatchFile };

    struct TRequest {
        QString FileName;    // preset file name
        QString Filter;      // the kind's file dialog filter
        QString DefaultExt;  // without the point
        QString Label;       // "Save Session (" + display name + ")"
    };

    // Checks an entered name: returns the path to save to, or throws Exception whose
    // message the window shows while it stays open.
    using TValidator = std::function<QString(const QString& enteredName)>;

    virtual ~TSessionSaveDialog() = default;

    // Shows the window modally. On OK and "Save && Make Batch File" the entered name goes
    // through validate before the window closes; path receives its result.
    virtual TButton Execute(const TRequest& request, const TValidator& validate, QString& path) = 0;
    // Opens the batch-file window for a saved session file.
    virtual void ShowBatchFileWindow(const QString& sessionFile, TLogonBatchFileCreator* creator) = 0;
};
