#include "app/UCmdLineProcessor.h"

#include "base/UDBReadSettings.h"
#include "base/UFileLogAppender.h"
#include "base/ULog.h"

#include <cstdio>
#include <unistd.h>

namespace {
// Log lines for someone watching the terminal (or a scheduler capturing standard error).
class TStdErrAppender : public TLogAppender {
public:
    explicit TStdErrAppender(TLogLevel level) { Level = level; }
    void Append(const QString& text) override {
        const QByteArray bytes = text.toLocal8Bit();
        std::fprintf(stderr, "%s\n", bytes.constData());
        std::fflush(stderr);
    }
};
}  // namespace

TCmdLineProcessor::TCmdLineProcessor(QStringList arguments)
    : FArguments(std::move(arguments)), FLogger(&TLog::GetLogger(QStringLiteral("cmdline"))) {}

TCmdLineProcessor::~TCmdLineProcessor() {
    if (FFileAppender) FLogger->RemoveAppender(FFileAppender.get());
    if (FConsoleAppender) FLogger->RemoveAppender(FConsoleAppender.get());
}

QString TCmdLineProcessor::Param(const QString& name) const { return FParams.Value(name).trimmed(); }

bool TCmdLineProcessor::Execute() {
    if (FArguments.isEmpty()) return false;
    for (const QString& argument : FArguments) FParams.Add(argument);
    FLogFileName = Param(QStringLiteral("logfile"));
    FFileAppender = std::make_unique<TFileLogAppender>(FLogFileName, TLogLevel::Info);
    FLogger->AddAppender(FFileAppender.get());
    if (FLogFileName.isEmpty() || isatty(STDERR_FILENO)) {
        FConsoleAppender = std::make_unique<TStdErrAppender>(TLogLevel::Info);
        FLogger->AddAppender(FConsoleAppender.get());
    }
    if (!TDBReadSettings::Warning().isEmpty()) FLogger->Warn(TDBReadSettings::Warning());
    try {
        return DoExecute();
    } catch (const std::exception& e) {
        FLogger->Error(QString::fromUtf8(e.what()));
        return false;
    }
}
