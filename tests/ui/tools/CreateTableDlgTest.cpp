/*
 * Checks the table designer dialog. The fixture logs on to a PostgreSQL test server, makes an
 * empty schema and sets it as the browsed schema. CreateWith runs TNewTableCreator with a factory
 * that builds the dialog, lets the test drive the dialog through a WhenModal handler while it is
 * modal, and collects message-form texts in `results` instead of showing them. The last two tests
 * need no server: they cover the grid rules and view-only mode, and check the Oracle statements
 * the designer shows against Oracle's rules.
 */
#include "UiTestSupport.h"
#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "db/UTableInfo.h"
#include "dbaccess/UDBQuery.h"
#include "schema/UNewTableCreator.h"
#include "schema/UTableCreator.h"
#include "support/OracleRules.h"
#include "support/TestSupport.h"
#include "ui/tools/UCreateTableDlg.h"
#include "ui/tools/USqlMessageForm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class CreateTableDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a test server the whole fixture's tests are skipped, not failed.
        if (!uitest::LogOnToTestServer(factory)) GTEST_SKIP() << "no test PostgreSQL; run under scripts/with-test-servers.sh";
        // Dropping with cascade clears tables left from a former run, so "taken" and "order_items"
        // only exist when a test makes them.
        uitest::RunSql(factory, {QStringLiteral("drop schema if exists ui_design cascade"),
                                 QStringLiteral("create schema ui_design")});
        // The designer's schema box starts from this value; the first test checks it reads
        // ui_design.
        factory.GetDictionary()->BrowsedSchema = QStringLiteral("ui_design");
    }

    // Runs the object browser's "Create Table" with the test acting in the designer.
    bool CreateWith(const std::function<void(TCreateTableDlg&)>& act) {
        // The creator calls this factory for its designer; each dialog shares the fixture's
        // notifier, so check messages are recorded there.
        TNewTableCreator creator([&]() -> std::unique_ptr<TTableDesigner> {
            auto dialog = std::make_unique<TCreateTableDlg>(notifier);
            dialog->ShowMessageForm = [this](TSqlMessageForm& form) { results << form.MessageText(); };
            return dialog;
        });
        creator.Factory = &factory;
        // Registered before Execute because Execute shows the designer modally and only returns
        // once it closes.
        uitest::WhenModal("TCreateTableDlg", [&](QWidget& window) { act(static_cast<TCreateTableDlg&>(window)); });
        const bool created = creator.Execute();
        // Read after Execute has returned, so it holds the name of the table the run made.
        createdName = creator.CreatedTableName;
        return created;
    }

    // The row must already exist, added through InsertColumn, because the cell's item is used
    // directly.
    static void SetCell(TCreateTableDlg& dialog, int row, int column, const QString& text) {
        dialog.findChild<QTableWidget*>(QStringLiteral("grdColumns"))->item(row, column)->setText(text);
    }
    static void Tick(TCreateTableDlg& dialog, int row, int column, bool on) {
        dialog.findChild<QTableWidget*>(QStringLiteral("grdColumns"))
            ->item(row, column)
            ->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }

    testsupport::TempHome home;
    TDBObjectFactory factory{QStringLiteral("Postgres")};
    uitest::TRecordingNotifier notifier;
    QStringList results;
    QString createdName;
};

