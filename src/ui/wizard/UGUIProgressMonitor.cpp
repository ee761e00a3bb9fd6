/*
 * Holds the conversion page's progress state behind a mutex so the thread that runs the conversion
 * can update it while the window thread draws it. Each setter changes FDisplay under FLock and
 * then calls FRefresher.Request(); the refresher later runs ShowState, which copies the state
 * under the lock and writes it into whichever attached controls still exist. Start sets the tick
 * from which Progress measures elapsed time, so it belongs at the start of a run; without it,
 * elapsed time counts from the steady clock's epoch.
 */
#include "ui/wizard/UGUIProgressMonitor.h"

#include "ui/wizard/UProgressFormat.h"

#include <QLabel>
#include <QProgressBar>
#include <algorithm>
#include <chrono>
#include <climits>

// The refresher is given ShowState as the work it runs to bring the controls up to date.
TGUIProgressMonitor::TGUIProgressMonitor() : FRefresher([this] { ShowState(); }) {}

// The steady clock is used so elapsed time does not jump when the wall clock is changed.
double TGUIProgressMonitor::NowMs() {
    return double(std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count());
}

void TGUIProgressMonitor::AttachControls(QProgressBar* bar, QLabel* message, QLabel* percent, QLabel* notice) {
    FBar = bar;
    FMessage = message;
    FPercent = percent;
    FNotice = notice;
    if (notice) {
        QPalette palette = notice->palette();
        palette.setColor(QPalette::WindowText, Qt::blue);
        notice->setPalette(palette);
    }
    SetUnitName(QStringLiteral("records"));
    ResetDisplay();
}

void TGUIProgressMonitor::Start() {
    std::lock_guard guard(FLock);
    FStartTick = NowMs();
}

void TGUIProgressMonitor::SetUnitName(const QString& name) {
    std::lock_guard guard(FLock);
    FUnitName = name;
}

QString TGUIProgressMonitor::UnitName() const {
    std::lock_guard guard(FLock);
    return FUnitName;
}

std::int64_t TGUIProgressMonitor::Total() const {
    std::lock_guard guard(FLock);
    return FTotal;
}

bool TGUIProgressMonitor::TotalUnknown() const {
    std::lock_guard guard(FLock);
    return FTotalUnknown;
}

TGUIProgressMonitor::TDisplay TGUIProgressMonitor::Display() const {
    std::lock_guard guard(FLock);
    return FDisplay;
}

void TGUIProgressMonitor::SetTotal(std::int64_t count) {
    {
        std::lock_guard guard(FLock);
        // A count of -1 means the total is unknown: the bar's maximum starts at 0 and MoveBar
        // grows it with each position.
        FTotalUnknown = count == -1;
        FDisplay.Maximum = FTotalUnknown ? 0 : count;
        FTotal = count;
    }
    FRefresher.Request();
}

// Under the lock.
void TGUIProgressMonitor::MoveBar(std::int64_t value) {
    // With an unknown total the maximum stays one past the position, e.g. value 40 gives maximum
    // 41, so the bar never reads full.
    if (FTotalUnknown) FDisplay.Maximum = value + 1;
    // The position is kept within 0..maximum, e.g. total 100 and value 120 give position 100; a
    // negative maximum counts as 0.
    FDisplay.Position = std::clamp<std::int64_t>(value, 0, std::max<std::int64_t>(FDisplay.Maximum, 0));
}

void TGUIProgressMonitor::Progress(std::int64_t count) {
    // Only the thread that runs the conversion sets the step, so it is read without the lock.
    if (count % Step() != 0) return;
    {
        std::lock_guard guard(FLock);
        MoveBar(count);
        // The percent text changes only for a known, positive total; otherwise the last text
        // stays.
        if (FTotal > 0) FDisplay.Percent = TProgressFormat::Percent(count, FTotal);
        const auto elapsed = std::int64_t(NowMs() - FStartTick);
        FDisplay.Message = TProgressFormat::ProgressMessage(count, FTotal, FUnitName, elapsed);
    }
    FRefresher.Request();
}

void TGUIProgressMonitor::SetPosition(std::int64_t count) {
    {
        std::lock_guard guard(FLock);
        MoveBar(count);
        // With an unknown total the maximum is set to the count itself, e.g. 40 gives maximum 40
        // and position 40, so the bar shows full.
        if (FTotalUnknown) FDisplay.Maximum = count;
        if (FTotal > 0) FDisplay.Percent = TProgressFormat::Percent(count, FTotal);
    }
    FRefresher.Request();
}

// Maximum is left alone, so the bar keeps its range while the texts and position are cleared.
void TGUIProgressMonitor::ResetDisplay() {
    {
        std::lock_guard guard(FLock);
        FDisplay.Position = 0;
        FDisplay.Message.clear();
        FDisplay.Percent.clear();
        FDisplay.Notice.clear();
    }
    FRefresher.Request();
}

void TGUIProgressMonitor::SetNotice(const QString& text) {
    {
        std::lock_guard guard(FLock);
        FDisplay.Notice = text;
    }
    FRefresher.Request();
}

void TGUIProgressMonitor::SetMessage(const QString& text) {
    {
        std::lock_guard guard(FLock);
        FDisplay.Message = text;
    }
    FRefresher.Request();
}

void TGUIProgressMonitor::AppendMessage(const QString& text) {
    {
        std::lock_guard guard(FLock);
        FDisplay.Message += QStringLiteral("    ") + text;
    }
    FRefresher.Request();
}

void TGUIProgressMonitor::ShowState() {
    // The state is copied under the lock and the widgets are set afterwards, so painting never
    // holds the lock the conversion thread needs.
    const TDisplay display = Display();
    // QProgressBar takes int, so counts beyond INT_MAX are capped there rather than wrapping.
    const auto toInt = [](std::int64_t value) { return int(std::clamp<std::int64_t>(value, 0, INT_MAX)); };
    // These pointers are null when the control was never attached or has since been destroyed.
    if (FBar) {
        FBar->setMaximum(toInt(display.Maximum));
        FBar->setValue(toInt(display.Position));
    }
    if (FMessage) {
        FMessage->setText(display.Message);
        FMessage->setToolTip(display.Message);
    }
    if (FPercent) FPercent->setText(display.Percent);
    if (FNotice) {
        FNotice->setText(display.Notice);
        FNotice->setToolTip(display.Notice);
    }
}
