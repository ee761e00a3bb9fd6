#pragma once

#include <QString>
#include <QStringList>

// The few arguments of the command line that are not name=value parameters: they are looked
// at before anything is loaded or logged on, so --version and --help answer at once and a
// mistyped switch is refused instead of being taken for a run.
class TCmdLineSwitches {
public:
    enum class TAction { Run, Help, Version, Refuse };

    explicit TCmdLineSwitches(const QStringList& arguments);

    TAction Action() const { return FAction; }
    // Why the arguments were refused, naming the argument; empty unless Action() is Refuse.
    const QString& Problem() const { return FProblem; }

    // Exit code of a run refused for its arguments, distinct from a run that failed.
    static constexpr int kBadArgumentsExitCode = 2;
    static QString VersionText();

private:
    TAction FAction = TAction::Run;
    QString FProblem;
};
