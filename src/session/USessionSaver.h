#pragma once

#include "session/USessionSaveDialog.h"

#include <QString>

class TLogonBatchFileCreator;
class TMessagePrompt;
class TTaskSession;

// Asks whether to save a changed session and saves it through the "Save Session" window.
// Made for one call; it refers to everything it is given and owns nothing.
class TSessionSaver {
public:
    TSessionSaver(TMessagePrompt& prompt, TSessionSaveDialog& dialog, TLogonBatchFileCreator* batchFileCreator);

    // Only for a session that is not blank and has changed: asks "Save changed session
    // now?" with its display name; true only for yes.
    bool AskToSave(const TTaskSession& session);
    // Shows the window; an accepted name is saved to. True when the window was accepted and
    // the session's file exists afterwards; "Save && Make Batch File" then opens the
    // batch-file window. Cancel: false, whatever file the session had before.
    bool SaveWithDialog(TTaskSession& session);

    // The path an entered name stands for: a bare name goes, blanks made "_", into the
    // documents "Tarnlight" folder; a name without extension gets "." + defaultExt; a file
    // that does not exist yet is created with one empty line to prove it can be. Throws
    // Exception with the message the window shows otherwise.
    static QString ValidateFileName(const QString& enteredName, const QString& defaultExt);

private:
    TMessagePrompt& FPrompt;
    TSessionSaveDialog& FDialog;
    TLogonBatchFileCreator* FBatchFileCreator;
};
