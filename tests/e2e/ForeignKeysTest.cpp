// Foreign keys between the tables a table-set run creates: added once every table is loaded,
// only between tables of the run, and left out when the session says so.
#include "E2ESupport.h"
#include "support/OracleRules.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {
const QString kSource = QStringLiteral("e2e_fk_src");
const QString kDest = QStringLiteral("e2e_fk_new");

// child refers to parent twice (by key and by a unique column) and to a table outside the run;
// grandchild refers to child, and to parent by a key its rows do not satisfy (NOT VALID in the
// source). The child table comes first in the run.
void Fixture(const e2e::Workspace& w) {
    w.Sql(QString("drop schema if exists %1 cascade; create schema %1;"
                  "create table %1.outside (id int primary key);"
                  "create table %1.parent (id int primary key, code varchar(10) not null unique);"
                  "create table %1.child (id int primary key, parent_id int references %1.parent (id) on delete cascade,"
                  " parent_code varchar(10), outside_id int constraint child_outside_fk references %1.outside (id),"
                  " constraint child_code_fk foreign key (parent_code) references %1.parent (code) on update cascade);"
                  "create table %1.grandchild (id int primary key, child_id int constraint grandchild_child_fk"
                  " references %1.child (id), lost_parent int);"
                  "insert into %1.outside values (1);"
                  "insert into %1.parent values (1, 'a'), (2, 'b');"
                  "insert into %1.child values (10, 1, 'a', 1), (11, 2, 'b', null);"
                  "insert into %1.grandchild values (100, 10, 1), (101, 11, 99);"
                  "alter table %1.grandchild add constraint grandchild_lost_fk foreign key (lost_parent)"
                  " references %1.parent (id) not valid;")
              .arg(kSource));
}

QStringList SetSession(const QString& destSchema, const QStringList& extra = {}) {
    return QStringList{"ConvertType=TableSetToTableSet", "SourceType=TableSet", "DestType=TableSet",
                       "SourceSchema=" + kSource, "SelectedItems=child,grandchild,parent", "DestSchema=" + destSchema,
                       "LoadType=Append",
                       "TableMaps=-1;child;To Be Created|-1;grandchild;To Be Created|-1;parent;To Be Created"} +
           extra;
}

// The foreign keys of a schema as the catalog writes them, the schema's name left out.
QStringList ForeignKeys(const e2e::Workspace& w, const QString& schema) {
    QStringList keys = w.Column(QString("select c.conrelid::regclass::text || ' ' || pg_get_constraintdef(c.oid) from "
                                        "pg_constraint c join pg_namespace n on n.oid = c.connamespace where c.contype = 'f' "
                                        "and n.nspname = '%1' order by 1")
                                    .arg(schema));
    for (QString& key : keys) key.replace(schema + u'.', QString());
    return keys;
}
}  // namespace

TEST(ForeignKeys, AddedAfterEveryTableOfTheRunIsLoaded) {
    E2E_WORKSPACE(w);
    Fixture(w);
    w.Sql(QString("drop schema if exists %1 cascade; create schema %1;").arg(kDest));
    w.Write("fk.ula", w.LogonSections() + "[Load]\n" + SetSession(kDest).join('\n') + "\n");
    const auto run = w.Run({"session=" + w.Path("fk.ula")});
    // The rows are in; the key they do not satisfy is named with its tables, and fails the run.
    EXPECT_NE(run.ExitCode, 0) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains("Total Convert Records: 6")) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains(QString("The foreign key grandchild_lost_fk of %1.grandchild to %1.parent could not be "
                                         "created (the rows stay loaded)")
                                     .arg(kDest)))
        << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains(QString("The foreign key child_outside_fk of %1.child refers to %1.outside, which this run "
                                         "neither creates nor loads: it is left out.")
                                     .arg(kSource)))
        << run.Log.toStdString();
    // Every other key as the source has it.
    QStringList want = ForeignKeys(w, kSource);
    want.removeIf([](const QString& key) { return key.contains("outside") || key.contains("lost_parent"); });
    EXPECT_EQ(ForeignKeys(w, kDest), want);
    EXPECT_EQ(want.size(), 3);
    EXPECT_EQ(w.Column(QString("select count(*) from %1.grandchild").arg(kDest)), QStringList{"2"});

    // Left out when the session says so: the run succeeds and no key is added.
    w.Sql(QString("drop schema if exists %1 cascade; create schema %1;").arg(kDest));
    w.Write("off.ula", w.LogonSections() + "[Load]\n" + SetSession(kDest, {"CreateForeignKeys=0"}).join('\n') + "\n");
    const auto off = w.Run({"session=" + w.Path("off.ula")});
    EXPECT_EQ(off.ExitCode, 0) << off.Log.toStdString();
    EXPECT_TRUE(ForeignKeys(w, kDest).isEmpty());
    EXPECT_TRUE(off.Log.contains("CreateForeignKeys=0: the tables of this run get no foreign keys.")) << off.Log.toStdString();
}

