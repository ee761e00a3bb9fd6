/*
 * Gives every session option object a log description that starts with its class name, and finds
 * which settings section a session file holds by scanning the file's decoded text.
 */
#include "session/UDataConvertModel.h"

#include "platform/UTextEncoding.h"

#include <QFile>

QString TDataConvertModel::Describe() const {
    return QStringLiteral("DataConvertModel class ") + ClassName();
}

QString TDataConvertModel::FindSectionName(const QString& fileName) {
    QFile file(fileName);
    // A file that cannot be opened yields the same empty result as one with no known header.
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString text = TTextEncoder::Decode(file.readAll()).toLower();
    // The order of the tests decides, not the position in the file.
    for (const char* name : {"Load", "Unload", "Import", "Export", "Convert"}) {
        const QString section = QString::fromLatin1(name);
        // The header is looked for in lower case, but the name is returned as written in the list:
        // a file holding "[IMPORT]" yields "Import".
        if (text.contains(u'[' + section.toLower() + u']')) return section;
    }
    return {};
}
