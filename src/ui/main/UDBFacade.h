#pragma once

#include <QString>

class TDBObjectFactory;

// What the main window needs of one side's database: log off, whether it is connected, and
// how to name the connection in the caption.
class TDBFacade {
public:
    explicit TDBFacade(TDBObjectFactory& factory) : FFactory(factory) {}

    // Disconnects the connection and closes its SSH tunnel; true when the side is no longer
    // connected afterwards.
    bool LogOff();
    bool IsConnected() const;
    // user@server:port:database, each part only when set.
    QString ConnectionDescription() const;
    // The connection's provider name ("PostgreSQL", "Oracle").
    QString ProviderName() const;
    TDBObjectFactory& Factory() const { return FFactory; }

private:
    TDBObjectFactory& FFactory;
};
