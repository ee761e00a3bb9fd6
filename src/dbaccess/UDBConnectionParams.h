#pragma once

#include <QList>
#include <QPair>
#include <QString>

// Provider-specific connection options as name=value pairs ("UseUnicode", "Direct",
// "CharLength", "ConnectMode", ...). Names match without regard to case.
class TDBSpecificOptions {
public:
    // The value, or defaultValue when the option is not set.
    QString Value(const QString& name, const QString& defaultValue = {}) const;
    bool Contains(const QString& name) const;
    void SetValue(const QString& name, const QString& value);
    void Remove(const QString& name);
    // True for "True", "true", "1" and "-1"; defaultValue when absent, false when unreadable.
    bool BoolValue(const QString& name, bool defaultValue = false) const;
    const QList<QPair<QString, QString>>& Items() const noexcept { return FItems; }

private:
    QList<QPair<QString, QString>> FItems;
};

// Everything a provider needs to open one connection.
struct TDBConnectionParams {
    QString Server;
    int Port = 0;  // 0: the provider's default
    QString Database;
    QString UserName;
    QString Password;
    TDBSpecificOptions SpecificOptions;
    int ConnectTimeoutSeconds = 15;
};
