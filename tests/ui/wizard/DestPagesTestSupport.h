/*
 * Gives each destination page test a live PostgreSQL connection and a pair of schemas of its own.
 * SetUp connects one database factory and points the global source and destination stores at it.
 * It then recreates schemas named ws_ and wd_ followed by the lowercased test name. TearDown drops
 * both schemas and sets the stores back to null, so no pointer to the fixture's objects outlives
 * it. The helpers run SQL, create sessions by convert type and reach a session's table source and
 * destination options.
 */
#pragma once

#include "base/UConvertGlobalStore.h"
#include "base/UDBConvertGlobalStore.h"
#include "base/UDBGlobalStore.h"
#include "db/UDBObjectFactory.h"
#include "db/UUniSqlExecutor.h"
#include "dbaccess/UDBConnection.h"
#include "engine/UDBConvertObjectFactory.h"
#include "session/UConvertSession.h"
#include "session/UConvertTypeOptions.h"
#include "session/UDBToDBSessionObjectFactory.h"
#include "session/UDestSetOptions.h"
#include "session/USourceSetOptions.h"
#include "session/UTableDestOptions.h"
#include "session/UTableSourceOptions.h"
#include "support/TestSupport.h"

#include "UiTestSupport.h"

#include <gtest/gtest.h>
#include <memory>

// The throwaway PostgreSQL as both the source and the destination database, with a source
// and a destination schema of the test's own.
class DestPagesTest : public ::testing::Test {
protected:
    testsupport::TempHome Home;
    TDBToDBSessionObjectFactory SessionFactory;
    std::unique_ptr<TDBObjectFactory> Db;
    std::unique_ptr<TDBConvertObjectFactory> Convert;
    QString Src, Dst;

    void SetUp() override {
        REQUIRE_PG_SERVER(pg);
        (void)pg;
        Db = std::make_unique<TDBObjectFactory>(QStringLiteral("Postgres"));
        ASSERT_TRUE(uitest::LogOnToTestServer(*Db));
        Convert = std::make_unique<TDBConvertObjectFactory>(QStringLiteral("Postgres"));
        // The convert factory uses the database factory's connection rather than opening one of
        // its own.
        Convert->SetConnection(&Db->GetConnection());
        // The global stores hold raw pointers to the fixture's own objects until TearDown clears
        // them.
        TDBGlobalStore::SourceFactory = TDBGlobalStore::DestFactory = Db.get();
        TDBConvertGlobalStore::SourceFactory = TDBConvertGlobalStore::DestFactory = Convert.get();
        TConvertGlobalStore::SessionObjectFactory = &SessionFactory;
        const QString test =
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()).toLower();
        // A prefix of three characters plus at most 40 keeps each name within PostgreSQL's 63-byte
        // identifier limit.
        Src = "ws_" + test.left(40);
        Dst = "wd_" + test.left(40);
        // Dropping with cascade first removes anything left over from an earlier run of the same
        // test.
        for (const QString& schema : {Src, Dst})
            Sql(QString("drop schema if exists \"%1\" cascade; create schema \"%1\"").arg(schema));
    }
    void TearDown() override {
        // Schemas are dropped only over a live connection, since SetUp may have stopped before
        // logging on.
        if (Db && Db->GetConnection().Connected())
            for (const QString& schema : {Src, Dst}) Sql(QString("drop schema if exists \"%1\" cascade").arg(schema));
        TDBGlobalStore::SourceFactory = TDBGlobalStore::DestFactory = nullptr;
        TDBConvertGlobalStore::SourceFactory = TDBConvertGlobalStore::DestFactory = nullptr;
        TConvertGlobalStore::SessionObjectFactory = nullptr;
    }
    void Sql(const QString& text) { TUniSqlExecutor(&Db->GetConnection()).Execute(text); }

    std::unique_ptr<TConvertSession> NewSession(const QString& convertType) {
        return SessionFactory.NewSession(TConvertTypeOptions::FromConvertType(convertType));
    }
    static TTableSourceOptions& TableSource(TConvertSession& session) {
        // dynamic_cast to a reference throws std::bad_cast if the session holds options of another
        // type.
        return dynamic_cast<TTableSourceOptions&>(*session.SourceSetOptions().GetSourceOptions());
    }
    static TTableDestOptions& TableDest(TConvertSession& session) {
        return dynamic_cast<TTableDestOptions&>(*session.DestSetOptions().GetDestOptions());
    }
    // Points a table session at Src.source and Dst.dest and reads both.
    void PointAt(TConvertSession& session, const QString& source, const QString& dest) {
        TableSource(session).SetSchema(Src);
        TableSource(session).SetTable(source);
        TableSource(session).AfterLoad();
        TableDest(session).SetSchema(Dst);
        TableDest(session).SetTable(dest);
        TableDest(session).AfterLoad();
    }
};
