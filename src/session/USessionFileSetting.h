#pragma once

#include <QString>

// What a session kind's files look like: its recent list below the per-user store key,
// its file dialog filter, its extension without the point and its section.
struct TSessionFileSetting {
    QString RegistryKey;
    QString FileFilter;
    QString DefaultExt;
    QString SectionName;
};
