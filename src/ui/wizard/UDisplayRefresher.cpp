#include "ui/wizard/UDisplayRefresher.h"

#include <QMetaObject>
#include <QThread>
#include <QTimer>

TDisplayRefresher::TDisplayRefresher(std::function<void()> refresh)
    : FRefresh(std::move(refresh)), FContext(std::make_unique<QObject>()) {}

TDisplayRefresher::~TDisplayRefresher() = default;

void TDisplayRefresher::Request() {
    if (QThread::currentThread() == FContext->thread()) {
        FRefresh();
        return;
    }
    FChanged = true;
    if (FQueued.exchange(true)) return;
    QMetaObject::invokeMethod(FContext.get(), [this] { RunQueued(); }, Qt::QueuedConnection);
}

void TDisplayRefresher::Flush() {
    FChanged = false;
    FRefresh();
}

void TDisplayRefresher::RunQueued() {
    // Cleared first: a change made while this refresh reads the state is shown by the next.
    FChanged = false;
    FRefresh();
    QTimer::singleShot(IntervalMs, FContext.get(), [this] { EndPause(); });
}

void TDisplayRefresher::EndPause() {
    // Open for requests first, then look for a change made during the pause: a change made
    // after the look queues its own refresh, so none is lost.
    FQueued = false;
    if (FChanged && !FQueued.exchange(true)) RunQueued();
}
