#include "ui/wizard/UDisplayRefresher.h"

#include <QMetaObject>
#include <QThread>

TDisplayRefresher::TDisplayRefresher(std::function<void()> refresh)
    : FRefresh(std::move(refresh)), FContext(std::make_unique<QObject>()) {}

TDisplayRefresher::~TDisplayRefresher() = default;

void TDisplayRefresher::Request() {
    if (QThread::currentThread() == FContext->thread()) {
        FRefresh();
        return;
    }
    if (FQueued.exchange(true)) return;
    QMetaObject::invokeMethod(FContext.get(), [this] { RunQueued(); }, Qt::QueuedConnection);
}

void TDisplayRefresher::Flush() {
    if (FQueued) RunQueued();
}

void TDisplayRefresher::RunQueued() {
    // Cleared first: a change made while this refresh reads the state queues the next one.
    if (FQueued.exchange(false)) FRefresh();
}
