/*
 * Test helpers for the UI tests. TRecordingNotifier turns each dialog request into an entry, hands
 * it to OnEntry, then answers from queues the test fills, falling back to a cancel-like answer
 * when a queue is empty. Free functions show windows, poll for a modal dialog, save screenshots,
 * log on to the throwaway PostgreSQL, run SQL and wait on conditions while processing events.
 * TWindowThreadCalls installs a TDBCallObserver handler that appends main-thread calls to a
 * mutex-guarded global list, which it clears on construction and detaches on destruction.
 */
#include "UiTestSupport.h"

#include "db/UDBLogon.h"
#include "db/UDBObjectFactory.h"
#include "dbaccess/UDBCallObserver.h"
#include "dbaccess/UDBQuery.h"
#include "platform/UNameValueList.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <mutex>

namespace uitest {

// Returns a reference into Entries so callers can fill Kind, Buttons or DefaultExt before OnEntry
// sees the stored entry; the reference lasts only until Entries changes.
TRecordingNotifier::TEntry& TRecordingNotifier::Record(QWidget* parent, const QString& call, const QString& title,
                                                        const QString& text) {
    TEntry entry;
    entry.Call = call;
    entry.Title = title;
    entry.Text = text;
    if (parent) {
        // The focus is read from the parent's top-level window; it stays empty with no parent or
        // no focused control.
        if (QWidget* focused = parent->window()->focusWidget()) entry.Focus = focused->objectName();
    }
    Entries << entry;
    return Entries.last();
}

void TRecordingNotifier::Message(QWidget* parent, TKind kind, const QString& title, const QString& text) {
    TEntry& entry = Record(parent, QStringLiteral("Message"), title, text);
    entry.Kind = kind;
    if (OnEntry) OnEntry(Entries.constLast());
}

TMessageNotifier::TAnswer TRecordingNotifier::Question(QWidget* parent, const QString& title, const QString& text,
                                                      bool withCancel) {
    Record(parent, QStringLiteral("Question"), title, text);
    if (OnEntry) OnEntry(Entries.constLast());
    // An empty queue answers Cancel when cancel is offered, otherwise No.
    if (Answers.isEmpty()) return withCancel ? TAnswer::Cancel : TAnswer::No;
    return Answers.dequeue();
}

// The default index is ignored; an empty queue returns escapeIndex, as if the dialog were
// dismissed.
int TRecordingNotifier::Choose(QWidget* parent, const QString& title, const QString& text, const QStringList& buttons,
                               int /*defaultIndex*/, int escapeIndex) {
    Record(parent, QStringLiteral("Choose"), title, text).Buttons = buttons;
    if (OnEntry) OnEntry(Entries.constLast());
    return Choices.isEmpty() ? escapeIndex : Choices.dequeue();
}

bool TRecordingNotifier::InputText(QWidget* parent, const QString& title, const QString& label, QString& value) {
    Record(parent, QStringLiteral("InputText"), title, label);
    if (OnEntry) OnEntry(Entries.constLast());
    // On an empty queue value is left unchanged and false reports a cancel.
    if (Texts.isEmpty()) return false;
    value = Texts.dequeue();
    return true;
}

QString TRecordingNotifier::OpenFileName(QWidget* parent, const QString& title, const QString& /*fileName*/,
                                         const QString& filter, const QString& defaultExt) {
    // The filter goes into Text; the proposed file name is not recorded.
    Record(parent, QStringLiteral("OpenFileName"), title, filter).DefaultExt = defaultExt;
    if (OnEntry) OnEntry(Entries.constLast());
    return Files.isEmpty() ? QString() : Files.dequeue();
}

QString TRecordingNotifier::SaveFileName(QWidget* parent, const QString& title, const QString& /*fileName*/,
                                         const QString& filter, const QString& defaultExt) {
    Record(parent, QStringLiteral("SaveFileName"), title, filter).DefaultExt = defaultExt;
    if (OnEntry) OnEntry(Entries.constLast());
    return Files.isEmpty() ? QString() : Files.dequeue();
}

QStringList TRecordingNotifier::Texts_() const {
    QStringList texts;
    for (const TEntry& entry : Entries) texts << entry.Text;
    return texts;
}

void ShowAndWait(QWidget& window) {
    window.show();
    window.activateWindow();
    (void)QTest::qWaitForWindowExposed(&window);
    (void)QTest::qWaitForWindowActive(&window, 1000);
}

// The timer has no parent and deletes itself after a match or after ten seconds; it only fires
// while an event loop runs, such as the dialog's exec(), and className must stay valid until then.
void WhenModal(const char* className, std::function<void(QWidget&)> check, std::function<bool(QWidget&)> ready) {
    auto* timer = new QTimer;
    // Shared so every copy of the lambda measures from the same start.
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, className, check, ready, started] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->inherits(className) && (!ready || ready(*modal))) {
            // Stopped before check runs, so events processed inside check cannot trigger a second
            // call.
            timer->stop();
            timer->deleteLater();
            check(*modal);
        } else if (started->elapsed() > 10000) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

