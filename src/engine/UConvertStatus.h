#pragma once

#include <QElapsedTimer>
#include <QString>
#include <cstdint>
#include <functional>

// Counters, texts and events of a running conversion, observed by outputers and progress
// displays. Counters are 64-bit.
class TConvertStatus {
public:
    using TEvent = std::function<void(TConvertStatus&)>;
    TEvent OnStart, OnFinish, OnError, OnStopMessage, OnProgress;

    std::int64_t TotalRows = 0;
    std::int64_t ConvertedRows = 0;
    std::int64_t ErrorCount = 0;
    // Rows of an Update whose key matched no destination row: not failed, not converted.
    std::int64_t UnmatchedRows = 0;
    QString StopMessage;
    QString LastError;
    QString SourceDescription;
    QString DestDescription;

    void Start();
    void Finish();
    // Milliseconds since Start.
    std::int64_t Elapsed() const;
    // After an error-free run, what was converted is the total.
    void FixTotal();
    void Fire(const TEvent& event) {
        if (event) event(*this);
    }

private:
    QElapsedTimer FTimer;
    std::int64_t FEndMs = -1;
};
