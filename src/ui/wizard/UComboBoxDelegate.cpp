#include "ui/wizard/UComboBoxDelegate.h"

#include <QComboBox>

TComboBoxDelegate::TComboBoxDelegate(TEntries entries, bool editable, QObject* parent)
    : QStyledItemDelegate(parent), FEntries(std::move(entries)), FEditable(editable) {}

QWidget* TComboBoxDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
    auto* editor = new QComboBox(parent);
    editor->setEditable(FEditable);
    editor->setMaxVisibleItems(20);
    // A list offers an empty first entry: choosing it clears the cell.
    if (!FEditable) editor->addItem(QString());
    if (FEntries) editor->addItems(FEntries());
    // The choice is taken as soon as it is made, not only when the cell loses the focus.
    connect(editor, &QComboBox::activated, this, [this, editor] {
        auto* self = const_cast<TComboBoxDelegate*>(this);
        Q_EMIT self->commitData(editor);
    });
    return editor;
}

void TComboBoxDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* combo = static_cast<QComboBox*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    const int found = combo->findText(text, Qt::MatchFixedString);
    if (found >= 0)
        combo->setCurrentIndex(found);
    else if (FEditable)
        combo->setEditText(text);
    else
        combo->setCurrentIndex(0);
}

void TComboBoxDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    auto* combo = static_cast<QComboBox*>(editor);
    model->setData(index, combo->currentText(), Qt::EditRole);
}