TEST_F(CreateTableDlgTest, DesignedTableIsCreatedInTheChosenSchema) {
    const bool created = CreateWith([&](TCreateTableDlg& dialog) {
        EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("cbbSchema"))->currentText(), QStringLiteral("ui_design"));
        EXPECT_EQ(dialog.GetTableName(), QString());
        dialog.findChild<QLineEdit*>(QStringLiteral("edtTableName"))->setText(QStringLiteral("order_items"));
        dialog.InsertColumn();
        dialog.InsertColumn();
        SetCell(dialog, 0, TTableDesign::FieldName, QStringLiteral("id"));
        SetCell(dialog, 0, TTableDesign::DataType, QStringLiteral("integer"));
        Tick(dialog, 0, TTableDesign::NotNull, true);
        Tick(dialog, 0, TTableDesign::PrimaryKey, true);
        SetCell(dialog, 1, TTableDesign::FieldName, QStringLiteral("note"));
        SetCell(dialog, 1, TTableDesign::DataType, QStringLiteral("text"));
        // Shown after filling, so the screenshot holds the designed columns.
        uitest::ShowAndWait(dialog);
        uitest::Screenshot(dialog, QStringLiteral("table-designer"));
        // ViewSql fills synSql with the statement; ViewForm switches back before Ok.
        dialog.ViewSql();
        const QString sql = dialog.findChild<QPlainTextEdit*>(QStringLiteral("synSql"))->toPlainText();
        EXPECT_TRUE(sql.contains(QStringLiteral("create table \"ui_design\".\"order_items\""))) << sql.toStdString();
        uitest::Screenshot(dialog, QStringLiteral("table-designer-sql"));
        dialog.ViewForm();
        dialog.Ok();
        // If Ok left the dialog open, rejecting it lets Execute return, so the test cannot hang.
        if (dialog.isVisible()) dialog.reject();
    });
    EXPECT_EQ(notifier.Texts_(), QStringList());
    EXPECT_TRUE(created);
    EXPECT_EQ(results, QStringList{QStringLiteral("Table created.")});
    EXPECT_EQ(createdName, QStringLiteral("order_items"));
    TDBQuery query(factory.GetConnection());
    // The id column ticked as primary key must give exactly one primary key constraint on the new
    // table.
    query.SetSQL(QStringLiteral("select count(*) from information_schema.table_constraints "
                                "where table_schema = 'ui_design' and table_name = 'order_items' "
                                "and constraint_type = 'PRIMARY KEY'"));
    query.Open();
    EXPECT_EQ(query.Value(0), QStringLiteral("1"));
}

// OK checks in order, names the problem and puts the focus on it; the dialog stays open.
TEST_F(CreateTableDlgTest, ChecksShowTheirMessageWithTheFocusOnTheProblem) {
    QStringList focus;
    const bool created = CreateWith([&](TCreateTableDlg& dialog) {
        uitest::ShowAndWait(dialog);
        // With nothing filled in, Ok stops at the table name; each later call gets one step
        // further.
        dialog.Ok();
        focus << notifier.Last().Focus;
        dialog.findChild<QLineEdit*>(QStringLiteral("edtTableName"))->setText(QStringLiteral("t"));
        dialog.Ok();
        focus << notifier.Last().Focus;
        dialog.InsertColumn();
        dialog.InsertColumn();
        // Two rows both named "ID" give the duplicate message, which counts rows from 1, so rows 0
        // and 1 show as row 1 and row 2.
        for (int row : {0, 1}) {
            SetCell(dialog, row, TTableDesign::FieldName, QStringLiteral("ID"));
            SetCell(dialog, row, TTableDesign::DataType, QStringLiteral("integer"));
        }
        dialog.Ok();
        focus << notifier.Last().Focus;
        EXPECT_TRUE(dialog.isVisible());
        // The checks keep the dialog open, so it is closed here and Execute reports no table.
        dialog.reject();
    });
    EXPECT_FALSE(created);
    EXPECT_EQ(notifier.Texts_(), (QStringList{QStringLiteral("Please input Table Name"),
                                              QStringLiteral("No Field, Please add"),
                                              QStringLiteral("Duplicate column name \"ID\" at row 1 and row 2")}));
    EXPECT_EQ(focus, (QStringList{QStringLiteral("edtTableName"), QStringLiteral("grdColumns"),
                                  QStringLiteral("grdColumns")}));
    // A failed check shows no message form, so `results` stays empty.
    EXPECT_TRUE(results.isEmpty());
}

// A table the server refuses: the server's message, and the design stays for another try.
TEST_F(CreateTableDlgTest, RefusedCreationKeepsTheDialogOpen) {
    // A table of the same name exists beforehand, so the server refuses the CREATE.
    uitest::RunSql(factory, {QStringLiteral("create table ui_design.taken (id int)")});
    bool stillOpen = false;
    const bool created = CreateWith([&](TCreateTableDlg& dialog) {
        dialog.SetTableName(QStringLiteral("taken"));
        dialog.InsertColumn();
        SetCell(dialog, 0, TTableDesign::FieldName, QStringLiteral("id"));
        SetCell(dialog, 0, TTableDesign::DataType, QStringLiteral("integer"));
        dialog.Ok();
        // Read before reject, which would hide the dialog in any case.
        stillOpen = dialog.isVisible();
        dialog.reject();
    });
    EXPECT_FALSE(created);
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(results.size(), 1);
    // The message form holds a fixed first line and then the server's own text.
    EXPECT_TRUE(results[0].startsWith(QStringLiteral("Table create failed.\n"))) << results[0].toStdString();
    EXPECT_TRUE(results[0].contains(QStringLiteral("already exists"))) << results[0].toStdString();
}

