/*
 * Console prompts: every message goes to standard error in the local 8-bit encoding and is flushed
 * at once, and Confirm always answers no.
 */
#include "platform/UMessagePrompt.h"

#include <cstdio>

namespace {
void Print(const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fprintf(stderr, "%s\n", bytes.constData());
    std::fflush(stderr);
}
}  // namespace

void TConsolePrompt::ShowError(const QString& message) { Print(message); }

void TConsolePrompt::ShowInfo(const QString& message) { Print(message); }

bool TConsolePrompt::Confirm(const QString& question) {
    Print(question + QStringLiteral(" (no answer possible without a window: no)"));
    return false;
}
