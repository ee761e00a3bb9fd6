/*
 * Collects how a command-line run ended and writes it as one JSON report. Note folds each
 * session's or item's status into the run's worst status, and the exit code is derived from that
 * status. ToJson nests sessions and their items under the run, and Write replaces the target file
 * whole.
 */
#include "session/URunSummary.h"

#include "platform/UException.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

TRunSummary::TRunSummary() : Started(QDateTime::currentDateTime()) {}

void TRunSummary::Note(TRunStatus status) {
    // The enum runs from best to worst, so the larger value wins: Partly then Failed gives Failed,
    // and Failed then Partly stays Failed.
    if (int(status) > int(FStatus)) FStatus = status;
}

QString TRunSummary::StatusText(TRunStatus status) {
    switch (status) {
        case TRunStatus::Success: return QStringLiteral("success");
        case TRunStatus::Partly: return QStringLiteral("rows rejected");
        case TRunStatus::Failed: return QStringLiteral("failed");
        case TRunStatus::BadInput: return QStringLiteral("bad input");
        case TRunStatus::Stopped: return QStringLiteral("stopped");
    }
    // Reached only for a value outside the enum.
    return {};
}

int TRunSummary::ExitCode(TRunStatus status, int stopSignal) {
    switch (status) {
        case TRunStatus::Success: return 0;
        case TRunStatus::Failed: return 1;
        case TRunStatus::BadInput: return 2;
        case TRunStatus::Partly: return 3;
        // As a shell reports a program a signal ended.
        case TRunStatus::Stopped: return 128 + (stopSignal > 0 ? stopSignal : 15);
    }
    return 1;
}

namespace {
// Empty text becomes JSON null rather than "".
QJsonValue TextOrNull(const QString& text) { return text.isEmpty() ? QJsonValue() : QJsonValue(text); }

// Converting to a fixed offset makes the ISO text carry the offset from UTC.
QString Timestamp(const QDateTime& time) { return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODateWithMs); }

QJsonObject ItemJson(const TItemSummary& item) {
    QJsonObject o;
    o.insert(QStringLiteral("source"), item.Source);
    o.insert(QStringLiteral("destination"), item.Destination);
    o.insert(QStringLiteral("load_type"), TextOrNull(item.LoadType));
    o.insert(QStringLiteral("status"), item.Status);
    o.insert(QStringLiteral("rows_read"), qint64(item.RowsRead));
    o.insert(QStringLiteral("rows_written"), qint64(item.RowsWritten));
    o.insert(QStringLiteral("rows_rejected"), qint64(item.RowsRejected));
    o.insert(QStringLiteral("rows_not_written"), qint64(item.RowsNotWritten));
    o.insert(QStringLiteral("errors"), QJsonArray::fromStringList(item.Errors));
    o.insert(QStringLiteral("rejected_rows_file"), TextOrNull(item.RejectedRowsFile));
    return o;
}
}  // namespace

QByteArray TRunSummary::ToJson(const QDateTime& ended) const {
    QJsonObject run;
    run.insert(QStringLiteral("program"), QStringLiteral("tarnlight"));
    run.insert(QStringLiteral("version"), QStringLiteral(TARNLIGHT_VERSION));
    run.insert(QStringLiteral("started"), Timestamp(Started));
    run.insert(QStringLiteral("ended"), Timestamp(ended));
    run.insert(QStringLiteral("status"), StatusText(FStatus));
    run.insert(QStringLiteral("exit_code"), ExitCode());
    run.insert(QStringLiteral("log_file"), TextOrNull(LogFile));
    run.insert(QStringLiteral("errors"), QJsonArray::fromStringList(Errors));
    QJsonArray sessions;
    for (const TSessionSummary& session : Sessions) {
        QJsonObject s;
        s.insert(QStringLiteral("file"), session.File);
        s.insert(QStringLiteral("kind"), TextOrNull(session.Kind));
        s.insert(QStringLiteral("status"), StatusText(session.Status));
        // Each session reports the run's own log file.
        s.insert(QStringLiteral("log_file"), TextOrNull(LogFile));
        // A session's totals are the sums of its items' written and rejected rows.
        std::int64_t written = 0, rejected = 0;
        QJsonArray items;
        for (const TItemSummary& item : session.Items) {
            items.append(ItemJson(item));
            written += item.RowsWritten;
            rejected += item.RowsRejected;
        }
        s.insert(QStringLiteral("rows_written"), qint64(written));
        s.insert(QStringLiteral("rows_rejected"), qint64(rejected));
        s.insert(QStringLiteral("items"), items);
        sessions.append(s);
    }
    run.insert(QStringLiteral("sessions"), sessions);
    return QJsonDocument(run).toJson(QJsonDocument::Indented);
}

void TRunSummary::Write(const QString& path, const QDateTime& ended) const {
    // QSaveFile writes a file beside the target and renames it over the target on commit.
    QSaveFile file(path);
    const QByteArray json = ToJson(ended);
    // A failed open, a short write or a failed commit all throw; without a commit, QSaveFile
    // discards its temporary file and the target stays untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit())
        throw Exception(QStringLiteral("Cannot write the summary \"%1\": %2").arg(path, file.errorString()));
}
