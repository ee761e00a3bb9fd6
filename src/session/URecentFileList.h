#pragma once

#include <QString>
#include <QStringList>

// A most-recently-used list of file paths in the per-user store, below
// "Software\Velmora\Tarnlight\" + the list's key: values "1", "2", … hold the paths, the most
// recent first. A list without a key keeps nothing.
class TRecentFileList {
public:
    static constexpr int MaxCount = 10;

    void SetKey(const QString& key) { FKey = key; }
    const QString& Key() const { return FKey; }

    // Puts path first, dropping an older entry of the same path and the entries beyond
    // MaxCount.
    void Add(const QString& path);
    QStringList Items() const;

private:
    QString FKey;
};
