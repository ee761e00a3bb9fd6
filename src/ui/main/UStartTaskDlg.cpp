/*
 * Builds the start window from kTasks: each entry gives one wizard link and one session link with
 * an arrow listing recent session files, in the table's order. Links are tool buttons tied to the
 * action that a pointer to member picks out of TActions; recent lists are read once, here, through
 * TRecentFileList under each entry's key. A choice closes the dialog with accept and then triggers
 * the action or hands the file to FOpenSession, while the "Do not show on start" box writes the
 * setting each time it is toggled.
 */
#include "ui/main/UStartTaskDlg.h"

#include "app/UAppSettings.h"
#include "session/URecentFileList.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
struct TTask {
    const char* Caption;
    const char* Name;         // of the links' object names
    const char* ConvertType;
    const char* RecentList;   // the kind's recent-session list, as sessions keep it
    // Pointers to members: actions.*Wizard and actions.*Session read the matching TActions field
    // of whatever TActions is passed in.
    QAction* TStartTaskDlg::TActions::*Wizard;
    QAction* TStartTaskDlg::TActions::*Session;
};

// The order here is the order of the links in both groups and of the rows in the session grid;
// RecentListKey searches the same entries.
const TTask kTasks[] = {
    {"Import From Table", "Table", "TableToTable", "TableSessions", &TStartTaskDlg::TActions::TableToTable,
     &TStartTaskDlg::TActions::TableToTableSession},
    {"Import From Query", "Query", "QueryToTable", "QuerySessions", &TStartTaskDlg::TActions::QueryToTable,
     &TStartTaskDlg::TActions::QueryToTableSession},
    {"Import All Tables", "AllTables", "TableSetToTableSet", "AllSessions", &TStartTaskDlg::TActions::TablesToTables,
     &TStartTaskDlg::TActions::TablesToTablesSession},
    {"Import Similar Tables", "SimilarTables", "TableSetToTable", "SimilarTablesSessions",
     &TStartTaskDlg::TActions::TablesToTable, &TStartTaskDlg::TActions::TablesToTableSession},
};

// A menu caption shows the file name as it is: "&" would otherwise mark a hot key.
QString MenuText(const QString& fileName) {
    // Example: "A&B.tls" becomes "A&&B.tls", which the menu shows as "A&B.tls"; the copy keeps the
    // argument unchanged.
    return QString(fileName).replace(u'&', QStringLiteral("&&"));
}
}  // namespace

// Linear search by convert type, e.g. "QueryToTable" gives "QuerySessions".
QString TStartTaskDlg::RecentListKey(const QString& convertType) {
    for (const TTask& task : kTasks)
        if (convertType == QLatin1String(task.ConvertType)) return QLatin1String(task.RecentList);
    return {};
}

