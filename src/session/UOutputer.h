#pragma once

#include "base/ULogAppender.h"
#include "platform/UObject.h"

#include <QString>

class TConvertStatus;

// Where a run reports to: a log file, or the windows of the window mode.
class TOutputer : public TObject {
public:
    virtual void HookStatus() = 0;
    virtual void ClearOutput() {}
    // One time-stamped line in the log file, when there is one.
    virtual void OutputLine(const QString& text);
    // The same for an event of a level: an outputer that keeps levels says it; by default the
    // plain line.
    virtual void OutputLineAt(TLogLevel level, const QString& text) {
        (void)level;
        OutputLine(text);
    }
    void SetFileName(const QString& fileName) { FFileName = fileName; }
    const QString& FileName() const { return FFileName; }

private:
    QString FFileName;
};

// An outputer that follows the events of a conversion status.
class TConvertOutputer : public TOutputer {
public:
    void SetStatus(TConvertStatus* status) { FStatus = status; }
    TConvertStatus* Status() const { return FStatus; }
    // Registers the handlers below as the status's events.
    void HookStatus() override;
    virtual void HandleError(TConvertStatus& status) = 0;
    virtual void HandleStopMessage(TConvertStatus& status) = 0;
    virtual void HandleStart(TConvertStatus& status) { (void)status; }
    virtual void HandleFinish(TConvertStatus& status) = 0;
    virtual void HandleProgress(TConvertStatus& status) { (void)status; }

protected:
    TConvertStatus* FStatus = nullptr;
};

// Writes errors, stop messages and each item's summary into the log file.
class TLogConvertOutputer : public TConvertOutputer {
public:
    TLogConvertOutputer() = default;
    explicit TLogConvertOutputer(const QString& logFile) { SetFileName(logFile); }
    void HandleError(TConvertStatus& status) override;
    void HandleStopMessage(TConvertStatus& status) override;
    // Source and destination, then "<n> records    Elapsed: hh:mm:ss" and the error count.
    void HandleFinish(TConvertStatus& status) override;
};
