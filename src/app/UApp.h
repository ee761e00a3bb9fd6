#pragma once

#include "platform/UObject.h"

#include <QString>
#include <QStringList>
#include <memory>

class TFileLogAppender;
class TGuiHost;

// What the program entry hands to the application object.
struct TAppStartup {
    int* Argc = nullptr;  // the entry's argc and argv, for the window library
    char** Argv = nullptr;
    QStringList Arguments;  // the command-line parameters, without the program name
    QString ExecutablePath;
    TGuiHost* Gui = nullptr;
};

// The root of the application object: chooses between the command-line mode (any
// parameter at all) and the window mode, and owns the logs of the window mode.
// There is at most one application object in the process.
class TApp : public TObject {
public:
    ~TApp() override;
    TApp(const TApp&) = delete;
    TApp& operator=(const TApp&) = delete;

    // The application object; throws "TApp not create." when there is none.
    static TApp& GetInstance();
    static bool HasInstance() { return FInstance != nullptr; }

    virtual bool IsCmdLineMode() const { return !FArguments.isEmpty(); }

    // Runs the chosen mode and returns the process exit code: in command-line mode the code
    // RunCmdLine gives (1 for an error that escaped it); in window mode the event loop's code.
    virtual int Run();
    // The command-line mode; returns the process exit code.
    virtual int RunCmdLine() { return 1; }
    virtual int RunGUI() = 0;

    // Operating system, system language and decimal separator, joined by CRLF.
    virtual QString GetSystemInfo() const;

    // Logs an error that escaped an event handler; in window mode also shows it.
    void HandleException(const QString& message);

    // Reports a failure of the command-line mode where someone will see it: the "cmdline"
    // logger at error level, standard error, and the file named by the logfile parameter.
    void ReportCmdLineFailure(const QString& message) const;

    bool GUIMode() const { return FGUIMode; }
    const QString& AppName() const { return FAppName; }
    const QStringList& Arguments() const { return FArguments; }
    TGuiHost* GuiHost() const { return FGuiHost; }

    // The executable's file name without folder and with the first ".exe" removed
    // (case-sensitive, so ".EXE" stays).
    static QString AppNameFromPath(const QString& executablePath);
    // The value of a name=value parameter, names matched without regard to case.
    static QString ParameterValue(const QStringList& arguments, const QString& name);

protected:
    // Records the new object as the single instance; throws when one already exists.
    explicit TApp(const TAppStartup& startup);

    const TAppStartup& Startup() const { return FStartup; }

private:
    void InstallGuiLogs();
    void FreeGuiLogs();

    static TApp* FInstance;
    TAppStartup FStartup;
    QStringList FArguments;
    QString FAppName;
    bool FGUIMode = false;
    TGuiHost* FGuiHost;
    std::unique_ptr<TFileLogAppender> FExceptionLog;
};
