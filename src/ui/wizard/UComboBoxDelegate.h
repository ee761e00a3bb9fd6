#pragma once

#include <QStyledItemDelegate>
#include <QStringList>
#include <functional>

// Edits a grid cell with a drop-down list whose entries a function gives when the editor
// opens; editable lets the user type a text of their own (a format), otherwise only the
// entries can be chosen. The cell's model takes the chosen text.
class TComboBoxDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using TEntries = std::function<QStringList()>;

    TComboBoxDelegate(TEntries entries, bool editable, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    TEntries FEntries;
    bool FEditable;
};
