#pragma once

#include "platform/UObject.h"

// Saves and opens session files and keeps the recent-session lists.
class TSessionManager : public TObject {
public:
    ~TSessionManager() override = default;
};