void Screenshot(QWidget& window, const QString& name) {
    const QString folder = qEnvironmentVariable("TARNLIGHT_SCREENSHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    // Pending events are handled first so the grab shows the window's current state.
    QCoreApplication::processEvents();
    window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

bool LogOnToTestServer(TDBObjectFactory& factory, const QString& wrongPassword) {
    const auto pg = testsupport::TestPgServer();
    if (!pg) return false;
    // An existing connection counts as success, so wrongPassword has no effect then.
    if (factory.GetLogon()->IsConnected()) return true;
    TNameValueList params;
    params.SetValue(QStringLiteral("postgres_server"), pg->Host);
    params.SetValue(QStringLiteral("postgres_port"), QString::number(pg->Port));
    params.SetValue(QStringLiteral("postgres_database"), pg->Database);
    params.SetValue(QStringLiteral("postgres_username"), pg->User);
    params.SetValue(QStringLiteral("postgres_password"), wrongPassword.isEmpty() ? pg->Password : wrongPassword);
    // Any std::exception from the logon is reported as false.
    try {
        return factory.GetLogon()->LogonFromParams(params);
    } catch (const std::exception&) {
        return false;
    }
}

// Each statement gets its own query; an exception stops the remaining statements.
void RunSql(TDBObjectFactory& factory, const QStringList& statements) {
    for (const QString& sql : statements) {
        TDBQuery query(factory.GetConnection());
        query.SetSQL(sql);
        query.Execute();
    }
}

// The condition is tested before any wait, and events are processed in 10 ms steps between tests.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs) return false;
        QTest::qWait(10);
    }
    return true;
}

}  // namespace uitest

namespace uitest {
namespace {
// Guards gCalls, since the observer may be called from any thread while the test reads the list.
std::mutex gCallsLock;
QStringList gCalls;

void RecordWindowThreadCall(TDBCallObserver::TCall call, const QString& detail) {
    QCoreApplication* app = QCoreApplication::instance();
    // Calls from other threads, or before an application exists, are dropped.
    if (!app || QThread::currentThread() != app->thread()) return;
    std::lock_guard lock(gCallsLock);
    // Whitespace in the detail is collapsed so each call stays on one line.
    gCalls << QString::fromLatin1(TDBCallObserver::CallName(call)) + QStringLiteral(": ") + detail.simplified();
}
}  // namespace

// Cleared first so calls kept from an earlier recorder are not reported.
TWindowThreadCalls::TWindowThreadCalls() {
    Clear();
    TDBCallObserver::SetHandler(&RecordWindowThreadCall);
}

// Removes whatever handler is installed, not only this one's.
TWindowThreadCalls::~TWindowThreadCalls() { TDBCallObserver::SetHandler(nullptr); }

// Returns a copy taken under the lock.
QStringList TWindowThreadCalls::Calls() const {
    std::lock_guard lock(gCallsLock);
    return gCalls;
}

void TWindowThreadCalls::Clear() {
    std::lock_guard lock(gCallsLock);
    gCalls.clear();
}

}  // namespace uitest
