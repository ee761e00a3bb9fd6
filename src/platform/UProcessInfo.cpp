/*
 * Answers questions about the process and system through Qt's system and locale queries; the
 * executable path comes from the Linux /proc link.
 */
#include "platform/UProcessInfo.h"

#include <QFileInfo>
#include <QLocale>
#include <QSysInfo>

QString TProcessInfo::ExecutablePath() {
    // canonicalFilePath resolves the link and gives empty text when it cannot.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString TProcessInfo::OSDescription() {
    return QSysInfo::prettyProductName() + QStringLiteral(" (") + QSysInfo::kernelType() + u' ' +
           QSysInfo::kernelVersion() + QStringLiteral(", ") + QSysInfo::currentCpuArchitecture() + u')';
}

QString TProcessInfo::SystemLanguage() { return QLocale::languageToString(QLocale::system().language()); }

QString TProcessInfo::DecimalSeparator() { return QLocale::system().decimalPoint(); }
