#pragma once

#include "platform/UNameValueList.h"

#include <QString>
#include <memory>
#include <span>

class TDBHelper;

// Translates column type texts of one database into those of another, so that a destination
// table can be created for a source table. Translation goes through generic type words: a
// source table turns the source database's type names into generic words, a destination table
// turns generic words into the destination's type names. A length or precision written after
// the type name travels along; a missing one is filled in where the destination needs one,
// and one the destination cannot hold gives the destination's larger type.
//
// Tables exist for PostgreSQL and Oracle, the two databases this program connects to, each as
// source and as destination. Between two databases of the same kind types are copied, with
// only the fixes that dictionary texts need ("numeric(,)" → "numeric").
class TDBFieldTypeMap {
public:
    TDBFieldTypeMap();
    ~TDBFieldTypeMap();
    TDBFieldTypeMap(const TDBFieldTypeMap&) = delete;
    TDBFieldTypeMap& operator=(const TDBFieldTypeMap&) = delete;

    // Any name GetShortDBType understands ("PostgreSQL", "Postgres", "Oracle"). A database
    // without tables leaves the table in use as it was.
    void SetSourceDBType(const QString& name);
    void SetDestDBType(const QString& name);
    QString SourceKind() const { return FSourceKind; }
    QString DestKind() const { return FDestKind; }

    // name = type for every entry, in the same order. Logs every conversion at info level.
    TNameValueList ConvertTypes(const TNameValueList& types) const;
    // The destination type of one source type text; empty until both databases are set.
    QString ConvertType(const QString& type) const;

    // Whether the source table in use has a row of its own for the type's base name.
    bool KnowsSourceType(const QString& type) const;

    // The type text trimmed and lower-cased, without a "(…)" suffix unless that is "(max)".
    static QString GetBaseType(const QString& type);

    // One row of a source table: the source type name, its generic word, and the size the
    // destination gets when the source text carries none (empty: the destination's default).
    struct TSourceRow {
        const char* Name;
        const char* Generic;
        const char* SizeWhenAbsent;
    };
    struct TDestRow {
        const char* Generic;
        const char* Name;
    };

private:
    QString AdjustTypeForDest(const QString& type) const;
    QString FixSameDBType(const QString& type) const;

    QString FSourceDBType, FDestDBType;
    QString FSourceKind, FDestKind;
    std::span<const TSourceRow> FSourceMap;
    std::span<const TDestRow> FDestMap;
    std::unique_ptr<TDBHelper> FDestHelper;
};
