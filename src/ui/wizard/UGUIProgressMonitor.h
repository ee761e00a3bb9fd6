#pragma once

#include "session/UProgressMonitor.h"
#include "ui/wizard/UDisplayRefresher.h"

#include <QPointer>
#include <QString>
#include <mutex>

class QLabel;
class QProgressBar;

// The progress display of the conversion page over a bar and three labels (not owned). Its
// operations may be called from the thread that runs the conversion: they change a state
// under a lock, and the window thread shows the newest state (see TDisplayRefresher), so a
// conversion never waits for the window.
class TGUIProgressMonitor : public TProgressMonitor {
public:
    // What the controls show.
    struct TDisplay {
        std::int64_t Maximum = 0;
        std::int64_t Position = 0;
        QString Percent;
        QString Message;
        QString Notice;
    };

    TGUIProgressMonitor();

    // Stores the controls (any may be null); the notice gets blue text, the notice and the
    // message show their whole text as hint; the unit becomes "records"; the display is reset.
    void AttachControls(QProgressBar* bar, QLabel* message, QLabel* percent, QLabel* notice);

    void SetTotal(std::int64_t count) override;
    void Progress(std::int64_t count) override;
    void SetPosition(std::int64_t count) override;
    void ResetDisplay() override;
    void SetNotice(const QString& text) override;
    void SetMessage(const QString& text) override;
    // The message so far, four blanks, then text.
    void AppendMessage(const QString& text);

    // Counting time from now.
    void Start();
    void SetUnitName(const QString& name);
    QString UnitName() const;
    std::int64_t Total() const;
    bool TotalUnknown() const;
    TDisplay Display() const;
    // Window thread: shows a change still on its way.
    void Flush() { FRefresher.Flush(); }

private:
    static double NowMs();
    void MoveBar(std::int64_t value);
    void ShowState();

    mutable std::mutex FLock;
    double FStartTick = 0;
    std::int64_t FTotal = 0;
    bool FTotalUnknown = false;
    QString FUnitName = QStringLiteral("records");
    TDisplay FDisplay;
    QPointer<QProgressBar> FBar;
    QPointer<QLabel> FMessage;
    QPointer<QLabel> FPercent;
    QPointer<QLabel> FNotice;
    TDisplayRefresher FRefresher;
};
