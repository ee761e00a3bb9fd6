#pragma once

#include <QString>

// One source item of a many-to-many session and its destination. A destination named
// "To Be Created" asks for a new table of the source's name.
struct TItemMapItem {
    static inline const QString kToBeCreated = QStringLiteral("To Be Created");

    bool Selected = false;
    QString SourceName;
    QString DestName;

    bool operator==(const TItemMapItem& other) const = default;
};
