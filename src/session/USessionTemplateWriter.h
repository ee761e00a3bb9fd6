#pragma once

#include <QString>

class TTaskSession;

// Before a run from the window, keeps a copy of the session's settings as "recent." + its
// extension in the per-user data folder, for the error report and for support. Failures are
// only logged: the copy never stops a run.
class TSessionTemplateWriter {
public:
    // The path written, or empty when the copy could not be made.
    static QString Write(TTaskSession& session);
};
