#pragma once

#include "base/UDBConvertGlobalStore.h"
#include "base/UDBGlobalStore.h"
#include "db/UDBObjectFactory.h"
#include "engine/UDBConvertObjectFactory.h"

#include "UiTestSupport.h"

#include <QStringList>
#include <memory>

// The throwaway PostgreSQL as both the source and the target database of the wizard pages,
// with a source and a target schema of the test's own (dropped again at the end).
class TPgBothSides {
public:
    std::unique_ptr<TDBObjectFactory> Db = std::make_unique<TDBObjectFactory>(QStringLiteral("Postgres"));
    std::unique_ptr<TDBConvertObjectFactory> Convert;
    QString Src, Dst;

    // False when no server is there; schemas are named after the tag.
    bool Open(const QString& tag) {
        if (!uitest::LogOnToTestServer(*Db)) return false;
        Convert = std::make_unique<TDBConvertObjectFactory>(QStringLiteral("Postgres"));
        Convert->SetConnection(&Db->GetConnection());
        TDBGlobalStore::SourceFactory = TDBGlobalStore::DestFactory = Db.get();
        TDBConvertGlobalStore::SourceFactory = TDBConvertGlobalStore::DestFactory = Convert.get();
        Src = QStringLiteral("s_") + tag.left(40).toLower();
        Dst = QStringLiteral("d_") + tag.left(40).toLower();
        for (const QString& schema : {Src, Dst})
            Sql({QStringLiteral("drop schema if exists \"%1\" cascade").arg(schema),
                 QStringLiteral("create schema \"%1\"").arg(schema)});
        return true;
    }
    ~TPgBothSides() {
        if (Convert)
            for (const QString& schema : {Src, Dst}) Sql({QStringLiteral("drop schema if exists \"%1\" cascade").arg(schema)});
        TDBGlobalStore::SourceFactory = TDBGlobalStore::DestFactory = nullptr;
        TDBConvertGlobalStore::SourceFactory = TDBConvertGlobalStore::DestFactory = nullptr;
    }
    void Sql(const QStringList& statements) { uitest::RunSql(*Db, statements); }
};
