#pragma once

#include <QString>

// Where users reach the makers: shown in the Help menu and in the error message of a window
// that could not be made.
namespace ProductLinks {
inline QString HomePage() { return QStringLiteral("https://tarnlight.example/"); }
inline QString SupportEmail() { return QStringLiteral("support@tarnlight.example"); }
}  // namespace ProductLinks
