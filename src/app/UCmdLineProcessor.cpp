/*
 * Runs the command-line mode around a subclass's DoExecute. Execute loads the parameters into
 * FParams, then attaches appenders to the "cmdline" logger: the log file, standard error, and an
 * error collector that feeds the run summary. With debug it also adds a log-file appender on the
 * default logger. It then checks the run parameters, runs DoExecute, records a stop signal and
 * writes the summary. The summary's status decides the result. Every appender is owned here and
 * detached again in the destructor.
 */
#include "app/UCmdLineProcessor.h"

#include "base/UDBReadSettings.h"
#include "base/UFileLogAppender.h"
#include "base/ULog.h"
#include "platform/UStopSignals.h"

#include <QDateTime>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {
// Log lines for someone watching the terminal (or a scheduler capturing standard error). On
// a terminal the level is coloured, and a progress line being drawn is cleared first.
class TStdErrAppender : public TLogAppender {
public:
    explicit TStdErrAppender(TLogLevel level) : FTerminal(isatty(STDERR_FILENO) == 1) { Level = level; }
    void Append(const QString& text) override {
        QByteArray bytes = text.toLocal8Bit();
        if (FTerminal) {
            const qsizetype tab = bytes.indexOf('\t');
            // Only the level tag before the first tab is coloured: red for error and fatal, yellow
            // for warn, dim for debug, cyan otherwise. Example: "[warn]\tdisk low" becomes
            // carriage return, erase-line, yellow "[warn]", reset, then "\tdisk low".
            const char* colour = bytes.startsWith("[error]") || bytes.startsWith("[fatal]") ? "\033[31m"
                                 : bytes.startsWith("[warn]")                                ? "\033[33m"
                                 : bytes.startsWith("[debug]")                               ? "\033[2m"
                                                                                             : "\033[36m";
            // Without a tab, or with one at position 0, the line is printed as it is, with no
            // colour and no erase.
            if (tab > 0) bytes = QByteArray("\r\033[K") + colour + bytes.left(tab) + "\033[0m" + bytes.mid(tab);
        }
        std::fprintf(stderr, "%s\n", bytes.constData());
        std::fflush(stderr);
    }

private:
    bool FTerminal;
};

// Keeps the run's error lines for its report.
class TErrorCollector : public TLogAppender {
public:
    explicit TErrorCollector(QStringList& errors) : FErrors(errors) { Level = TLogLevel::Error; }
    // Keeps the text after the first tab: "[error]\tno table" becomes "no table". With no tab,
    // indexOf gives -1 and the whole text is kept.
    void Append(const QString& text) override { FErrors << text.mid(text.indexOf(u'\t') + 1); }

private:
    QStringList& FErrors;
};

// Any name other than the two stop signals gives 0.
int SignalNumber(const QString& name) {
    if (name == u"SIGINT") return SIGINT;
    if (name == u"SIGTERM") return SIGTERM;
    return 0;
}
}  // namespace

TCmdLineProcessor::TCmdLineProcessor(QStringList arguments)
    : FArguments(std::move(arguments)), FLogger(&TLog::GetLogger(QStringLiteral("cmdline"))) {}

// Each appender is detached before its unique_ptr frees it; the debug appender sits on the default
// logger, not on "cmdline".
TCmdLineProcessor::~TCmdLineProcessor() {
    if (FFileAppender) FLogger->RemoveAppender(FFileAppender.get());
    if (FConsoleAppender) FLogger->RemoveAppender(FConsoleAppender.get());
    if (FErrorCollector) FLogger->RemoveAppender(FErrorCollector.get());
    if (FDebugAppender) TLog::GetLogger().RemoveAppender(FDebugAppender.get());
}

QString TCmdLineProcessor::Param(const QString& name) const { return FParams.Value(name).trimmed(); }

bool TCmdLineProcessor::ParseLogLevel(const QString& value, TLogLevel& level) {
    // Example: " WARN " gives Warn; on false, level keeps its old value.
    const QString v = value.trimmed().toLower();
    if (v == u"debug") level = TLogLevel::Debug;
    else if (v == u"info") level = TLogLevel::Info;
    else if (v == u"warn") level = TLogLevel::Warn;
    else if (v == u"error") level = TLogLevel::Error;
    else return false;
    return true;
}

