/*
 * Holds one process-wide handler in an atomic, so it may be set or cleared on one thread while
 * calls on other threads read it. Notify does nothing while it is null.
 */
#include "dbaccess/UDBCallObserver.h"

#include <atomic>

namespace {
std::atomic<TDBCallObserver::THandler> gHandler{nullptr};
}  // namespace

void TDBCallObserver::SetHandler(THandler handler) { gHandler.store(handler); }

void TDBCallObserver::Notify(TCall call, const QString& detail) {
    if (const THandler handler = gHandler.load(std::memory_order_relaxed)) handler(call, detail);
}

const char* TDBCallObserver::CallName(TCall call) {
    switch (call) {
        case TCall::Connect: return "connect";
        case TCall::Execute: return "execute";
        case TCall::Fetch: return "fetch";
        case TCall::Commit: return "commit";
    }
    return "call";
}
