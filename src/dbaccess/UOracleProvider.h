#pragma once

#include "dbaccess/UOciLibrary.h"

#include <memory>

class TDBProviderConnection;

// The Oracle provider over the OCI client library, loaded when the first connection opens.
// The default options search the usual places (see TOciLoadOptions); tests and callers with a
// library of their own pass options naming it.
std::unique_ptr<TDBProviderConnection> NewOracleProviderConnection(TOciLoadOptions options = {});
