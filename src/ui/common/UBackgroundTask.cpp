/*
 * Runs work on a std::thread while the window thread turns a local event loop, which the worker
 * ends through a queued quit. Run wraps that wait in several guards: an event filter on the window
 * and its children that drops input and close, a busy cursor, and a counter read by Busy. All of
 * these are undone before any error of the work is raised again.
 */
#include "ui/common/UBackgroundTask.h"

#include <QEvent>
#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <atomic>
#include <exception>
#include <thread>

namespace {
// Counts Run calls in progress, nested ones included; Busy is true while any of them runs.
std::atomic<int> gRunning{0};

// Keeps the busy window from closing and from taking input while the work runs; paint and
// resize events pass, so the window stays drawn.
class TBusyFilter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Close:
                event->ignore();
                return true;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::Wheel:
            case QEvent::Shortcut:
            case QEvent::ShortcutOverride:
                return true;
            default:
                return QObject::eventFilter(watched, event);
        }
    }
};
}  // namespace

void TBackgroundTask::Run(QWidget* busyWidget, const std::function<void()>& work) {
    QPointer<QWidget> window = busyWidget ? busyWidget->window() : nullptr;
    TBusyFilter filter;
    if (window) {
        window->installEventFilter(&filter);
        // Children get the filter too, since input reaches them directly. Children created while
        // the work runs are not covered.
        for (QWidget* child : window->findChildren<QWidget*>()) child->installEventFilter(&filter);
        window->setCursor(Qt::BusyCursor);
    }
    ++gRunning;
    std::exception_ptr error;
    // The error is caught so the counter, filter and cursor are undone before it is raised again.
    try {
        RunAndWait(work, false);
    } catch (...) {
        error = std::current_exception();
    }
    --gRunning;
    if (window) {
        window->unsetCursor();
        for (QWidget* child : window->findChildren<QWidget*>()) child->removeEventFilter(&filter);
        window->removeEventFilter(&filter);
    }
    if (error) std::rethrow_exception(error);
}

void TBackgroundTask::RunAndWait(const std::function<void()>& work, bool allowUserInput) {
    QEventLoop loop;
    std::exception_ptr error;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            error = std::current_exception();
        }
        // Queued, so the quit runs on the loop's thread. If it is posted before exec starts, it is
        // still delivered once the loop runs.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(allowUserInput ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    // The loop has quit, so join waits only for the worker's last steps; error is read after join,
    // when the worker can no longer write it.
    worker.join();
    if (error) std::rethrow_exception(error);
}

bool TBackgroundTask::Busy() {
    return gRunning.load() > 0;
}
