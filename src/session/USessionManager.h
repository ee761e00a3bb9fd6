#pragma once

#include "platform/UObject.h"

class TLogonBatchFileCreator;
class TMessagePrompt;
class TSessionSaveDialog;
class TTaskSession;

// Asks to save changed sessions and saves them with the "Save Session" window. The
// application object owns it; the batch-file creator, the prompt and the window are
// handed in and not owned. Without a prompt or window (the command line) nothing is asked
// and nothing is saved.
class TSessionManager : public TObject {
public:
    void SetLogonBatchFileCreator(TLogonBatchFileCreator* creator) { FLogonBatchFileCreator = creator; }
    TLogonBatchFileCreator* LogonBatchFileCreator() const { return FLogonBatchFileCreator; }
    void SetPrompt(TMessagePrompt* prompt) { FPrompt = prompt; }
    TMessagePrompt* Prompt() const { return FPrompt; }
    void SetSaveDialog(TSessionSaveDialog* dialog) { FSaveDialog = dialog; }

    bool AskToSave(const TTaskSession& session);
    bool SaveWithDialog(TTaskSession& session);

private:
    TLogonBatchFileCreator* FLogonBatchFileCreator = nullptr;
    TMessagePrompt* FPrompt = nullptr;
    TSessionSaveDialog* FSaveDialog = nullptr;
};
