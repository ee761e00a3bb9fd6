/*
 * Runs a function on the application's thread. It runs at once when already there or when no
 * application exists; otherwise it goes through a blocking queued call that carries its exception
 * back.
 */
#include "ui/common/UGuiThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <exception>

void TGuiThread::Run(const std::function<void()>& function) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread()) {
        function();
        return;
    }
    std::exception_ptr error;
    QMetaObject::invokeMethod(
        app,
        [&] {
            try {
                function();
            } catch (...) {
                error = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (error) std::rethrow_exception(error);
}
