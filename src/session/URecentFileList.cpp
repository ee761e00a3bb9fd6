/*
 * Keeps a most-recently-used path list as numbered registry values. Add reads the current list
 * through Items, reorders it and rewrites every value. Items reads values "1" to MaxCount. Both do
 * nothing when no key is set.
 */
#include "session/URecentFileList.h"

#include "platform/URegistry.h"

namespace {
TRegistry ListKey(const QString& key) {
    return TRegistry(QStringLiteral("Software\\Velmora\\Tarnlight")).OpenKey(key);
}
}  // namespace

void TRecentFileList::Add(const QString& path) {
    // An empty path is never stored, so an empty value can be read back as "no entry".
    if (FKey.isEmpty() || path.isEmpty()) return;
    QStringList items = Items();
    items.removeAll(path);
    items.prepend(path);
    while (items.size() > MaxCount) items.removeLast();
    TRegistry registry = ListKey(FKey);
    // Every old value is deleted first, so no numbered entry from a longer list survives the
    // rewrite.
    for (const QString& name : registry.GetValueNames()) registry.DeleteValue(name);
    for (qsizetype i = 0; i < items.size(); ++i) registry.WriteString(QString::number(i + 1), items[i]);
}

QStringList TRecentFileList::Items() const {
    if (FKey.isEmpty()) return {};
    const TRegistry registry = ListKey(FKey);
    QStringList items;
    for (int i = 1; i <= MaxCount; ++i) {
        const QString item = registry.ReadString(QString::number(i));
        // Missing or empty values are skipped, so gaps close up and the next Add renumbers from 1.
        if (!item.isEmpty()) items << item;
    }
    return items;
}
