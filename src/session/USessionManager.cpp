/*
 * Builds a fresh TSessionSaver for each call from the handed-in prompt, save window and batch-file
 * creator, and passes the call on to it.
 */
#include "session/USessionManager.h"

#include "session/USessionSaver.h"

bool TSessionManager::AskToSave(const TTaskSession& session) {
    if (!FPrompt || !FSaveDialog) return false;
    return TSessionSaver(*FPrompt, *FSaveDialog, FLogonBatchFileCreator).AskToSave(session);
}

bool TSessionManager::SaveWithDialog(TTaskSession& session) {
    if (!FPrompt || !FSaveDialog) return false;
    return TSessionSaver(*FPrompt, *FSaveDialog, FLogonBatchFileCreator).SaveWithDialog(session);
}
