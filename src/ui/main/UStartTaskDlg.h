#pragma once

#include <QDialog>
#include <functional>

class QAction;

// "Start a task - Tarnlight": links to the four wizards and to the four "open saved
// session" commands, each of the latter with a drop-down of the recent session files of
// its kind, and "Do not show on start". The window knows nothing of the main window: it
// triggers the actions it is given and hands a chosen recent file to a callback, closing
// itself first so that what the choice opens is not covered by it.
class TStartTaskDlg : public QDialog {
    Q_OBJECT
public:
    // The main window's actions behind the links; a link without one is disabled, and each
    // link follows its action's enabled state.
    struct TActions {
        QAction* TableToTable = nullptr;    // "Import From Table"
        QAction* QueryToTable = nullptr;    // "Import From Query"
        QAction* TablesToTables = nullptr;  // "Import All Tables"
        QAction* TablesToTable = nullptr;   // "Import Similar Tables"
        QAction* TableToTableSession = nullptr;
        QAction* QueryToTableSession = nullptr;
        QAction* TablesToTablesSession = nullptr;
        QAction* TablesToTableSession = nullptr;
    };
    // Opens fileName as a session of convertType ("TableToTable", "QueryToTable",
    // "TableSetToTableSet", "TableSetToTable").
    using TOpenSession = std::function<void(const QString& convertType, const QString& fileName)>;

    TStartTaskDlg(const TActions& actions, TOpenSession openSession, QWidget* parent = nullptr);

    // The recent-session list (below "Software\Velmora\Tarnlight") that the drop-down of a
    // convert type shows; empty for an unknown type.
    static QString RecentListKey(const QString& convertType);

private:
    void RunAction(QAction* action);
    void OpenRecent(const QString& convertType, const QString& fileName);

    TOpenSession FOpenSession;
};