bool TCmdLineProcessor::Execute() {
    // With no arguments nothing is set up, logged or written, not even a summary.
    if (FArguments.isEmpty()) return false;
    for (const QString& argument : FArguments) FParams.Add(argument);
    FLogFileName = Param(QStringLiteral("logfile"));
    FSummary.LogFile = FLogFileName;
    // A level that is not understood still logs at the default level, so the refusal is read.
    const bool levelKnown =
        FParams.IndexOfName(QStringLiteral("loglevel")) < 0 || ParseLogLevel(Param(QStringLiteral("loglevel")), FLevel);
    FFileAppender = std::make_unique<TFileLogAppender>(FLogFileName, FLevel);
    FLogger->AddAppender(FFileAppender.get());
    // Standard error gets the log too when there is no file to read it from, or when it is a
    // terminal.
    if (FLogFileName.isEmpty() || isatty(STDERR_FILENO)) {
        FConsoleAppender = std::make_unique<TStdErrAppender>(FLevel);
        FLogger->AddAppender(FConsoleAppender.get());
    }
    FErrorCollector = std::make_unique<TErrorCollector>(FSummary.Errors);
    FLogger->AddAppender(FErrorCollector.get());
    if (FLevel == TLogLevel::Debug) {
        FDebugAppender = std::make_unique<TFileLogAppender>(FLogFileName, TLogLevel::Debug);
        TLog::GetLogger().AddAppender(FDebugAppender.get());
    }
    // An unknown level skips ReadRunParams and DoExecute, but the summary below is still written.
    if (!levelKnown) {
        FLogger->Error(QStringLiteral("The parameter loglevel is \"%1\": it takes debug, info, warn or error.")
                           .arg(Param(QStringLiteral("loglevel"))));
        FSummary.Note(TRunStatus::BadInput);
    }
    if (levelKnown && ReadRunParams()) {
        if (!TDBReadSettings::Warning().isEmpty()) FLogger->Warn(TDBReadSettings::Warning());
        try {
            // A run that says it failed without saying why counts as failed.
            if (!DoExecute() && FSummary.Status() == TRunStatus::Success) FSummary.Note(TRunStatus::Failed);
        } catch (const std::exception& e) {
            // Only std::exception is caught. Logging it as an error also puts it into the summary
            // through the error collector.
            FLogger->Error(QString::fromUtf8(e.what()));
            FSummary.Note(TRunStatus::Failed);
        }
    }
    // Checked after every outcome, so a stopped run gets the Stopped note and its signal number
    // even when it also failed.
    if (TStopSignals::Requested()) {
        FSummary.StopSignal = SignalNumber(TStopSignals::SignalName());
        FSummary.Note(TRunStatus::Stopped);
    }
    WriteSummary();
    return FSummary.Status() == TRunStatus::Success;
}

bool TCmdLineProcessor::ReadRunParams() {
    const QString progress = Param(QStringLiteral("progress"));
    if (FParams.IndexOfName(QStringLiteral("progress")) >= 0) {
        // Compared exactly after trimming, so "true" or "yes" is refused. Without the parameter,
        // FProgress stays true.
        if (progress != u"0" && progress != u"1") {
            FLogger->Error(QStringLiteral("The parameter progress is \"%1\": it takes 0 or 1.").arg(progress));
            FSummary.Note(TRunStatus::BadInput);
            return false;
        }
        FProgress = progress == u"1";
    }
    // "summary=" with no file is refused here; otherwise WriteSummary would skip it without a
    // word.
    if (FParams.IndexOfName(QStringLiteral("summary")) >= 0 && Param(QStringLiteral("summary")).isEmpty()) {
        FLogger->Error(QStringLiteral("The parameter summary names no file."));
        FSummary.Note(TRunStatus::BadInput);
        return false;
    }
    return true;
}

void TCmdLineProcessor::WriteSummary() {
    const QString path = Param(QStringLiteral("summary"));
    if (path.isEmpty()) return;
    try {
        FSummary.Write(path, QDateTime::currentDateTime());
    } catch (const std::exception& e) {
        // Whoever reads the report would find none, or an old one: the run did not do all it
        // was asked.
        FLogger->Error(QString::fromUtf8(e.what()));
        // Execute reads the status after this call, so the failed write counts in its result.
        FSummary.Note(TRunStatus::Failed);
    }
}
