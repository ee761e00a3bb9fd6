#pragma once

#include <QString>
#include <cstdint>

// A progress display: a bar over an expected count, a percent, a message line and a notice
// line. The display is refreshed at every count that is a multiple of the step.
class TProgressMonitor {
public:
    virtual ~TProgressMonitor() = default;

    // The expected count; -1 when it could not be counted.
    virtual void SetTotal(std::int64_t count) = 0;
    // The count reached; shown only when it is a multiple of the step.
    virtual void Progress(std::int64_t count) = 0;
    // The count reached, shown whatever the step.
    virtual void SetPosition(std::int64_t count) = 0;
    virtual void ResetDisplay() = 0;
    virtual void SetNotice(const QString& text) = 0;
    virtual void SetMessage(const QString& text) = 0;

    // 0 becomes 1.
    void SetStep(std::int64_t step) { FStep = step > 0 ? step : 1; }
    std::int64_t Step() const { return FStep; }

protected:
    std::int64_t FStep = 1;
};
