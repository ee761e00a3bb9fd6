/*
 * Links each tab to its MDI frame through a numeric tag, stored as a property on the frame and on
 * its child widget and as the tab's data. Lookups walk the tabs or the frames to find a tag, so
 * tab positions can shift without breaking the link. OpenChild creates and tags the child. The
 * frame's Closed signal removes the tab, and the child's pending-work signal restyles it.
 */
#include "ui/main/UMDIPager.h"

#include "ui/common/UMDIChildForm.h"
#include "ui/common/UMessageNotifier.h"
#include "ui/common/UProductLinks.h"
#include "ui/main/UMDIChildWindow.h"
#include "ui/main/UTabRenameDlg.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabBar>
#include <exception>

namespace {
// The property name carried by both the frames and the children; the main form reads the same name
// to skip frames that have already closed.
const char* const kTag = "tag";

// Yields 0 for a null object or for one without the property. Since 0 is never handed out as a
// tag, 0 means "no live child".
quintptr TagOf(const QObject* object) {
    return object ? object->property(kTag).value<quintptr>() : 0;
}
}  // namespace

// The pager itself, the popup and the rename dialog are all parented to owner, so Qt frees them
// together with the main window.
TMDIPager::TMDIPager(QMainWindow& owner, QTabBar& tabs, QMdiArea& area, TMessageNotifier& notifier)
    : QObject(&owner), FOwner(owner), FTabs(tabs), FArea(area), FNotifier(notifier), FPopup(new QMenu(&owner)),
      FRenameDlg(new TTabRenameDlg(&owner)) {
    FPopup->setObjectName(QStringLiteral("pmTabs"));
    FPopup->addAction(QStringLiteral("Close"), this, &TMDIPager::CloseTab);
    FPopup->addAction(QStringLiteral("Rename"), this, &TMDIPager::RenameTab);
    FTabs.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&FTabs, &QTabBar::currentChanged, this, &TMDIPager::TabChanged);
    connect(&FTabs, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        const int index = FTabs.tabAt(pos);
        // tabAt gives -1 when the click is outside every tab, and then no popup is shown.
        if (index < 0) return;
        SetPopupIndex(index);
        FPopup->popup(FTabs.mapToGlobal(pos));
    });
    FTabs.hide();
}

TMDIPager::~TMDIPager() = default;

QWidget* TMDIPager::OpenChild(const std::function<QWidget*()>& create, const QString& caption) {
    QWidget* child = nullptr;
    try {
        child = create();
    } catch (const std::exception&) {
        child = nullptr;
    }
    if (!child) {
        FNotifier.Message(&FOwner, TMessageNotifier::TKind::Error, QStringLiteral("System Error"),
                          QStringLiteral("Form create error, please send mail to ") + ProductLinks::SupportEmail() +
                              QStringLiteral("!"));
        return nullptr;
    }
    // Tags start at 1 and only grow, so a later child never reuses a tag.
    const quintptr tag = FNextTag++;
    child->setProperty(kTag, QVariant::fromValue(tag));
    child->setWindowTitle(caption);
    auto* window = new TMDIChildWindow;
    window->setWidget(child);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setProperty(kTag, QVariant::fromValue(tag));
    FArea.addSubWindow(window);
    // A closed frame lingers until freed; clearing its tag leaves it out of every lookup.
    connect(window, &TMDIChildWindow::Closed, this, [this, window, tag] {
        window->setProperty(kTag, QVariant::fromValue(quintptr(0)));
        ChildClosed(tag);
    });
    // A child holding changes not committed says so in its tab.
    if (auto* form = qobject_cast<TMDIChildForm*>(child))
        connect(form, &TMDIChildForm::PendingWorkChanged, this, [this, tag] { ShowPendingWork(tag); });
    // Signals stay blocked while the tab is added and made current, so TabChanged does not run
    // early; the window is activated explicitly below.
    const QSignalBlocker blocker(FTabs);
    const int index = FTabs.addTab(caption);
    FTabs.setTabData(index, QVariant::fromValue(tag));
    FTabs.setCurrentIndex(index);
    FTabs.show();
    window->showMaximized();
    FArea.setActiveSubWindow(window);
    return child;
}

int TMDIPager::TabCount() const {
    return FTabs.count();
}

void TMDIPager::ActivateTab(int index) {
    if (index < 0 || index >= FTabs.count()) return;
    // setCurrentIndex emits nothing for the tab that is already current, so TabChanged is called
    // directly to still raise its window.
    if (FTabs.currentIndex() == index)
        TabChanged(index);
    else
        FTabs.setCurrentIndex(index);
}

