#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class TDBDictionary;
class TDBObjectFactory;
class TMessageNotifier;
class TUniSqlExecutor;

// The tree of one side's tables and views under its schema box: a root node with the
// database (or chosen schema) name, "Tables" and "Views" under it, one node per table or
// view below. Its popup offers Refresh, Create Table, Drop Table, View Table Struct and View
// Table Data; a double click views the data too. Metadata is read off the window thread.
class TDBObjectView : public QObject {
    Q_OBJECT
public:
    TDBObjectView(QTreeWidget& tree, QLabel& schemaLabel, QComboBox& schemas, QMenu& popup,
                  TMessageNotifier& notifier);
    ~TDBObjectView() override;

    // Called by the main window's View Table Data handler of the side.
    std::function<void()> OnViewData;
    // The table tools that open their own windows (designer, structure viewer); without them
    // the items say the tool is not available.
    std::function<void(TDBObjectFactory& factory)> OnCreateTable;
    std::function<void(TDBObjectFactory& factory, const QString& schema, const QString& table)> OnViewStruct;

    // At logon: binds to the side, fills the schemas and the tree, enables the popup items.
    void SetFactory(TDBObjectFactory& factory);
    // At log off: empties schemas and tree, disables the popup items.
    void ClearView();
    void RefreshTree();

    // A node on the third level under "Tables"; empty when none.
    QString GetSelectedTable() const;
    // Any node on the third level; empty when none.
    QString GetSelectedTableOrView() const;
    QString SelectedSchema() const;

    // The popup's commands.
    void DropTable();
    void ViewTableStruct();
    void CreateTable();

    QAction* MenuItem(const QString& caption) const;

private:
    void CreateMenuItems();
    void SetItemsEnabled(bool enabled);
    void FillSchemas();
    void SchemaChanged(const QString& schema);
    void SelectionChanged();
    QTreeWidgetItem* GroupNode(const QString& text) const;
    void RequireSelectedTable(QString& table) const;

    QTreeWidget& FTree;
    QLabel& FSchemaLabel;
    QComboBox& FSchemas;
    QMenu& FPopup;
    TMessageNotifier& FNotifier;
    TDBObjectFactory* FFactory = nullptr;
    TDBDictionary* FDictionary = nullptr;
    std::unique_ptr<TUniSqlExecutor> FExecutor;
    QList<QAction*> FItems;
    QAction* FDropItem = nullptr;
    QAction* FStructItem = nullptr;
};
