#pragma once

#include <QString>

class QWidget;
class TMessageNotifier;

// Opens a page of the program's help: the file of that name under the "help" folder beside
// the program, in the user's browser. Without it, says the help is not installed.
class THelpViewer {
public:
    static QString HelpFolder();
    // page is relative to the help folder, e.g. "logon/postgresql_logon.html".
    static void Show(QWidget* parent, TMessageNotifier& notifier, const QString& page);
};
