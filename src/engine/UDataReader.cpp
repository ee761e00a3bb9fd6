/*
 * Debug text: the reader's class name, then its description.
 */
#include "engine/UDataReader.h"

QString TDataReader::GetDebugInfo() const {
    return QStringLiteral("DataReader class ") + ClassName() + QStringLiteral("\r\n Desc: ") + GetDescription();
}
