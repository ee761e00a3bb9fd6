#pragma once

#include "dbaccess/UDBConnection.h"
#include "dbaccess/UDBProvider.h"
#include "dbaccess/UOracleProvider.h"
#include "engine/UOracleWriter.h"
#include "engine/UTableStruct.h"
#include "support/OracleRules.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <dlfcn.h>
#include <memory>

// Options that find nothing but the given path, whatever the machine has installed.
inline TOciLoadOptions OnlyPath(const QString& path) {
    TOciLoadOptions options;
    options.LibraryPath = path;
    options.UseEnvironmentOverride = false;
    options.UseDefaultSearch = false;
    options.UseOracleHome = false;
    options.UseInstantClientFolders = false;
    return options;
}

// An Oracle destination table SCOTT.T: ID NUMBER, NAME VARCHAR2 (and a CLOB column NOTE when
// asked), update key ID.
inline std::unique_ptr<TTableStruct> OracleDest(const QString& loadType = QStringLiteral("Append"), bool withClob = false) {
    auto s = std::make_unique<TTableStruct>();
    s->SetDBType(QStringLiteral("Oracle"));
    s->SchemaName = QStringLiteral("SCOTT");
    s->TableName = QStringLiteral("T");
    s->LoadType = loadType;
    s->UpdateKey = QStringLiteral("ID");
    s->FieldNames = QStringList{QStringLiteral("ID"), QStringLiteral("NAME")};
    s->SetFieldType(QStringLiteral("ID"), TFieldType::ftLargeint);
    s->SetFieldType(QStringLiteral("NAME"), TFieldType::ftString);
    s->FieldDBTypes.SetValue(QStringLiteral("ID"), QStringLiteral("NUMBER"));
    s->FieldDBTypes.SetValue(QStringLiteral("NAME"), QStringLiteral("VARCHAR2"));
    if (withClob) {
        s->FieldNames << QStringLiteral("NOTE");
        s->SetFieldType(QStringLiteral("NOTE"), TFieldType::ftOraClob);
        s->FieldDBTypes.SetValue(QStringLiteral("NOTE"), QStringLiteral("CLOB"));
    }
    return s;
}

// The Oracle writer as it was before array writes: one execution per row.
class TRowByRowOracleWriter : public TOracleWriter {
protected:
    void ChooseExecutor() override { SetExecutorName(kOneByOne); }
};

// The stand-in OCI library, which records every call and answers scripted results, with its
// test controls and a connection through it (opened unless a test wants to open it itself).
class OciStandInTest : public ::testing::Test {
protected:
    explicit OciStandInTest(bool open = true) : FOpen(open) {}

    void SetUp() override {
        FHandle = dlopen(TARNLIGHT_OCI_STANDIN_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(FHandle, nullptr) << dlerror();
        Log = reinterpret_cast<const char* (*)()>(dlsym(FHandle, "tlstandin_log"));
        LiveHandles = reinterpret_cast<int (*)()>(dlsym(FHandle, "tlstandin_live_handles"));
        SetResult = reinterpret_cast<void (*)(const char*, const char*, unsigned)>(dlsym(FHandle, "tlstandin_set_result"));
        FailNext = reinterpret_cast<void (*)(const char*, int, const char*)>(dlsym(FHandle, "tlstandin_fail"));
        FailRows = reinterpret_cast<void (*)(unsigned, const char*, int, const char*)>(dlsym(FHandle, "tlstandin_fail_rows"));
        BatchStatus = reinterpret_cast<void (*)(int)>(dlsym(FHandle, "tlstandin_batch_status"));
        UnmatchedRows = reinterpret_cast<void (*)(unsigned, const char*)>(dlsym(FHandle, "tlstandin_unmatched_rows"));
        LoseSession =
            reinterpret_cast<void (*)(const char*, unsigned, int, const char*)>(dlsym(FHandle, "tlstandin_lose_session"));
        reinterpret_cast<void (*)()>(dlsym(FHandle, "tlstandin_reset"))();
        FConnection = std::make_unique<TDBConnection>(NewOracleProviderConnection(OnlyPath(QStringLiteral(TARNLIGHT_OCI_STANDIN_PATH))));
        FConnection->SetServer(QStringLiteral("dbhost:1521:ORCL"));
        FConnection->SetUserName(QStringLiteral("scott"));
        FConnection->SetPassword(QStringLiteral("tiger"));
        if (FOpen) FConnection->Open();
    }

    void TearDown() override {
        FConnection.reset();
        if (!FHandle) return;
        CheckSentStatements();
        if (FExpectHandlesFreed) {
            EXPECT_EQ(LiveHandles(), 0) << "OCI handles left allocated";
        }
        dlclose(FHandle);
    }

    // Every text the provider prepared, as the server would have received it.
    QStringList SentStatements() const {
        const auto count = reinterpret_cast<unsigned (*)()>(dlsym(FHandle, "tlstandin_statement_count"));
        const auto statement = reinterpret_cast<const char* (*)(unsigned)>(dlsym(FHandle, "tlstandin_statement"));
        QStringList statements;
        for (unsigned i = 0; i < count(); ++i) statements << QString::fromUtf8(statement(i));
        return statements;
    }

    // What a real server would refuse of the statements sent: the rules checker over each,
    // in order (tables created on the way are remembered), and the Oracle parse later on.
    // Tests that send a text on purpose that Oracle refuses clear FCheckStatements.
    void CheckSentStatements() {
        if (!FCheckStatements) return;
        const QStringList statements = SentStatements();
        for (const QString& sql : statements) {
            const QStringList violations = FRules.CheckStatement(sql);
            EXPECT_TRUE(violations.isEmpty()) << oraclerules::Describe(violations).toStdString() << "\nin: "
                                              << sql.toStdString();
        }
        oraclerules::KeepForParse(statements);
    }

    // The calls logged after the first mark bytes of the log.
    QStringList LogSince(qsizetype mark) const { return QString::fromUtf8(Log() + mark).split(u'\n', Qt::SkipEmptyParts); }

    // The log lines from the first one that starts with `from`.
    QStringList LogFrom(const QString& from) const {
        const QStringList lines = QString::fromUtf8(Log()).split(u'\n', Qt::SkipEmptyParts);
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].startsWith(from)) return lines.mid(i);
        return {};
    }

    void* FHandle = nullptr;
    const char* (*Log)() = nullptr;
    int (*LiveHandles)() = nullptr;
    void (*SetResult)(const char*, const char*, unsigned) = nullptr;
    void (*FailNext)(const char*, int, const char*) = nullptr;
    void (*FailRows)(unsigned, const char*, int, const char*) = nullptr;
    void (*BatchStatus)(int) = nullptr;
    void (*UnmatchedRows)(unsigned, const char*) = nullptr;
    // The session ends at the named call after `after` more calls of it succeed.
    void (*LoseSession)(const char* call, unsigned after, int code, const char* text) = nullptr;
    std::unique_ptr<TDBConnection> FConnection;
    bool FExpectHandlesFreed = false;
    bool FCheckStatements = true;
    oraclerules::TChecker FRules;

private:
    bool FOpen;
};
