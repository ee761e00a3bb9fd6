#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QSettings;

// The per-user settings store, addressed like a registry below the current user:
// a key path of "\"-separated names ("Software\Velmora\Tarnlight"), values by name.
// Key and value names are matched without regard to case and may hold any character,
// "/" and "\" included (a subkey name is one name, never a path).
// Backed by QSettings' native format: the registry on Windows, a file under
// $XDG_CONFIG_HOME (else ~/.config) on Linux. Every write is flushed at once.
class TRegistry {
public:
    explicit TRegistry(const QString& keyPath);
    ~TRegistry();
    TRegistry(TRegistry&&) noexcept;
    TRegistry& operator=(TRegistry&&) noexcept;

    const QString& KeyPath() const { return FKeyPath; }

    bool ValueExists(const QString& name) const;
    QString ReadString(const QString& name, const QString& defaultValue = {}) const;
    int ReadInteger(const QString& name, int defaultValue) const;
    void WriteString(const QString& name, const QString& value);
    void WriteInteger(const QString& name, int value);
    void DeleteValue(const QString& name);
    QStringList GetValueNames() const;

    bool KeyExists(const QString& subKey) const;
    QStringList GetKeyNames() const;
    // The subkey named subKey (one name, not a path); created by its first write.
    TRegistry OpenKey(const QString& subKey) const;
    void DeleteKey(const QString& subKey);

private:
    TRegistry(QString keyPath, QStringList storedSegments);
    QString Group() const;
    QString StoredValueName(const QString& name) const;
    QString StoredKeyName(const QString& subKey) const;
    void Sync();

    QString FKeyPath;
    QStringList FSegments;
    std::unique_ptr<QSettings> FSettings;
};
