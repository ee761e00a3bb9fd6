/*
 * Shows a wizard's steps as a read-only list beside its pages. Each added item keeps the caption
 * and the comment in custom data roles next to its numbered display text, so Caption and Comment
 * return them unchanged. Highlight restyles every item and records the index. The widget hides
 * itself while it has no items and shows once one is added.
 */
#include "ui/wizard/UStepImage.h"

#include <QFont>

namespace {
// Roles from Qt::UserRole upward keep the raw caption and comment apart from the composed display
// text.
constexpr int CaptionRole = Qt::UserRole;
constexpr int CommentRole = Qt::UserRole + 1;
}  // namespace

TStepImage::TStepImage(QWidget* parent) : QListWidget(parent) {
    setObjectName(QStringLiteral("StepImage"));
    setFocusPolicy(Qt::NoFocus);
    setSelectionMode(QAbstractItemView::NoSelection);
    setWordWrap(true);
    setSpacing(6);
    setFixedWidth(170);
    // A page shown on its own, outside a wizard, has no steps to show.
    hide();
}

void TStepImage::Clear() {
    clear();
    // Reset to -1, so HighlightedIndex reports no step once the items are gone.
    FHighlighted = -1;
    hide();
}

void TStepImage::AddItem(const QString& caption, const QString& comment) {
    // The step's name, and under it, set in, what the step is for.
    auto* item = new QListWidgetItem(QString::number(count() + 1) + QStringLiteral(". ") + caption +
                                         QStringLiteral("\n     ") + comment,
                                     this);
    item->setData(CaptionRole, caption);
    item->setData(CommentRole, comment);
    item->setFlags(Qt::ItemIsEnabled);
    show();
}

void TStepImage::Highlight(int index) {
    // An index outside the list leaves every item plain, because no row equals it.
    FHighlighted = index;
    for (int i = 0; i < count(); ++i) {
        QListWidgetItem* entry = item(i);
        QFont font = entry->font();
        font.setBold(i == index);
        entry->setFont(font);
        entry->setForeground(i == index ? palette().color(QPalette::Highlight) : palette().color(QPalette::Text));
    }
}

QString TStepImage::Caption(int index) const {
    const QListWidgetItem* entry = item(index);
    // An index with no item gives an empty string, as does Comment.
    return entry ? entry->data(CaptionRole).toString() : QString();
}

QString TStepImage::Comment(int index) const {
    const QListWidgetItem* entry = item(index);
    return entry ? entry->data(CommentRole).toString() : QString();
}
