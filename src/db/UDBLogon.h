#pragma once

#include "platform/UObject.h"

#include <QString>

// One side's logon: owns the connection, its logon options and its SSH tunnel.
class TDBLogon : public TObject {
public:
    explicit TDBLogon(QString dbType) : FDBType(std::move(dbType)) {}
    const QString& DBType() const { return FDBType; }

private:
    QString FDBType;
};
