/*
 * Registers the writer under its class name and refuses, with an error and a set stop flag, any
 * table holding a BFILE column.
 */
#include "engine/UOracleWriter.h"

#include "base/URttiUtil.h"
#include "engine/USqlCreator.h"
#include "platform/UException.h"

namespace {
const TClassRegistration<TOracleWriter> kRegistration("TOracleWriter");
}

void TOracleWriter::CheckBeforeWork() {
    if (SqlCreator().HasColumnOfDBType(QStringLiteral("BFILE"))) {
        SetStopFlag();
        throw Exception(QStringLiteral("BFILE is not supported now."));
    }
}