bool TMDIPager::CloseAll() {
    // Frames whose tag is 0 have already closed and are skipped. Closing stops at the first
    // refusal, and the windows closed before that stay closed.
    const QList<QMdiSubWindow*> windows = FArea.subWindowList(QMdiArea::CreationOrder);
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        if (TagOf(*it) != 0 && !(*it)->close()) return false;
    }
    return true;
}

QWidget* TMDIPager::ChildOfTab(int index) const {
    if (index < 0 || index >= FTabs.count()) return nullptr;
    QMdiSubWindow* window = WindowOfTag(FTabs.tabData(index).value<quintptr>());
    return window ? window->widget() : nullptr;
}

int TMDIPager::TabOfChild(const QWidget* child) const {
    return TabOfTag(TagOf(child));
}

void TMDIPager::SetPopupIndex(int index) {
    FPopupIndex = index;
    ActivateTab(index);
}

void TMDIPager::CloseTab() {
    if (FPopupIndex < 0 || FPopupIndex >= FTabs.count()) return;
    if (QMdiSubWindow* window = WindowOfTag(FTabs.tabData(FPopupIndex).value<quintptr>())) window->close();
}

void TMDIPager::RenameTab() {
    if (FPopupIndex < 0 || FPopupIndex >= FTabs.count()) return;
    // The tag is taken before the modal dialog runs, since tabs may move meanwhile. The index is
    // looked up again afterwards, and the rename is dropped if the tab is gone.
    const quintptr tag = FTabs.tabData(FPopupIndex).value<quintptr>();
    const QWidget* child = ChildOfTab(FPopupIndex);
    FRenameDlg->SetCurrentName(child ? child->windowTitle() : FTabs.tabText(FPopupIndex));
    if (FRenameDlg->exec() != QDialog::Accepted) return;
    const QString name = FRenameDlg->NewName();
    if (name.trimmed().isEmpty()) return;
    const int index = TabOfTag(tag);
    if (index < 0) return;
    FTabs.setTabText(index, name);
    if (QMdiSubWindow* window = WindowOfTag(tag)) {
        window->setWindowTitle(name);
        if (window->widget()) window->widget()->setWindowTitle(name);
    }
    // setTabText above dropped any pending suffix; this call puts it back, based on the new title.
    ShowPendingWork(tag);
}

void TMDIPager::ShowPendingWork(quintptr tag) {
    const int index = TabOfTag(tag);
    QMdiSubWindow* window = WindowOfTag(tag);
    if (index < 0 || !window || !window->widget()) return;
    const auto* form = qobject_cast<const TMDIChildForm*>(window->widget());
    const bool pending = form && form->HasPendingWork();
    const QString caption = window->widget()->windowTitle();
    // For example, a child titled "Query 1" with pending work shows "Query 1 (uncommitted)" in
    // dark red. An invalid QColor restores the default colour.
    FTabs.setTabText(index, pending ? caption + PendingSuffix() : caption);
    FTabs.setTabTextColor(index, pending ? QColor(0xb0, 0, 0) : QColor());
    FTabs.setTabToolTip(index, pending ? QStringLiteral("Changes not committed yet: Commit or Rollback in the window.")
                                       : QString());
}

void TMDIPager::TabChanged(int index) {
    // The bar reports -1 once it has no tab left.
    if (index < 0) return;
    if (QMdiSubWindow* window = WindowOfTag(FTabs.tabData(index).value<quintptr>())) {
        FArea.setActiveSubWindow(window);
        window->raise();
    }
}

void TMDIPager::ChildClosed(quintptr tag) {
    const int removed = TabOfTag(tag);
    if (removed < 0) return;
    {
        const QSignalBlocker blocker(FTabs);
        // Blocked so that the bar's own choice of a new current tab does not activate a window;
        // the choice is made below instead.
        FTabs.removeTab(removed);
    }
    if (FPopupIndex >= FTabs.count()) FPopupIndex = -1;
    if (FTabs.count() == 0) {
        FTabs.hide();
        return;
    }
    // For example, with tabs A B C D, closing C (index 2) activates B (index 1), and closing A
    // (index 0) activates D, which is now at index 2.
    const int next = removed > 0 ? removed - 1 : FTabs.count() - 1;
    {
        const QSignalBlocker blocker(FTabs);
        FTabs.setCurrentIndex(next);
    }
    TabChanged(next);
}

QMdiSubWindow* TMDIPager::WindowOfTag(quintptr tag) const {
    for (QMdiSubWindow* window : FArea.subWindowList())
        if (TagOf(window) == tag) return window;
    return nullptr;
}

int TMDIPager::TabOfTag(quintptr tag) const {
    for (int i = 0; i < FTabs.count(); ++i)
        if (FTabs.tabData(i).value<quintptr>() == tag) return i;
    return -1;
}
