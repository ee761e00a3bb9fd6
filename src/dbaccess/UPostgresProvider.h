#pragma once

#include <memory>

class TDBProviderConnection;

// The PostgreSQL provider over libpq. An empty server, port, user, database or password leaves
// the value to libpq's environment variables (PGHOST, ...) and the password file.
std::unique_ptr<TDBProviderConnection> NewPostgresProviderConnection();
