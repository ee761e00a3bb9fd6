#pragma once

#include "platform/UObject.h"

#include <QString>
#include <memory>

class TConvertSession;

// What the command line and the main window ask of the session object factory.
class TSessionObjectFactory : public TObject {
public:
    // Whether the path's extension is one of the session kinds (exact, case-sensitive).
    virtual bool IsSessionFile(const QString& fileName) const = 0;
    // A session of the kind the file names (or its extension says), loaded from it.
    virtual std::unique_ptr<TConvertSession> LoadSession(const QString& fileName) = 0;
};
