/*
 * The wrapper's debug text is its class name, then the inner reader's debug text on the next line.
 */
#include "engine/UFilterDataReader.h"

QString TFilterDataReader::GetDebugInfo() const {
    return QStringLiteral("FilterDataReader class ") + ClassName() + QStringLiteral("\r\n ") + FInner->GetDebugInfo();
}
