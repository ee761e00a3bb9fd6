#pragma once

#include <QString>

// Facts about the running process and the system it runs on.
class TProcessInfo {
public:
    // Full path of the running executable.
    static QString ExecutablePath();
    // A one-line description of the operating system and its version.
    static QString OSDescription();
    // Display name of the language of the system's default locale ("English").
    static QString SystemLanguage();
    // Decimal separator of the system's default locale.
    static QString DecimalSeparator();
};
