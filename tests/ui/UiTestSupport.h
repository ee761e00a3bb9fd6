#pragma once

#include "ui/common/UMessageNotifier.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <functional>
#include <ostream>

// Readable failure output for Qt texts.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '{';
    for (const QString& item : list) *os << "\n  \"" << item.toStdString() << '"';
    *os << " }";
}

class QWidget;
class TDBObjectFactory;

namespace uitest {

// A notifier that records every message, question and file dialog instead of showing it,
// with the object name of the focused control of the dialog's window at that moment, and
// answers from queues the test fills (an empty queue answers No / Cancel / no file).
class TRecordingNotifier : public TMessageNotifier {
public:
    struct TEntry {
        QString Call;   // "Message", "Question", "Choose", "InputText", "OpenFileName", "SaveFileName"
        TKind Kind = TKind::Information;
        QString Title;
        QString Text;   // message text, label, or the filter of a file dialog
        QString Focus;  // objectName of the focused control of the parent's window
        QStringList Buttons;
        QString DefaultExt;
    };

    QList<TEntry> Entries;
    QQueue<TAnswer> Answers;
    QQueue<int> Choices;
    QQueue<QString> Texts;  // for InputText; an empty queue cancels
    QQueue<QString> Files;  // for both file dialogs; an empty queue cancels
    // Runs when a message is recorded (a test may close windows or check state there).
    std::function<void(const TEntry&)> OnEntry;

    void Message(QWidget* parent, TKind kind, const QString& title, const QString& text) override;
    TAnswer Question(QWidget* parent, const QString& title, const QString& text, bool withCancel = false) override;
    int Choose(QWidget* parent, const QString& title, const QString& text, const QStringList& buttons,
               int defaultIndex, int escapeIndex) override;
    bool InputText(QWidget* parent, const QString& title, const QString& label, QString& value) override;
    QString OpenFileName(QWidget* parent, const QString& title, const QString& fileName, const QString& filter,
                         const QString& defaultExt) override;
    QString SaveFileName(QWidget* parent, const QString& title, const QString& fileName, const QString& filter,
                         const QString& defaultExt) override;

    // The texts of all messages so far, in order.
    QStringList Texts_() const;
    const TEntry& Last() const { return Entries.constLast(); }

private:
    TEntry& Record(QWidget* parent, const QString& call, const QString& title, const QString& text);
};

// Shows a window and waits until the window system has it exposed, so focus and grabs work
// on the offscreen platform.
void ShowAndWait(QWidget& window);

// Runs check once the next modal dialog of the given class is open (polling briefly) and,
// when ready is given, ready says so; then lets check close it. For windows the code under
// test opens with exec().
void WhenModal(const char* className, std::function<void(QWidget&)> check,
               std::function<bool(QWidget&)> ready = {});

// When TARNLIGHT_SCREENSHOTS names a folder (scripts/screenshots.sh sets it), saves a PNG of
// the window there as name + ".png"; otherwise does nothing. Tests call it where a window
// shows a real state, so the pictures stay current with the windows.
void Screenshot(QWidget& window, const QString& name);

// Logs the factory's side on to the throwaway PostgreSQL (password replaced by
// wrongPassword when given); false when no server is there or the logon failed.
bool LogOnToTestServer(TDBObjectFactory& factory, const QString& wrongPassword = {});
// Runs statements on the factory's connection, one at a time.
void RunSql(TDBObjectFactory& factory, const QStringList& statements);

// Records, while it lives, every server call (connect, execute, fetch, commit) the access
// layer makes on the window thread: each such call leaves the windows frozen until the server
// answers. Calls are kept as "<kind>: <text>". One recorder at a time.
class TWindowThreadCalls {
public:
    TWindowThreadCalls();
    ~TWindowThreadCalls();
    TWindowThreadCalls(const TWindowThreadCalls&) = delete;
    TWindowThreadCalls& operator=(const TWindowThreadCalls&) = delete;

    QStringList Calls() const;
    void Clear();
};

// Waits, processing events, until condition holds or timeoutMs passes; returns the condition.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 10000);

}  // namespace uitest
