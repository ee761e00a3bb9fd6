#pragma once

#include "dbaccess/UDBConnection.h"
#include "dbaccess/UDBQuery.h"
#include "engine/UTableStruct.h"
#include "support/PgTestSupport.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>

// A PostgreSQL destination: one connection, tables named after the test and the process so
// that tests running side by side never share one, dropped with the views at the end.
class PgDestinationTest : public ::testing::Test {
protected:
    explicit PgDestinationTest(QString tablePrefix) : FTablePrefix(std::move(tablePrefix)) {}

    void SetUp() override {
        auto pg = testsupport::TestPgServer();
        if (!pg) GTEST_SKIP() << "no test PostgreSQL (PGHOST/PGPORT unset); run under scripts/with-test-servers.sh";
        FConnection = testsupport::ConnectPg(*pg);
    }

    void TearDown() override {
        for (const QString& table : FTables) Run("drop table if exists " + table + " cascade");
        for (const QString& view : FViews) Run("drop view if exists " + view);
    }

    QString Table(const QString& suffix) {
        const QString name = QStringLiteral("%1_%2_%3_%4")
                                 .arg(FTablePrefix)
                                 .arg(QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()).toLower())
                                 .arg(suffix)
                                 .arg(QCoreApplication::applicationPid());
        FTables.prepend(name);
        Run("drop table if exists " + name + " cascade");
        return name;
    }

    void Run(const QString& sql) { testsupport::RunSql(*FConnection, sql); }

    // Every row as its values joined by "|", NULL spelt "<null>".
    QStringList Rows(const QString& sql) { return testsupport::RowsOf(*FConnection, sql); }

    // The destination structure as the dictionary would give it: columns and their kinds.
    std::unique_ptr<TTableStruct> Dest(const QString& table, const QString& loadType = QStringLiteral("Append"),
                                       const QString& key = {}) {
        auto s = std::make_unique<TTableStruct>();
        s->SetDBType(QStringLiteral("Postgres"));
        s->TableName = table;
        s->LoadType = loadType;
        s->UpdateKey = key;
        TDBQuery q(*FConnection);
        q.SetSQL("select * from " + table + " where 1=0");
        for (const TDBFieldDef& field : q.DescribeFields()) {
            s->FieldNames << field.Name;
            s->SetFieldType(field.Name, field.DataType);
        }
        return s;
    }

    std::unique_ptr<TDBConnection> FConnection;
    QStringList FViews;

private:
    QString FTablePrefix;
    QStringList FTables;
};
