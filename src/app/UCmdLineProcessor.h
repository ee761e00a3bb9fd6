#pragma once

#include "base/ULogAppender.h"
#include "platform/UNameValueList.h"
#include "platform/UObject.h"
#include "session/URunSummary.h"

#include <QString>
#include <QStringList>
#include <memory>

class TConvertSessionObjectFactory;
class TFileLogAppender;
class TLogger;

// Runs the command-line mode: keeps the name=value parameters, sends the "cmdline" logger to
// the file named by logfile (and to standard error when there is no log file or standard
// error is a terminal) at the level loglevel names, runs DoExecute inside a guard, and at
// the end writes the run's report to the file summary names.
class TCmdLineProcessor : public TObject {
public:
    explicit TCmdLineProcessor(QStringList arguments);
    ~TCmdLineProcessor() override;

    void SetSessionObjectFactory(TConvertSessionObjectFactory* factory) { FSessionObjectFactory = factory; }
    // False when there are no parameters, DoExecute fails or raises (the error is logged), or
    // anything did not fully succeed; ExitCode says how the run ended.
    bool Execute();
    int ExitCode() const { return FSummary.ExitCode(); }
    const TRunSummary& Summary() const { return FSummary; }

    // The level a loglevel value names (debug, info, warn, error; case ignored); false for
    // any other value.
    static bool ParseLogLevel(const QString& value, TLogLevel& level);

    const TNameValueList& Params() const { return FParams; }
    // The trimmed value of a parameter; names ignore case.
    QString Param(const QString& name) const;
    const QString& LogFileName() const { return FLogFileName; }

protected:
    virtual bool DoExecute() { return false; }
    TLogger& Log() const { return *FLogger; }
    TRunSummary& Summary() { return FSummary; }
    // progress=0 was not given: a terminal gets the live progress line.
    bool ProgressWanted() const { return FProgress; }

    TConvertSessionObjectFactory* FSessionObjectFactory = nullptr;

private:
    // The parameters of the run itself (loglevel, progress, summary): false, with the reason
    // logged, for a value they do not allow.
    bool ReadRunParams();
    void WriteSummary();

    QStringList FArguments;
    TNameValueList FParams;
    QString FLogFileName;
    TLogger* FLogger;
    std::unique_ptr<TFileLogAppender> FFileAppender;
    std::unique_ptr<TLogAppender> FConsoleAppender;
    // With loglevel=debug the log file also gets the debug lines of the whole program.
    std::unique_ptr<TFileLogAppender> FDebugAppender;
    std::unique_ptr<TLogAppender> FErrorCollector;
    TLogLevel FLevel = TLogLevel::Info;
    bool FProgress = true;
    TRunSummary FSummary;
};
