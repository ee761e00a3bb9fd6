/*
 * Computes the texts and numbers of the progress display from counts, times and a TConvertStatus,
 * without touching any widget. It covers the refresh step, durations, a remaining-time estimate,
 * the percent, and the progress, finish and notice texts.
 */
#include "ui/wizard/UProgressFormat.h"

#include "db/UDBUtil.h"
#include "engine/UConvertStatus.h"

#include <algorithm>

std::int64_t TProgressFormat::StepFor(std::int64_t total) {
    // For example, 50 rows gives 1; 5000 gives (5000+99)/100 = 50; 250 gives 349/100 = 3; 20000
    // gives 100.
    if (total < 100) return 1;
    if (total <= 10000) return (total + 99) / 100;
    return 100;
}

QString TProgressFormat::Duration(std::int64_t milliseconds) {
    // Negative times are clamped to 0 before formatting.
    return FormatElapsed(std::max<std::int64_t>(milliseconds, 0));
}

std::int64_t TProgressFormat::Remaining(std::int64_t done, std::int64_t total, std::int64_t elapsedMs) {
    // An unknown total (-1), or a count past the total, would give a negative time.
    if (done <= 0 || total <= 0 || elapsedMs <= 0 || done >= total) return 0;
    // Linear extrapolation: 30 of 120 done in 10000 ms gives 10000*120/30 - 10000 = 30000 ms left.
    // The conversion to an integer then truncates.
    const double remaining = double(elapsedMs) * double(total) / double(done) - double(elapsedMs);
    return std::max<std::int64_t>(std::int64_t(remaining), 0);
}

QString TProgressFormat::Percent(std::int64_t done, std::int64_t total) {
    // An unknown or zero total gives an empty text rather than a division by zero.
    if (total <= 0) return {};
    // For example, 37 of 100 gives "37 %". A count past the total can read over 100.
    return QString::asprintf("%.0f %%", double(done) * 100.0 / double(total));
}

QString TProgressFormat::ProgressMessage(std::int64_t done, std::int64_t total, const QString& unitName,
                                         std::int64_t elapsedMs) {
    // An unknown total shows as "> done", e.g. "> 500", so the text still reads as a lower bound.
    const QString totalText = total > 0 ? QString::number(total) : QStringLiteral("> ") + QString::number(done);
    return QString::number(done) + u' ' + unitName + QStringLiteral(" / ") + totalText + u' ' + unitName +
           QStringLiteral("    Elapsed: ") + Duration(elapsedMs) + QStringLiteral("    Remaining: ") +
           Duration(Remaining(done, total, elapsedMs));
}

QString TProgressFormat::FinishMessage(const TConvertStatus& status) {
    QString message = QString::number(status.ConvertedRows) + QStringLiteral(" records") +
                      QStringLiteral(",    Elapsed: ") + Duration(status.Elapsed());
    // Source and destination are added only when both are known.
    if (!status.SourceDescription.isEmpty() && !status.DestDescription.isEmpty())
        message += QStringLiteral(".    ") + status.SourceDescription + QStringLiteral(",    ") + status.DestDescription;
    message += QStringLiteral(".    ");
    if (status.ErrorCount > 0) message += QString::number(status.ErrorCount) + QStringLiteral(" rows can not convert.");
    // Written without error, yet nothing was updated: said apart, as the log file does, so
    // that no one takes them for converted rows.
    if (status.UnmatchedRows > 0)
        message += (status.ErrorCount > 0 ? QStringLiteral("    ") : QString()) + QString::number(status.UnmatchedRows) +
                   QStringLiteral(" rows matched no key.");
    return message;
}

QString TProgressFormat::FinishNotice(const TConvertStatus& status) {
    // The error part depends only on LastError being non-empty, not on ErrorCount.
    QString notice = status.LastError.isEmpty() ? QString() : QStringLiteral("Error, please see log.    ");
    return notice + status.StopMessage;
}
