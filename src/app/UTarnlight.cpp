/*
 * Starts the program. Main handles help, version and refused switches before any settings are
 * read. It then loads config.ini and the program settings, creates and initializes the application
 * object, and runs it. Settings errors and initialization failures are reported on standard error,
 * in the log file and in the run summary in command-line mode, or in a window otherwise. Whether
 * any arguments were given decides the mode, and with it whether a core application is created
 * before the settings load.
 */
#include "app/UTarnlight.h"

#include "app/UAppSettings.h"
#include "app/UCmdLineSwitches.h"
#include "app/UDBConvertCmdLineProcessor.h"
#include "app/UDestinationSettings.h"
#include "app/UGuiHost.h"
#include "base/UDBImportSettings.h"
#include "base/UDBReadSettings.h"
#include "base/UFileLogAppender.h"
#include "base/ULog.h"
#include "db/UCryptUtil.h"
#include "platform/UException.h"
#include "platform/UIniFile.h"
#include "platform/UProcessInfo.h"
#include "platform/UTextEncoding.h"
#include "platform/UUserFolders.h"
#include "session/URunSummary.h"

#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>
#include <optional>

namespace {
// config.ini and the start-dialog flag are read before the application object exists. A
// missing or unreadable file keeps the defaults; a value that makes no sense is an error,
// returned as its message, since running on with a default would do something else than
// the user configured.
QString LoadSettings() {
    // Stays null when the file cannot be opened; then every section keeps its defaults and only
    // the debug log says why.
    std::unique_ptr<TIniFile> config;
    try {
        config = std::make_unique<TIniFile>(TUserFolders::DataFolder() + QStringLiteral("config.ini"));
    } catch (const std::exception& e) {
        TLog::GetLogger().Debug(QStringLiteral("config.ini not read: ") + QString::fromUtf8(e.what()));
    }
    QString error;
    if (config) {
        try {
            // All sections load inside one try, so the first value that throws skips the sections
            // after it and its message becomes the returned error.
            TDBImportSettings::Load(*config);
            TDBReadSettings::Load(*config);
            const QString codePage = config->ReadString(QStringLiteral("Encoding"), QStringLiteral("AnsiCodePage"));
            if (!codePage.isEmpty()) TAnsiCodePage::SetName(codePage);
            TCryptUtil::SetPassPhrase(config->ReadString(QStringLiteral("Security"), QStringLiteral("CryptPassPhrase")));
            TDestinationSettings::Load(*config);
        } catch (const std::exception& e) {
            error = config->FileName() + QStringLiteral(": ") + QString::fromUtf8(e.what());
        }
    }
    try {
        // The program's own settings load whether or not config.ini was read; a failure here is
        // only logged and never blocks the start.
        TAppSettings::Load();
    } catch (const std::exception& e) {
        TLog::GetLogger().Debug(QString::fromUtf8(e.what()));
    }
    return error;
}

// A run refused before it starts still leaves its report, when one is asked for, so that
// whoever waits for it learns why.
void WriteRefusalSummary(const QStringList& arguments, const QString& message) {
    const QString path = TApp::ParameterValue(arguments, QStringLiteral("summary"));
    if (path.isEmpty()) return;
    TRunSummary summary;
    summary.LogFile = TApp::ParameterValue(arguments, QStringLiteral("logfile"));
    summary.Errors << message;
    summary.Note(TRunStatus::BadInput);
    try {
        // A summary that cannot be written is reported on standard error only, so the caller's
        // exit code is kept.
        summary.Write(path, QDateTime::currentDateTime());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tarnlight: %s\n", e.what());
    }
}
}  // namespace

TTarnlight::TTarnlight(const TAppStartup& startup) : TDBToDB(startup) {}

QString TTarnlight::ProductDestDBType() const { return TDestinationSettings::DBType(); }

std::unique_ptr<TTarnlight> TTarnlight::Create(const TAppStartup& startup) {
    // Created with new because the constructor is protected and make_unique cannot reach it.
    std::unique_ptr<TTarnlight> app(new TTarnlight(startup));
    try {
        app->Initialize();
    } catch (const std::exception& e) {
        const QString message = QString::fromUtf8(e.what());
        // Failures go to standard error and the log in command-line mode, or when there is no GUI
        // host; otherwise a window shows them.
        if (app->IsCmdLineMode() || !startup.Gui)
            app->ReportCmdLineFailure(message);
        else
            startup.Gui->ShowErrorReport(message);
        // Rethrown so that Main returns 1 without reporting the failure again.
        throw;
    }
    return app;
}

int TTarnlight::Main(int argc, char** argv, TGuiHost* gui) {
    TAppStartup startup;
    startup.Argc = &argc;
    startup.Argv = argv;
    // argv[0] is skipped, so Arguments is empty when the program starts without parameters, and
    // that selects window mode below.
    for (int i = 1; i < argc; ++i) startup.Arguments << QString::fromLocal8Bit(argv[i]);
    startup.ExecutablePath = TProcessInfo::ExecutablePath();
    if (startup.ExecutablePath.isEmpty() && argc > 0) startup.ExecutablePath = QString::fromLocal8Bit(argv[0]);
    startup.Gui = gui;

    const TCmdLineSwitches switches(startup.Arguments);
    // These actions finish before any settings load, so help and version still work with a broken
    // config.ini.
    switch (switches.Action()) {
    case TCmdLineSwitches::TAction::Help:
        std::fputs(TDBConvertCmdLineProcessor::Usage().toLocal8Bit().constData(), stdout);
        return 0;
    case TCmdLineSwitches::TAction::Version:
        std::fputs(TCmdLineSwitches::VersionText().toLocal8Bit().constData(), stdout);
        return 0;
    case TCmdLineSwitches::TAction::Refuse:
        std::fprintf(stderr, "tarnlight: %s\n", switches.Problem().toLocal8Bit().constData());
        WriteRefusalSummary(startup.Arguments, switches.Problem());
        return TCmdLineSwitches::kBadArgumentsExitCode;
    case TCmdLineSwitches::TAction::Run:
        break;
    }

    // The command-line mode gets a core application only: it never needs a display.
    std::optional<QCoreApplication> core;
    // Window mode leaves this empty; the GUI host creates its own window application in
    // RunMainWindow.
    if (!startup.Arguments.isEmpty()) core.emplace(argc, argv);

    const QString settingsError = LoadSettings();
    if (!settingsError.isEmpty()) {
        // With arguments, or without a GUI host, the error goes to standard error, to the log file
        // named by the logfile parameter, and to the summary; a failed log write is ignored so the
        // summary is still written.
        if (!startup.Arguments.isEmpty() || !gui) {
            std::fprintf(stderr, "tarnlight: %s\n", settingsError.toLocal8Bit().constData());
            try {
                AppendLogLine(ParameterValue(startup.Arguments, QStringLiteral("logfile")),
                              LogLevelTag(TLogLevel::Error) + settingsError);
            } catch (const std::exception&) {
            }
            WriteRefusalSummary(startup.Arguments, settingsError);
            // A setting the program cannot use is bad input, as a wrong parameter is.
            return TCmdLineSwitches::kBadArgumentsExitCode;
        }
        gui->ShowErrorReport(settingsError);
        return 1;
    }
    std::unique_ptr<TTarnlight> app;
    try {
        app = Create(startup);
    } catch (const std::exception&) {
        return 1;  // already reported
    }
    return app->Run();
}
