/*
 * Lets GoogleTest print QString values as quoted text and QStringList values one quoted item per
 * line when an expectation fails.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <ostream>

// Readable failure output for Qt texts.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '{';
    for (const QString& item : list) *os << "\n  \"" << item.toStdString() << '"';
    *os << " }";
}
