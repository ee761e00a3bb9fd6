/*
 * Binds a tree, a schema box and a popup menu to one side's dictionary. SetFactory reads the
 * database name, the schemas and the table and view names in background tasks, then rebuilds the
 * three-level tree and enables the popup items; ClearView unbinds everything. Each change of the
 * current node enables Drop Table and View Table Struct only while a table is selected. Drop Table
 * runs the dictionary's drop statement through the owned executor, and Create Table and View Table
 * Struct hand off to the optional callbacks.
 */
#include "ui/main/UDBObjectView.h"

#include "db/UDBDictionary.h"
#include "db/UDBLogon.h"
#include "db/UDBObjectFactory.h"
#include "db/UUniSqlExecutor.h"
#include "ui/common/UBackgroundTask.h"
#include "ui/common/UMessageNotifier.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>

namespace {
const QString kTables = QStringLiteral("Tables");
const QString kViews = QStringLiteral("Views");

// True for a node that has both a parent and a grandparent, that is a table or view under a group
// under the root; a null item, the root or a group node gives false.
bool OnThirdLevel(const QTreeWidgetItem* item) {
    return item && item->parent() && item->parent()->parent();
}
}  // namespace

// Parented to the tree, so Qt deletes this object together with the tree.
TDBObjectView::TDBObjectView(QTreeWidget& tree, QLabel& schemaLabel, QComboBox& schemas, QMenu& popup,
                             TMessageNotifier& notifier)
    : QObject(&tree), FTree(tree), FSchemaLabel(schemaLabel), FSchemas(schemas), FPopup(popup),
      FNotifier(notifier), FExecutor(std::make_unique<TUniSqlExecutor>()) {
    // With this policy the tree emits customContextMenuRequested; the position arrives in viewport
    // coordinates, so it is mapped through the viewport before the popup is placed.
    FTree.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&FTree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { FPopup.popup(FTree.viewport()->mapToGlobal(pos)); });
    // Fires on any node, including the root and the group nodes; the OnViewData handler decides
    // what the current item means.
    connect(&FTree, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (OnViewData) OnViewData();
    });
    connect(&FTree, &QTreeWidget::currentItemChanged, this, &TDBObjectView::SelectionChanged);
    connect(&FSchemas, &QComboBox::textActivated, this, &TDBObjectView::SchemaChanged);
    // CreateMenuItems sets FDropItem and FStructItem, which SelectionChanged dereferences, so it
    // must run before any selection change is handled.
    CreateMenuItems();
    SetItemsEnabled(false);
}

TDBObjectView::~TDBObjectView() = default;

void TDBObjectView::CreateMenuItems() {
    const struct {
        const char* Caption;
        const char* Hint;
    } items[] = {{"Refresh", "Refresh Object Tree"},
                 {"Create Table", "Create New Table"},
                 {"Drop Table", "Drop Table"},
                 {"View Table Struct", "View Table Struct"},
                 {"View Table Data", "View Table Data"}};
    // The new items go ahead of the popup's first existing action, with a separator between them;
    // on an empty popup, insertAction with null appends them and no separator is added.
    QAction* before = FPopup.actions().isEmpty() ? nullptr : FPopup.actions().constFirst();
    for (const auto& item : items) {
        auto* action = new QAction(QString::fromUtf8(item.Caption), &FPopup);
        action->setToolTip(QString::fromUtf8(item.Hint));
        action->setStatusTip(action->toolTip());
        FPopup.insertAction(before, action);
        FItems << action;
    }
    if (before) FPopup.insertSeparator(before);
    // Handlers are bound by position in the items table, so reordering that table changes which
    // command each caption runs.
    connect(FItems[0], &QAction::triggered, this, &TDBObjectView::RefreshTree);
    connect(FItems[1], &QAction::triggered, this, &TDBObjectView::CreateTable);
    connect(FItems[2], &QAction::triggered, this, &TDBObjectView::DropTable);
    connect(FItems[3], &QAction::triggered, this, &TDBObjectView::ViewTableStruct);
    connect(FItems[4], &QAction::triggered, this, [this] {
        if (OnViewData) OnViewData();
    });
    // Kept apart because SelectionChanged enables these two by table selection alone.
    FDropItem = FItems[2];
    FStructItem = FItems[3];
}