TEST(CreateTableDlg, GridEditsFollowTheDesignRules) {
    uitest::TRecordingNotifier notifier;
    // A creator for Postgres that has no connection is enough for the grid rules.
    auto creator = TTableCreator::NewTableCreator(QStringLiteral("Postgres"));
    TCreateTableDlg dialog(notifier);
    dialog.SetTableCreator(creator.get());
    // Deleting from an empty grid is silent, with no message.
    dialog.DeleteColumn();  // empty grid: nothing
    EXPECT_TRUE(notifier.Entries.isEmpty());
    dialog.InsertColumn();
    auto* grid = dialog.findChild<QTableWidget*>(QStringLiteral("grdColumns"));
    grid->item(0, TTableDesign::NotNull)->setCheckState(Qt::Checked);
    grid->item(0, TTableDesign::PrimaryKey)->setCheckState(Qt::Checked);
    // A primary key needs not null, so unticking not null also clears the primary key tick.
    grid->item(0, TTableDesign::NotNull)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(grid->item(0, TTableDesign::PrimaryKey)->checkState(), Qt::Unchecked);
    // With no current cell, DeleteColumn asks the user to pick a column.
    grid->setCurrentCell(-1, -1);
    dialog.DeleteColumn();
    EXPECT_EQ(notifier.Last().Text, QStringLiteral("Please select the COLUMN you want to delete."));

    // View-only: no row buttons, and OK closes without a check.
    dialog.SetViewOnly(true);
    EXPECT_TRUE(dialog.findChild<QToolButton*>(QStringLiteral("btnInsertColumn"))->isHidden());
    dialog.show();
    dialog.Ok();
    EXPECT_FALSE(dialog.isVisible());
    // The count stays at the one message from before: Ok in view-only mode closes without
    // checking.
    EXPECT_EQ(notifier.Entries.size(), 1);
}

// For Oracle the designer shows the statements without a connection, and they are statements
// Oracle takes.
TEST(CreateTableDlg, OracleStatementsPassOraclesRules) {
    uitest::TRecordingNotifier notifier;
    // No connection is made; the Oracle creator builds its statements from the design alone.
    auto creator = TTableCreator::NewTableCreator(QStringLiteral("Oracle"));
    TCreateTableDlg dialog(notifier);
    dialog.SetTableCreator(creator.get());
    TTableInfo info;
    info.Schema = QStringLiteral("HR");
    // The lowercase name with a space is expected to show up as ORDER_ITEMS in the statement.
    info.TableName = QStringLiteral("order items");
    info.FieldNames = QStringList{QStringLiteral("id"), QStringLiteral("note"), QStringLiteral("code")};
    info.FieldTypes.SetValue(QStringLiteral("id"), QStringLiteral("number(10)"));
    info.FieldTypes.SetValue(QStringLiteral("note"), QStringLiteral("clob"));
    info.FieldTypes.SetValue(QStringLiteral("code"), QStringLiteral("varchar2(20)"));
    // The flag maps take "-1" for a set flag, so id is both primary key and not null.
    info.PrimaryKeys.SetValue(QStringLiteral("id"), QStringLiteral("-1"));
    info.NotNulls.SetValue(QStringLiteral("id"), QStringLiteral("-1"));
    info.IndexColumns.SetValue(QStringLiteral("ix_code"), QStringLiteral("code"));
    info.IndexTypes.SetValue(QStringLiteral("ix_code"), QStringLiteral("UNIQUE"));
    dialog.FillFromTableInfo(info);
    dialog.ViewSql();
    const QString sql = dialog.findChild<QPlainTextEdit*>(QStringLiteral("synSql"))->toPlainText();
    ASSERT_TRUE(sql.contains(QStringLiteral("ORDER_ITEMS"))) << sql.toStdString();
    oraclerules::TChecker checker;
    QStringList violations;
    // With no index statements, the whole shown text is checked as one statement; otherwise the
    // CREATE TABLE and each index statement are checked one at a time.
    for (const QString& statement : creator->IndexSQLs().isEmpty() ? QStringList{sql}
                                                                     : QStringList{creator->CreateTableSQL()} +
                                                                           creator->IndexSQLs())
        violations << checker.CheckStatement(statement);
    EXPECT_TRUE(violations.isEmpty()) << oraclerules::Describe(violations).toStdString();
    oraclerules::KeepForParse(QStringList{creator->CreateTableSQL()} + creator->IndexSQLs());
}

}  // namespace
