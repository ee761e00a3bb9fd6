#pragma once

#include "session/UDataConvertModel.h"
#include "session/USourceTableSettings.h"

// The table of a table source, with copies of the schema and of ShowViews that the table
// source keeps in step with its schema options.
class TSourceTableOptions : public TDataConvertModel {
public:
    void Save(const QString& fileName, const QString& section) override;
    void Load(const QString& fileName, const QString& section) override;
    bool Equals(const TDataConvertModel& other) const override;

    const QString& SourceTable() const { return FSettings.SourceTable; }
    void SetSourceTable(const QString& table) { FSettings.SourceTable = table; }
    const QString& SourceSchema() const { return FSettings.SourceSchema; }
    bool ShowViews() const { return FSettings.ShowViews; }
    void SetSchemaCopy(const QString& schema, bool showViews);
    // The schema used when the file names none.
    void SetDefaultSchema(const QString& schema) { FDefaultSchema = schema; }

private:
    TSourceTableSettings FSettings;
    QString FDefaultSchema;
};
