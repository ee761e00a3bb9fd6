#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QMainWindow;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTabBar;
class QWidget;
class TMessageNotifier;
class TTabRenameDlg;

// Keeps one tab per child window of the main window's MDI area. A tab and its child carry the
// same tag, the only link between them: choosing a tab brings its child to the front, closing
// a child removes its tab and activates the tab before it (the last one when the first was
// closed), and the tab strip hides when no child is left. A right click on a tab offers
// "Close" and "Rename".
class TMDIPager : public QObject {
    Q_OBJECT
public:
    TMDIPager(QMainWindow& owner, QTabBar& tabs, QMdiArea& area, TMessageNotifier& notifier);
    ~TMDIPager() override;

    // Makes a child with create, shows it maximized under a new tab captioned caption, and
    // returns it; null (after the "System Error" message) when create raised.
    QWidget* OpenChild(const std::function<QWidget*()>& create, const QString& caption);

    int TabCount() const;
    void ActivateTab(int index);
    // Closes every child, from the last to the first; false when one refused to close.
    bool CloseAll();

    QWidget* ChildOfTab(int index) const;
    int TabOfChild(const QWidget* child) const;
    // The tab remembered from the last right click, as the popup's commands use it.
    int PopupIndex() const { return FPopupIndex; }
    void SetPopupIndex(int index);
    QMenu& PopupMenu() const { return *FPopup; }

    // What a tab's caption gets while its child holds changes not committed.
    static QString PendingSuffix() { return QStringLiteral(" (uncommitted)"); }

    // The popup's commands.
    void CloseTab();
    void RenameTab();

private:
    void TabChanged(int index);
    void ChildClosed(quintptr tag);
    void ShowPendingWork(quintptr tag);
    QMdiSubWindow* WindowOfTag(quintptr tag) const;
    int TabOfTag(quintptr tag) const;

    QMainWindow& FOwner;
    QTabBar& FTabs;
    QMdiArea& FArea;
    TMessageNotifier& FNotifier;
    QMenu* FPopup;
    TTabRenameDlg* FRenameDlg;
    int FPopupIndex = -1;
    quintptr FNextTag = 1;
};
