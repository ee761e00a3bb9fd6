#include "engine/UPostgresWriter.h"

#include "base/URttiUtil.h"
#include "engine/USqlCreator.h"

namespace {
const TClassRegistration<TPostgresWriter> kTPostgresWriterRegistration("TPostgresWriter");
}

void TPostgresWriter::ChooseExecutor() {
    // The binary flag comes from the builder's preparation; prepare now so that the first run
    // of a writer sees the flag of its own table.
    SqlCreator().PrepareSql();
    const QString loadType = GetLoadType().toLower();
    if (SqlCreator().HasBinaryLob())
        SetExecutorName(kOneByOne);
    else if (loadType == u"append" || loadType == u"replace")
        SetExecutorName(kValuesArray);
    else
        SetExecutorName(kOneByOne);
}
