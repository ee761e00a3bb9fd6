#include "app/UCmdLineSwitches.h"

#include <QtGlobal>

TCmdLineSwitches::TCmdLineSwitches(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        if (argument == u"--help" || argument == u"-h") {
            FAction = TAction::Help;
            return;
        }
        if (argument == u"--version" || argument == u"-V") {
            FAction = TAction::Version;
            return;
        }
    }
    for (const QString& argument : arguments) {
        // Every parameter is name=value; anything else is a typo or a switch this program does
        // not have, and running on would do something the user did not ask for.
        if (!argument.contains(u'=')) {
            FAction = TAction::Refuse;
            FProblem = QStringLiteral("unknown option \"%1\": parameters are written name=value "
                                      "(see tarnlight --help).")
                           .arg(argument);
            return;
        }
    }
}

QString TCmdLineSwitches::VersionText() {
    return QStringLiteral("tarnlight %1 (Qt %2)\n").arg(QStringLiteral(TARNLIGHT_VERSION), QString::fromLatin1(qVersion()));
}
