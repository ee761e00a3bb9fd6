/*
 * Gives the database-to-database application its window mode, run through the installed GUI host,
 * and its session object factory for database-to-database sessions.
 */
#include "app/UDBToDB.h"

#include "app/UGuiHost.h"
#include "platform/UException.h"
#include "session/UDBToDBSessionObjectFactory.h"

TDBToDB::TDBToDB(const TAppStartup& startup) : TDBConvertApp(startup) {}

int TDBToDB::RunGUI() {
    // Without a GUI host, window mode cannot start; the command-line mode never needs one.
    if (!GuiHost()) throw Exception(QStringLiteral("This build has no window mode."));
    return GuiHost()->RunMainWindow(*Startup().Argc, Startup().Argv, QStringLiteral("Tarnlight"));
}

std::unique_ptr<TConvertSessionObjectFactory> TDBToDB::CreateSessionObjectFactory() {
    return std::make_unique<TDBToDBSessionObjectFactory>();
}
