#pragma once

#include <QString>

// A watch over the calls that reach a server: connecting, running a statement, fetching
// rows and ending a transaction. It lets a check prove where such calls are made (the window
// tests record every one made on the window thread, which must never wait on a server). Off
// unless a handler is set; the handler runs on the thread that makes the call.
class TDBCallObserver {
public:
    enum class TCall { Connect, Execute, Fetch, Commit };
    using THandler = void (*)(TCall call, const QString& detail);

    // Null switches the watch off.
    static void SetHandler(THandler handler);
    static void Notify(TCall call, const QString& detail);
    static const char* CallName(TCall call);
};
