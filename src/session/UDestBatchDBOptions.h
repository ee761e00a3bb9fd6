#pragma once

#include "session/UDataConvertModel.h"

// The settings every table of a many-table destination shares: the load type and, for an
// offline load, the folder that receives one SQL script per destination table (empty: the
// rows go into the database) and the encoding of those scripts (empty: UTF-8), named as a
// one-table session's SqlToSqlEncoding is; and whether the run adds the foreign keys between
// the tables it creates (CreateForeignKeys: on unless the file says 0, and written only as 0).
class TDestBatchDBOptions : public TDataConvertModel {
public:
    void Save(const QString& fileName, const QString& section) override;
    void Load(const QString& fileName, const QString& section) override;
    bool Equals(const TDataConvertModel& other) const override;

    QString LoadType;
    QString SaveToSqlFolder;
    QString SqlToSqlEncoding;
    bool CreateForeignKeys = true;
};
