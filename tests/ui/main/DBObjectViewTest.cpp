/*
 * Runs TDBObjectView against a live PostgreSQL test server and skips when none answers. SetUp
 * recreates a schema holding tables whose names need quoting and one view. It then builds the view
 * over a bare tree, label, schema combo and popup menu, and activates the schema as a user would.
 * The tree is read as a schema root, group nodes and object leaves. The tests check the popup's
 * items, what a selection enables, ClearView, and dropping tables by name.
 */
#include "UiTestSupport.h"
#include "db/UDBObjectFactory.h"
#include "dbaccess/UDBQuery.h"
#include "support/TestSupport.h"
#include "ui/main/UDBObjectView.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class DBObjectViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP in SetUp also skips the test body, so tests can assume a logged-on factory.
        if (!uitest::LogOnToTestServer(factory)) GTEST_SKIP() << "no test PostgreSQL; run under scripts/with-test-servers.sh";
        // Dropping with cascade first clears anything left by an earlier run. "Order Items" has a
        // blank, "Order" is an SQL keyword, and we"ird holds a quote (doubled inside SQL) while
        // differing from we only by that quote. A drop that mangled its quoting could therefore
        // hit the wrong table.
        uitest::RunSql(factory, {QStringLiteral("drop schema if exists ui_browse cascade"),
                                 QStringLiteral("create schema ui_browse"),
                                 QStringLiteral("create table ui_browse.\"Order Items\" (id int)"),
                                 QStringLiteral("create table ui_browse.\"Order\" (id int)"),
                                 QStringLiteral("create table ui_browse.\"we\"\"ird\" (id int)"),
                                 QStringLiteral("create table ui_browse.we (id int)"),
                                 QStringLiteral("create view ui_browse.v_items as select * from ui_browse.\"Order\"")});
        // The caller's own item is added before the view is built. The captions check finds it
        // last, after the items the view adds.
        popup.addAction(QStringLiteral("Table To Table"));
        view = std::make_unique<TDBObjectView>(tree, label, schemas, popup, notifier);
        view->OnViewData = [this] { ++viewData; };
        view->SetFactory(factory);
        schemas.setCurrentText(QStringLiteral("ui_browse"));
        // setCurrentText emits no textActivated, so the signal is emitted by hand to run the
        // view's schema handler and fill the tree.
        Q_EMIT schemas.textActivated(QStringLiteral("ui_browse"));
    }

    // Collects the leaf names under the named group node. It returns an empty list when the tree
    // has no root, as after ClearView.
    QStringList Names(const QString& group) const {
        QStringList names;
        QTreeWidgetItem* root = tree.topLevelItem(0);
        for (int i = 0; root && i < root->childCount(); ++i) {
            if (root->child(i)->text(0) != group) continue;
            for (int j = 0; j < root->child(i)->childCount(); ++j) names << root->child(i)->child(j)->text(0);
        }
        return names;
    }
    // Marks every leaf matching both group and name as current; with unique names that is one
    // item, and nothing changes when none matches.
    void Select(const QString& group, const QString& name) {
        QTreeWidgetItem* root = tree.topLevelItem(0);
        for (int i = 0; i < root->childCount(); ++i)
            for (int j = 0; j < root->child(i)->childCount(); ++j)
                if (root->child(i)->text(0) == group && root->child(i)->child(j)->text(0) == name)
                    tree.setCurrentItem(root->child(i)->child(j));
    }

    testsupport::TempHome home;
    TDBObjectFactory factory{QStringLiteral("Postgres")};
    QTreeWidget tree;
    QLabel label;
    QComboBox schemas;
    QMenu popup;
    uitest::TRecordingNotifier notifier;
    std::unique_ptr<TDBObjectView> view;
    int viewData = 0;
};

TEST_F(DBObjectViewTest, TreeShowsTheChosenSchemaAndItemsFollowTheSelection) {
    EXPECT_EQ(tree.topLevelItem(0)->text(0), QStringLiteral("ui_browse"));
    EXPECT_EQ(Names(QStringLiteral("Tables")),
              (QStringList{QStringLiteral("Order"), QStringLiteral("Order Items"), QStringLiteral("we"),
                           QStringLiteral("we\"ird")}));
    EXPECT_EQ(Names(QStringLiteral("Views")), QStringList{QStringLiteral("v_items")});
    QStringList captions;
    for (QAction* action : popup.actions())
        if (!action->isSeparator()) captions << action->text();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Refresh"), QStringLiteral("Create Table"),
                                     QStringLiteral("Drop Table"), QStringLiteral("View Table Struct"),
                                     QStringLiteral("View Table Data"), QStringLiteral("Table To Table")}));

    // A view: neither drop nor structure, but its data can be viewed.
    Select(QStringLiteral("Views"), QStringLiteral("v_items"));
    EXPECT_FALSE(view->MenuItem(QStringLiteral("Drop Table"))->isEnabled());
    EXPECT_FALSE(view->MenuItem(QStringLiteral("View Table Struct"))->isEnabled());
    EXPECT_EQ(view->GetSelectedTable(), QString());
    EXPECT_EQ(view->GetSelectedTableOrView(), QStringLiteral("v_items"));
    Q_EMIT tree.itemDoubleClicked(tree.currentItem(), 0);
    EXPECT_EQ(viewData, 1);

    Select(QStringLiteral("Tables"), QStringLiteral("Order"));
    EXPECT_TRUE(view->MenuItem(QStringLiteral("Drop Table"))->isEnabled());
    EXPECT_TRUE(view->MenuItem(QStringLiteral("View Table Struct"))->isEnabled());

    // ClearView empties the tree and must disable every item except the caller's "Table To Table",
    // whose state stays the caller's concern.
    view->ClearView();
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    for (QAction* action : popup.actions()) {
        if (action->text() != QStringLiteral("Table To Table") && !action->isSeparator()) {
            EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
        }
    }
}

// Names with blanks or quotes drop exactly that table; Cancel drops nothing.
TEST_F(DBObjectViewTest, DropAsksAndDropsOnlyTheChosenTable) {
    view->DropTable();
    EXPECT_EQ(notifier.Last().Text, QStringLiteral("Please select a table."));

    Select(QStringLiteral("Tables"), QStringLiteral("Order Items"));
    // Choice 1 picks the second button, Cancel, so the table count stays at four.
    notifier.Choices.enqueue(1);  // Cancel
    view->DropTable();
    EXPECT_EQ(notifier.Last().Text, QStringLiteral("Drop table Order Items?"));
    EXPECT_EQ(notifier.Last().Buttons, (QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")}));
    EXPECT_EQ(Names(QStringLiteral("Tables")).size(), 4);

    // Choice 0 confirms with OK; each drop must remove exactly the selected name. In the end only
    // "Order" and we remain, although we"ird differs from we only by a quote.
    for (const QString& name : {QStringLiteral("Order Items"), QStringLiteral("we\"ird")}) {
        Select(QStringLiteral("Tables"), name);
        notifier.Choices.enqueue(0);
        view->DropTable();
        EXPECT_FALSE(Names(QStringLiteral("Tables")).contains(name)) << name.toStdString();
    }
    EXPECT_EQ(Names(QStringLiteral("Tables")), (QStringList{QStringLiteral("Order"), QStringLiteral("we")}));
}

}  // namespace
