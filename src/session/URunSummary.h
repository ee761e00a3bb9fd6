#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// How a run ended, from best to worst; a run of several sessions and items ends as the worst
// of them.
enum class TRunStatus { Success, Partly, Failed, BadInput, Stopped };

// What one item of a session did.
struct TItemSummary {
    QString Source;
    QString Destination;
    QString LoadType;
    // "Success", "Partly" (rows rejected), "Failed" or "Stopped".
    QString Status;
    std::int64_t RowsRead = 0;
    std::int64_t RowsWritten = 0;
    std::int64_t RowsRejected = 0;
    // Read but neither written nor rejected: an Update's rows that matched no key, rows lost
    // with a connection, rows of a batch a stop cut short.
    std::int64_t RowsNotWritten = 0;
    QStringList Errors;
    // Empty when the item rejected no row.
    QString RejectedRowsFile;
};

// What one session file did.
struct TSessionSummary {
    QString File;
    QString Kind;  // the ConvertType
    TRunStatus Status = TRunStatus::Success;
    std::vector<TItemSummary> Items;
};

// The report of a command-line run for programs that watch it: its times, how it ended and
// its exit code, and each session and item. Written as JSON at the end of every run.
class TRunSummary {
public:
    TRunSummary();

    // Keeps the worse of the status so far and this one.
    void Note(TRunStatus status);
    TRunStatus Status() const { return FStatus; }
    static QString StatusText(TRunStatus status);
    // 0 success, 1 failed, 2 bad input, 3 rows rejected, 128 + the signal's number when stopped.
    static int ExitCode(TRunStatus status, int stopSignal);

    QDateTime Started;
    QString LogFile;
    int StopSignal = 0;
    // Every error line of the run's log, in order: a logon, a missing file, a failed item (whose
    // own messages are also in its summary).
    QStringList Errors;
    std::vector<TSessionSummary> Sessions;

    int ExitCode() const { return ExitCode(FStatus, StopSignal); }
    QByteArray ToJson(const QDateTime& ended) const;
    // Replaces the file as a whole (written beside it, then renamed), so that a reader never
    // finds half a report; throws naming the file when it cannot be written.
    void Write(const QString& path, const QDateTime& ended) const;

private:
    TRunStatus FStatus = TRunStatus::Success;
};
