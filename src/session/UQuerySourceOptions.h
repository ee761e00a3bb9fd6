#pragma once

#include "session/USourceOptions.h"

#include <memory>

class TSourceQueryOptions;

// The result of a query on the source database as the source of an item; chosen columns
// are picked from its result by a column-subset reader.
class TQuerySourceOptions : public TSourceOptions {
public:
    TQuerySourceOptions();
    ~TQuerySourceOptions() override;

    void Save(const QString& fileName, const QString& section) override;
    void Load(const QString& fileName, const QString& section) override;
    bool Equals(const TDataConvertModel& other) const override;
    QString Describe() const override;

    std::unique_ptr<TTableStruct> CreateStruct() const override;
    std::unique_ptr<TUniDBReader> CreateReader() const override;
    void ConfigureReader(TUniDBReader& reader) const override;
    void BuildStruct() override;
    // The query, or its first 80 characters + " ..." when it is 85 characters or longer.
    QString DescribeSource() const override;
    QString GetItemSourceName() const override;
    void SetItemSourceName(const QString& name) override;

    QString GetSql() const;
    void SetSql(const QString& sql);
    // The statement as run: trimmed, without a final ";".
    QString GetRunSql() const;
    TSourceQueryOptions& QueryOptions() const { return *FQuery; }

protected:
    bool HasItem() const override;

private:
    std::unique_ptr<TSourceQueryOptions> FQuery;
};
