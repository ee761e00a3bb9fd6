/*
 * Routes the lower layers' prompts into notifier dialogs that have no parent window, and turns
 * pipe-separated file filters into Qt filter strings.
 */
#include "ui/common/UMessageNotifier.h"

void TMessageNotifier::ShowError(const QString& message) {
    Message(nullptr, TKind::Error, QStringLiteral("Error"), message);
}

void TMessageNotifier::ShowInfo(const QString& message) {
    Message(nullptr, TKind::Information, QStringLiteral("Information"), message);
}

bool TMessageNotifier::Confirm(const QString& question) {
    return Question(nullptr, QStringLiteral("Confirm"), question) == TAnswer::Yes;
}

// Even parts are descriptions, so "A (*.a)|*.a|All (*)|*" gives "A (*.a);;All (*)". A final
// description without its pattern is dropped.
QString TMessageNotifier::QtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    if (parts.size() < 2) return filter;
    QStringList descriptions;
    for (int i = 0; i + 1 < parts.size(); i += 2) descriptions << parts[i];
    return descriptions.join(QStringLiteral(";;"));
}
