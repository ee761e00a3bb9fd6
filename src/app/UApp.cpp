/*
 * Holds the process's single application object and runs its mode. The constructor registers it in
 * FInstance and the destructor clears that, so GetInstance answers only while one object lives.
 * Run hands any parameters to RunCmdLine, turning an escaping std::exception into a report and
 * exit code 1. Otherwise it sets window mode and attaches the exception file log around RunGUI;
 * from then on HandleException also shows errors through the window host.
 */
#include "app/UApp.h"

#include "app/UExceptionStat.h"
#include "app/UGuiHost.h"
#include "base/UFileLogAppender.h"
#include "base/ULog.h"
#include "platform/UException.h"
#include "platform/UProcessInfo.h"
#include "platform/UUserFolders.h"

#include <QFileInfo>
#include <cstdio>

TApp* TApp::FInstance = nullptr;

TApp::TApp(const TAppStartup& startup)
    : FStartup(startup),
      FArguments(startup.Arguments),
      FAppName(AppNameFromPath(startup.ExecutablePath)),
      FGuiHost(startup.Gui) {
    // The check runs after the members are set up; throwing here leaves the existing instance
    // registered.
    if (FInstance) throw Exception(QStringLiteral("The application object exists already."));
    FInstance = this;
}

TApp::~TApp() {
    // Detaches the file log before it is freed, which also covers a RunGUI that threw; the
    // registration is cleared only when it points at this object.
    FreeGuiLogs();
    if (FInstance == this) FInstance = nullptr;
}

TApp& TApp::GetInstance() {
    if (!FInstance) throw Exception(QStringLiteral("TApp not create."));
    return *FInstance;
}

QString TApp::AppNameFromPath(const QString& executablePath) {
    QString name = QFileInfo(executablePath).fileName();
    // Example: "/opt/tl/tarnlight.exe" gives "tarnlight".
    const qsizetype exe = name.indexOf(QLatin1String(".exe"));
    if (exe >= 0) name.remove(exe, 4);
    return name;
}

QString TApp::ParameterValue(const QStringList& arguments, const QString& name) {
    for (const QString& argument : arguments) {
        // eq > 0 skips arguments with nothing before the '='; the first match wins. Example:
        // "LogFile = a.log" asked for as "logfile" gives "a.log".
        const qsizetype eq = argument.indexOf(u'=');
        if (eq > 0 && argument.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return argument.mid(eq + 1).trimmed();
    }
    return {};
}

int TApp::Run() {
    TLog::GetLogger().Debug(QStringLiteral("Start ") + FAppName);
    if (IsCmdLineMode()) {
        try {
            return RunCmdLine();
        } catch (const std::exception& e) {
            const QString message = QString::fromUtf8(e.what());
            TLog::GetLogger().Debug(message);
            ReportCmdLineFailure(message);
            return 1;
        }
    }
    // Set before the logs and the event loop so that HandleException shows errors from here on.
    FGUIMode = true;
    InstallGuiLogs();
    const int code = RunGUI();
    FreeGuiLogs();
    return code;
}

void TApp::ReportCmdLineFailure(const QString& message) const {
    TLog::GetLogger(QStringLiteral("cmdline")).Error(message);
    const QByteArray text = message.toLocal8Bit();
    std::fprintf(stderr, "tarnlight: %s\n", text.constData());
    std::fflush(stderr);
    // A std::exception from appending to the log file is written to standard error instead, so
    // reporting never throws out of Run's handler.
    try {
        AppendLogLine(ParameterValue(FArguments, QStringLiteral("logfile")), LogLevelTag(TLogLevel::Error) + message);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tarnlight: %s\n", e.what());
    }
}

void TApp::InstallGuiLogs() {
    try {
        FExceptionLog = std::make_unique<TFileLogAppender>(
            TUserFolders::AppDataSubFolder(FAppName) + QStringLiteral("exception.log"), TLogLevel::Error);
        TLog::GetLogger().AddAppender(FExceptionLog.get());
    } catch (const Exception& e) {
        TLog::GetLogger().Debug(e.Message());
    }
    TExceptionStat::InstallErrorLog();
}

void TApp::FreeGuiLogs() {
    if (FExceptionLog) {
        TLog::GetLogger().RemoveAppender(FExceptionLog.get());
        FExceptionLog.reset();
    }
    TExceptionStat::FreeErrorLog();
}

QString TApp::GetSystemInfo() const {
    return TProcessInfo::OSDescription() + QStringLiteral("\r\nSystem Language: ") + TProcessInfo::SystemLanguage() +
           QStringLiteral("\r\nSystem Decimal Separator: ") + TProcessInfo::DecimalSeparator();
}

void TApp::HandleException(const QString& message) {
    TLog::GetLogger().Error(message);
    if (FGUIMode && FGuiHost) FGuiHost->ShowErrorReport(message);
    TExceptionStat::ClearErrorLog();
}