TStartTaskDlg::TStartTaskDlg(const TActions& actions, TOpenSession openSession, QWidget* parent)
    : QDialog(parent), FOpenSession(std::move(openSession)) {
    setObjectName(QStringLiteral("TStartTaskDlg"));
    setWindowTitle(QStringLiteral("Start a task - Tarnlight"));

    const auto link = [this](QWidget* owner, const QString& name, const QString& caption, QAction* action,
                             QStyle::StandardPixmap fallbackIcon) {
        auto* button = new QToolButton(owner);
        button->setObjectName(name);
        button->setText(caption);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setCursor(Qt::PointingHandCursor);
        // The action's icon is used when it has one; otherwise, or without an action, the style's
        // fallback icon.
        button->setIcon(action && !action->icon().isNull() ? action->icon() : style()->standardIcon(fallbackIcon));
        button->setEnabled(action && action->isEnabled());
        if (action) {
            // The button is the context, so this connection ends when the button is destroyed.
            connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
            // The action as context: a link whose action is gone does nothing.
            connect(button, &QToolButton::clicked, action, [this, action] { RunAction(action); });
        }
        return button;
    };

    auto* wizards = new QGroupBox(QStringLiteral("Wizard"), this);
    wizards->setObjectName(QStringLiteral("grpWizard"));
    auto* wizardLayout = new QVBoxLayout(wizards);
    auto* sessions = new QGroupBox(QStringLiteral("Open Saved Session"), this);
    sessions->setObjectName(QStringLiteral("grpSession"));
    auto* sessionLayout = new QGridLayout(sessions);
    // The link column takes the spare width, keeping the arrows on the right edge.
    sessionLayout->setColumnStretch(0, 1);

    // Made group by group, so the tab order runs down the wizards first.
    for (const TTask& task : kTasks)
        wizardLayout->addWidget(link(wizards, QStringLiteral("lnkImport") + QLatin1String(task.Name),
                                     QLatin1String(task.Caption), actions.*task.Wizard, QStyle::SP_FileDialogNewFolder),
                                0, Qt::AlignLeft);
    int row = 0;
    for (const TTask& task : kTasks) {
        const QString caption = QLatin1String(task.Caption);
        const QString name = QLatin1String(task.Name);
        sessionLayout->addWidget(link(sessions, QStringLiteral("lnk") + name + QStringLiteral("Session"), caption,
                                      actions.*task.Session, QStyle::SP_DialogOpenButton),
                                 row, 0, Qt::AlignLeft);
        const QString convertType = QLatin1String(task.ConvertType);
        // The menu is built once from the list as it stands now; files added later appear only in
        // a newly made dialog.
        TRecentFileList recent;
        recent.SetKey(QLatin1String(task.RecentList));
        auto* arrow = new QToolButton(sessions);
        // Example: "btnTableSessions" for the first entry.
        arrow->setObjectName(QStringLiteral("btn") + QLatin1String(task.RecentList));
        arrow->setArrowType(Qt::DownArrow);
        arrow->setAutoRaise(true);
        // A click on the arrow opens the menu at once.
        arrow->setPopupMode(QToolButton::InstantPopup);
        arrow->setToolTip(QStringLiteral("Recent sessions"));
        // The arrow itself says there is a list; the extra menu mark would only clutter it.
        arrow->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
        auto* menu = new QMenu(arrow);
        for (const QString& file : recent.Items()) {
            QAction* item = menu->addAction(MenuText(file));
            // The data keeps the file name without the doubled ampersands of the caption.
            item->setData(file);
            // convertType and file are captured by value because both are loop locals.
            connect(item, &QAction::triggered, this, [this, convertType, file] { OpenRecent(convertType, file); });
        }
        arrow->setMenu(menu);
        // An arrow with no recent files is disabled.
        arrow->setEnabled(!menu->isEmpty());
        sessionLayout->addWidget(arrow, row, 1);
        ++row;
    }
    // The stretch keeps the wizard links packed at the top of their group.
    wizardLayout->addStretch();

    auto* groups = new QHBoxLayout;
    groups->addWidget(wizards);
    groups->addWidget(sessions);

    auto* notShow = new QCheckBox(QStringLiteral("Do not show on start"), this);
    notShow->setObjectName(QStringLiteral("chkNotShowLaunch"));
    // The box shows the inverse of ShowLaunch.
    notShow->setChecked(!TAppSettings::ShowLaunch());
    // Written at once, so the choice holds even if the program ends without closing this.
    connect(notShow, &QCheckBox::toggled, this, [](bool checked) { TAppSettings::SetNotShowLaunch(checked); });

    auto* buttons = new QDialogButtonBox(this);
    auto* close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("btnClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(notShow);
    bottom->addStretch();
    bottom->addWidget(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(bottom);
}

void TStartTaskDlg::RunAction(QAction* action) {
    accept();
    // The action is alive here: the button's connection used it as context.
    action->trigger();
}

void TStartTaskDlg::OpenRecent(const QString& convertType, const QString& fileName) {
    accept();
    // With no callback set, a recent-file choice only closes the dialog.
    if (FOpenSession) FOpenSession(convertType, fileName);
}
