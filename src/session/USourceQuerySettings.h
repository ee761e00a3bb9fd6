#pragma once

#include <QString>

class TIniFile;

// The query of a query source: Sql, with its line breaks written as tokens.
struct TSourceQuerySettings {
    QString Sql;

    void Save(TIniFile& ini, const QString& section) const;
    static TSourceQuerySettings Load(const TIniFile& ini, const QString& section);

    // Queries that differ only in blanks at either end are the same query.
    bool operator==(const TSourceQuerySettings& other) const;
};