// Exact match on the caption text, e.g. "Drop Table"; null for an unknown caption.
QAction* TDBObjectView::MenuItem(const QString& caption) const {
    for (QAction* action : FItems)
        if (action->text() == caption) return action;
    return nullptr;
}

void TDBObjectView::SetItemsEnabled(bool enabled) {
    for (QAction* action : FItems) action->setEnabled(enabled);
    // Enabling every item turns on Drop and Struct as well, so SelectionChanged turns them off
    // again unless a table is current.
    if (enabled) SelectionChanged();
}

// Order matters: the dictionary and executor are bound before FillSchemas reads from them, and the
// root with its two group nodes exists before RefreshTree looks the groups up by text.
void TDBObjectView::SetFactory(TDBObjectFactory& factory) {
    FFactory = &factory;
    FDictionary = factory.GetDictionary();
    FExecutor->Bind(&factory.GetConnection());
    FillSchemas();
    QString database;
    // The lambda captures locals by reference, and database is read right after Run returns.
    TBackgroundTask::Run(&FTree, [&] { database = FDictionary->GetDatabaseName(); });
    FTree.clear();
    auto* root = new QTreeWidgetItem(&FTree, {database});
    for (const QString& group : {kTables, kViews}) {
        auto* node = new QTreeWidgetItem(root, {group});
        // ShowIndicator gives each group an expand arrow even while it has no children.
        node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    RefreshTree();
    SetItemsEnabled(true);
}

void TDBObjectView::ClearView() {
    FSchemas.clear();
    FSchemas.setEnabled(false);
    FTree.clear();
    SetItemsEnabled(false);
    // With these null, SchemaChanged, RefreshTree and the commands return early until the next
    // SetFactory.
    FFactory = nullptr;
    FDictionary = nullptr;
    FExecutor->Bind(nullptr);
}

void TDBObjectView::FillSchemas() {
    FSchemas.clear();
    const bool hasSchemas = FDictionary->HasSchemas();
    // Without schemas the label and box are hidden and stay empty, so SelectedSchema is empty and
    // RefreshTree passes an empty schema.
    FSchemaLabel.setVisible(hasSchemas);
    FSchemas.setVisible(hasSchemas);
    if (!hasSchemas) return;
    QStringList names;
    QString current;
    TBackgroundTask::Run(&FTree, [&] {
        names = FDictionary->GetSchemas();
        current = FDictionary->GetCurrentSchema();
    });
    FSchemas.addItems(names);
    // indexOf gives -1 when the current schema is not listed; qMax turns that into the first
    // entry, e.g. current "app" with {"public","sales"} selects "public".
    FSchemas.setCurrentIndex(qMax(0, names.indexOf(current)));
    FSchemas.setEnabled(true);
    FDictionary->BrowsedSchema = FSchemas.currentText();
}

void TDBObjectView::SchemaChanged(const QString& schema) {
    if (!FDictionary) return;
    // The root then shows the chosen schema instead of the database name.
    if (QTreeWidgetItem* root = FTree.topLevelItem(0)) root->setText(0, schema);
    FFactory->GetLogon()->SetDatabase(schema);
    RefreshTree();
    // Set only after the reload here, whereas FillSchemas sets it right after filling the box.
    FDictionary->BrowsedSchema = schema;
}

// Looks only at the root's direct children; null when the tree is empty or no group has that text.
QTreeWidgetItem* TDBObjectView::GroupNode(const QString& text) const {
    QTreeWidgetItem* root = FTree.topLevelItem(0);
    if (!root) return nullptr;
    for (int i = 0; i < root->childCount(); ++i)
        if (root->child(i)->text(0) == text) return root->child(i);
    return nullptr;
}

void TDBObjectView::RefreshTree() {
    if (!FDictionary) return;
    // Read on the window thread before the task starts, so the background work never touches the
    // combo box.
    const QString schema = FSchemas.currentText();
    QStringList tables;
    QStringList views;
    TBackgroundTask::Run(&FTree, [&] {
        tables = FDictionary->GetTableNames(schema);
        views = FDictionary->GetViewNames(schema);
    });
    // Painting is suspended while both groups are emptied and refilled, so the tree repaints once.
    FTree.setUpdatesEnabled(false);
    for (const auto& [group, names] : {std::pair{kTables, &tables}, std::pair{kViews, &views}}) {
        QTreeWidgetItem* node = GroupNode(group);
        // Skips a group that is not in the tree, e.g. after ClearView emptied it.
        if (!node) continue;
        // takeChildren detaches the old nodes, which then have no owner, so qDeleteAll frees them.
        qDeleteAll(node->takeChildren());
        QList<QTreeWidgetItem*> items;
        items.reserve(names->size());
        for (const QString& name : *names) items << new QTreeWidgetItem(QStringList{name});
        node->addChildren(items);
    }
    FTree.setUpdatesEnabled(true);
    if (QTreeWidgetItem* root = FTree.topLevelItem(0)) root->setExpanded(true);
    FTree.scrollToTop();
    // The previous current item may have been deleted above, so the popup items are recomputed for
    // whatever is current now.
    SelectionChanged();
}

QString TDBObjectView::GetSelectedTable() const {
    const QTreeWidgetItem* item = FTree.currentItem();
    // Example: "orders" under "Views" gives an empty string; under "Tables" it gives "orders".
    return OnThirdLevel(item) && item->parent()->text(0) == kTables ? item->text(0) : QString();
}

QString TDBObjectView::GetSelectedTableOrView() const {
    const QTreeWidgetItem* item = FTree.currentItem();
    return OnThirdLevel(item) ? item->text(0) : QString();
}

QString TDBObjectView::SelectedSchema() const {
    return FSchemas.currentText();
}

void TDBObjectView::SelectionChanged() {
    // Needs a bound factory and a selected table; a view or group node disables both items.
    const bool table = FFactory && !GetSelectedTable().isEmpty();
    FDropItem->setEnabled(table);
    FStructItem->setEnabled(table);
}

// Result comes back through the out parameter; when it is empty the user has already been told to
// select a table.
void TDBObjectView::RequireSelectedTable(QString& table) const {
    table = GetSelectedTable();
    if (table.isEmpty())
        FNotifier.Message(FTree.window(), TMessageNotifier::TKind::Information, QStringLiteral("Tarnlight"),
                          QStringLiteral("Please select a table."));
}

void TDBObjectView::DropTable() {
    QString table;
    RequireSelectedTable(table);
    // Also stops when the view has been cleared since the menu opened.
    if (table.isEmpty() || !FDictionary) return;
    const QStringList buttons{QStringLiteral("OK"), QStringLiteral("Cancel")};
    // Choose returns the index of the pressed button; only 0, "OK", goes on to the drop.
    if (FNotifier.Choose(FTree.window(), QStringLiteral("Confirm"), QStringLiteral("Drop table ") + table + u'?',
                         buttons, 0, 1) != 0)
        return;
    // The name goes through the dialect's quoting, so "Order Items" or we"ird drop that
    // table and nothing else.
    const QString sql = FDictionary->GetDropTableSQL(SelectedSchema(), table);
    // Runs off the window thread on the executor bound in SetFactory; the reload then removes the
    // dropped table from the tree.
    TBackgroundTask::Run(&FTree, [&] { FExecutor->Execute(sql); });
    RefreshTree();
}

void TDBObjectView::ViewTableStruct() {
    QString table;
    RequireSelectedTable(table);
    if (table.isEmpty() || !FFactory) return;
    // The schema passed is empty for a database without schemas.
    if (OnViewStruct) {
        OnViewStruct(*FFactory, SelectedSchema(), table);
        return;
    }
    FNotifier.Message(FTree.window(), TMessageNotifier::TKind::Information, QStringLiteral("Tarnlight"),
                      QStringLiteral("The table designer is not available in this version."));
}

void TDBObjectView::CreateTable() {
    if (!FFactory) return;
    if (OnCreateTable)
        OnCreateTable(*FFactory);
    else
        FNotifier.Message(FTree.window(), TMessageNotifier::TKind::Information, QStringLiteral("Tarnlight"),
                          QStringLiteral("The table designer is not available in this version."));
    // Reloads after the designer callback returns, so a table it created shows up; it also reloads
    // when only the message was shown.
    RefreshTree();
}
