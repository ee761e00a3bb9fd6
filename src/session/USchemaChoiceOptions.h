#pragma once

#include "session/USourceSetChoiceOptions.h"

// The tables of one schema chosen for a set session.
class TSchemaChoiceOptions : public TSourceSetChoiceOptions {
public:
    void Save(const QString& fileName, const QString& section) override;
    void Load(const QString& fileName, const QString& section) override;
    bool Equals(const TDataConvertModel& other) const override;
    QString Describe() const override;

    // Shorthands for the schema and the selected tables.
    QString GetSchema() const;
    void SetSchema(const QString& schema);
    void SetSelectedItems(const QStringList& items);
};
