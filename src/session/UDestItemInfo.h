#pragma once

#include <QString>

// One destination field as it is added to the destination options: its name, its
// date/number format, its NULLIF text and its per-field flag.
struct TDestItemInfo {
    QString Name;
    QString Format;
    QString NullIf;
    bool Flag = false;
};
