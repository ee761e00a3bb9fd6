#pragma once

#include "session/UDataConvertModel.h"
#include "session/USourceQuerySettings.h"

// The query of a query source.
class TSourceQueryOptions : public TDataConvertModel {
public:
    void Save(const QString& fileName, const QString& section) override;
    void Load(const QString& fileName, const QString& section) override;
    // Queries that differ only in blanks at either end are the same query.
    bool Equals(const TDataConvertModel& other) const override;

    const QString& Sql() const { return FSettings.Sql; }
    void SetSql(const QString& sql) { FSettings.Sql = sql; }

private:
    TSourceQuerySettings FSettings;
};
