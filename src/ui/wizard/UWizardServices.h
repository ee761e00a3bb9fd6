#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class TMessageNotifier;

// What the wizard pages need from the window that opened them: the notifier every message
// goes through, and the SQL windows of the main window. A page part finds the services of
// its page with ServicesOf, so controllers made by name need no constructor arguments.
struct TWizardServices {
    enum class TSide { Source, Target };
    using TSqlRunner = std::function<void(TSide side, const QString& statement)>;

    explicit TWizardServices(TMessageNotifier& notifier) : Notifier(notifier) {}

    TMessageNotifier& Notifier;
    // Runs the statement in a modal SQL window on that side, over the wizard, where it can be
    // read and cancelled (a table's data or count, a query's rows, the data of a target table
    // after a run); unset: nothing shown.
    TSqlRunner ShowSqlModal;
    // The captions of the SQL windows that hold changes not committed; unset: none.
    std::function<QStringList()> UncommittedWindows;
};

// The services of the wizard page that holds control (the page itself or any control on it).
// A control outside every wizard page is a programming error: "Can not find wizard page of '…'".
TWizardServices& ServicesOf(const QWidget& control);