// The same run into Oracle load scripts: the keys go into a script of their own, read after the
// tables' scripts by one checker.
TEST(ForeignKeys, OracleScriptsAddThemAfterTheLastRows) {
    E2E_WORKSPACE(w);
    w.Write("data/Tarnlight/config.ini", "[DBImport]\n");
    Fixture(w);
    const QString folder = w.Path("scripts");
    const QString logons = w.LogonSections();
    w.Write("fk.ula", logons.left(logons.indexOf("[TargetDB]")) + "[Load]\n" +
                          SetSession("HR", {"SaveToSqlFolder=" + folder}).join('\n') + "\n");
    const auto run = w.Run({"session=" + w.Path("fk.ula")});
    EXPECT_EQ(run.ExitCode, 0) << run.Log.toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
              (QStringList{"child.sql", "foreign-keys.sql", "grandchild.sql", "parent.sql"}));
    oraclerules::TChecker rules;
    QStringList statements;
    for (const QString& file : QStringList{"child.sql", "grandchild.sql", "parent.sql", "foreign-keys.sql"}) {
        const QStringList violations = rules.CheckScript(QString::fromUtf8(testsupport::ReadAll(QDir(folder).filePath(file))));
        EXPECT_TRUE(violations.isEmpty()) << file.toStdString() << ":\n" << oraclerules::Describe(violations).toStdString();
        oraclerules::KeepForParse(rules.ScriptStatements());
        if (file == u"foreign-keys.sql") statements = rules.ScriptStatements();
    }
    // Oracle has no ON UPDATE, and a unique index is no key to refer to (ORA-02270): the key
    // over parent's code is left out, and the log says so.
    EXPECT_EQ(statements,
              (QStringList{"ALTER TABLE \"HR\".\"CHILD\" ADD CONSTRAINT \"CHILD_PARENT_ID_FKEY\" FOREIGN KEY (\"PARENT_ID\") "
                           "REFERENCES \"HR\".\"PARENT\" (\"ID\") ON DELETE CASCADE",
                           "ALTER TABLE \"HR\".\"GRANDCHILD\" ADD CONSTRAINT \"GRANDCHILD_CHILD_FK\" FOREIGN KEY "
                           "(\"CHILD_ID\") REFERENCES \"HR\".\"CHILD\" (\"ID\")",
                           "ALTER TABLE \"HR\".\"GRANDCHILD\" ADD CONSTRAINT \"GRANDCHILD_LOST_FK\" FOREIGN KEY "
                           "(\"LOST_PARENT\") REFERENCES \"HR\".\"PARENT\" (\"ID\")",
                           "COMMIT"}));
    EXPECT_TRUE(run.Log.contains("The foreign key child_code_fk of " + kSource + ".child is left out")) << run.Log.toStdString();
}

// A table whose item fails before its script is written is no table a key may refer to: the
// keys' script leaves out the key to it (once, it named a table no script creates, ORA-00942).
TEST(ForeignKeys, AScriptKeyNeverRefersToATableThatWasNotWritten) {
    E2E_WORKSPACE(w);
    w.Write("data/Tarnlight/config.ini", "[DBImport]\n");
    w.Sql("drop schema if exists e2e_fk_bad cascade; create schema e2e_fk_bad;"
          "create table e2e_fk_bad.refused (\"a;b\" int primary key);"
          "create table e2e_fk_bad.kept (id int primary key);"
          "create table e2e_fk_bad.child (id int, r int references e2e_fk_bad.refused, k int references e2e_fk_bad.kept);"
          "insert into e2e_fk_bad.refused values (1); insert into e2e_fk_bad.kept values (2);"
          "insert into e2e_fk_bad.child values (1, 1, 2);");
    const QString folder = w.Path("scripts");
    const QString logons = w.LogonSections();
    w.Write("fk.ula", logons.left(logons.indexOf("[TargetDB]")) + "[Load]\n" +
                          QStringList{"ConvertType=TableSetToTableSet", "SourceType=TableSet", "DestType=TableSet",
                                      "SourceSchema=e2e_fk_bad", "SelectedItems=child,kept,refused", "DestSchema=HR",
                                      "LoadType=Append", "SaveToSqlFolder=" + folder,
                                      "TableMaps=-1;child;To Be Created|-1;kept;To Be Created|-1;refused;To Be Created"}
                              .join('\n') +
                          "\n");
    const auto run = w.Run({"session=" + w.Path("fk.ula")});
    EXPECT_NE(run.ExitCode, 0) << run.Log.toStdString();
    EXPECT_TRUE(run.Log.contains("holds \";\"")) << run.Log.toStdString();
    oraclerules::TChecker rules;
    for (const QString& file : QStringList{"child.sql", "kept.sql", "foreign-keys.sql"}) {
        const QStringList violations = rules.CheckScript(QString::fromUtf8(testsupport::ReadAll(QDir(folder).filePath(file))));
        EXPECT_TRUE(violations.isEmpty()) << file.toStdString() << ":\n" << oraclerules::Describe(violations).toStdString();
    }
    EXPECT_EQ(rules.ScriptStatements(),
              (QStringList{"ALTER TABLE \"HR\".\"CHILD\" ADD CONSTRAINT \"CHILD_K_FKEY\" FOREIGN KEY (\"K\") REFERENCES "
                           "\"HR\".\"KEPT\" (\"ID\")",
                           "COMMIT"}));
    w.Sql("drop schema e2e_fk_bad cascade");
}
