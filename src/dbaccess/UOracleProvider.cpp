#include "dbaccess/UOracleProvider.h"

#include "dbaccess/UDBError.h"
#include "dbaccess/UDBProvider.h"

std::unique_ptr<TDBProviderConnection> NewOracleProviderConnection(TOciLoadOptions) { return nullptr; }
