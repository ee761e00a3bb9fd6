#pragma once

#include "session/URecentFileList.h"

// The SQL files recently opened or saved in SQL windows, most recent first, kept per user
// under "Software\Velmora\Tarnlight\SqlFileList".
class TSqlMruList {
public:
    TSqlMruList() { FList.SetKey(QStringLiteral("SqlFileList")); }

    void Add(const QString& fileName) { FList.Add(fileName); }
    QStringList Items() const { return FList.Items(); }

private:
    TRecentFileList FList;
};
