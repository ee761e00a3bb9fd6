#pragma once

#include "session/UDataConvertModel.h"

class TDBObjectFactory;

// The schema of the destination: at creation the destination dictionary's default schema.
class TDestSchemaOptions : public TDataConvertModel {
public:
    TDestSchemaOptions();

    void Save(const QString& fileName, const QString& section) override;
    // DestSchema, else the older Schema, else the schema it has.
    void Load(const QString& fileName, const QString& section) override;
    bool Equals(const TDataConvertModel& other) const override;

    QString DestSchema;

    // The destination side's factory when it is connected; null when this process has no
    // destination database (an offline script run, or a test without one).
    static TDBObjectFactory* ConnectedDestFactory();
};
