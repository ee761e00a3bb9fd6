#pragma once

#include "app/UDBToDB.h"

// This product: PostgreSQL source, Oracle destination.
class TTarnlight : public TDBToDB {
public:
    // Creates the single application object and initializes it. A failure is reported (a
    // window in window mode; standard error and the log file in command-line mode) and
    // rethrown.
    static std::unique_ptr<TTarnlight> Create(const TAppStartup& startup);

    // The program entry: reads the settings, creates the application object, runs it and
    // returns the process exit code.
    static int Main(int argc, char** argv, TGuiHost* gui);

protected:
    explicit TTarnlight(const TAppStartup& startup);
    QString ProductSourceDBType() const override { return QStringLiteral("Postgres"); }
    // Oracle, or PostgreSQL when config.ini names it as the destination.
    QString ProductDestDBType() const override;
};
