#pragma once

#include <QString>

class TIniFile;

// config.ini [Destination] DBType: the destination database type, "Oracle" unless set to
// "Postgres" (for rehearsing a migration into PostgreSQL, and for tests). Read at start-up.
class TDestinationSettings {
public:
    // Throws Exception for a type other than Oracle and Postgres.
    static void Load(const TIniFile& config);
    static QString DBType() { return FDBType; }

private:
    static QString FDBType;
};
