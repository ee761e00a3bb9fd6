#pragma once

#include "platform/UNameValueList.h"
#include "platform/UObject.h"

#include <QString>
#include <QStringList>
#include <memory>

class TConvertSessionObjectFactory;
class TFileLogAppender;
class TLogAppender;
class TLogger;

// Runs the command-line mode: keeps the name=value parameters, sends the "cmdline" logger to
// the file named by logfile (and to standard error when there is no log file or standard
// error is a terminal), and runs DoExecute inside a guard.
class TCmdLineProcessor : public TObject {
public:
    explicit TCmdLineProcessor(QStringList arguments);
    ~TCmdLineProcessor() override;

    void SetSessionObjectFactory(TConvertSessionObjectFactory* factory) { FSessionObjectFactory = factory; }
    // False when there are no parameters, DoExecute fails or raises (the error is logged).
    bool Execute();

    const TNameValueList& Params() const { return FParams; }
    // The trimmed value of a parameter; names ignore case.
    QString Param(const QString& name) const;
    const QString& LogFileName() const { return FLogFileName; }

protected:
    virtual bool DoExecute() { return false; }
    TLogger& Log() const { return *FLogger; }

    TConvertSessionObjectFactory* FSessionObjectFactory = nullptr;

private:
    QStringList FArguments;
    TNameValueList FParams;
    QString FLogFileName;
    TLogger* FLogger;
    std::unique_ptr<TFileLogAppender> FFileAppender;
    std::unique_ptr<TLogAppender> FConsoleAppender;
};
