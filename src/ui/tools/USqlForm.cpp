/*
 * Implements the SQL window: an editor whose statement, selection or script runs on the window's
 * own connection, with query rows in an editable grid and other outcomes in an info pane. RunSql
 * drives a run: BeginWork, then Execute (choose the text, substitute defines, prompt for macros,
 * then RunScript and/or OpenQuery), then SettleWork. Every database call passes through
 * RunOffThread, which sets FBusy, blocks the window's input except Cancel, and rethrows the
 * worker's exception. Commit, Rollback and closing end the pending work, and FCloseWhenDone delays
 * a close until the running call has returned.
 */
#include "ui/tools/USqlForm.h"

#include "base/ULog.h"
#include "db/UDBDictionary.h"
#include "db/UDBHelper.h"
#include "db/UDBObjectFactory.h"
#include "db/USqlStatementSplitter.h"
#include "db/UUniSqlExecutor.h"
#include "dbaccess/UDBConnection.h"
#include "dbaccess/UDBError.h"
#include "dbaccess/UDBQuery.h"
#include "dbaccess/UFieldKindGroups.h"
#include "platform/UBoolText.h"
#include "platform/UException.h"
#include "db/UTableInfo.h"
#include "ui/common/UBackgroundTask.h"
#include "ui/common/UMessageNotifier.h"
#include "db/UStatementSavepoint.h"
#include "ui/tools/UPanDBGrid.h"
#include "ui/tools/USqlWindowConnection.h"
#include "ui/tools/USqlResultModel.h"
#include "ui/tools/UTextViewerForm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFontDialog>
#include <QLabel>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QClipboard>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

// QScintilla's headers use the signals and slots keywords, which this program switches off.
#define signals Q_SIGNALS
#define slots Q_SLOTS
#include <Qsci/qscilexersql.h>
#include <Qsci/qsciscintilla.h>
#undef signals
#undef slots

namespace {

const QString kTitle = QStringLiteral("Tarnlight");
const QString kCancelled = QStringLiteral("The run was cancelled.");
const QString kUncommitted = QStringLiteral("uncommitted");
const QString kSqlFilter = QStringLiteral("Sql file (*.sql)|*.sql");
// Width cap in pixels applied to every result column after a query (see CapColumnWidths).
constexpr int kMaxSqlColumnWidth = 200;

// While statements run off the window thread the window takes no input but its cancel
// button's. Every other window, message box included, goes on answering: none of them uses
// this window's connection.
class TRunInputFilter : public QObject {
public:
    // guarded is the whole window and allowed is its cancel button. Installed on the application,
    // the filter sees the input events of every widget.
    TRunInputFilter(QWidget* guarded, QWidget* allowed) : FGuarded(guarded), FAllowed(allowed) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::Wheel:
            case QEvent::Shortcut:
            case QEvent::ShortcutOverride:
            case QEvent::ContextMenu:
            case QEvent::Drop: {
                // Events reach a window first and its widget next: the widget decides.
                auto* widget = qobject_cast<QWidget*>(watched);
                // Example: a key press on the editor is inside the window and not the cancel
                // button, so it is swallowed. A click in another window passes through.
                if (!widget || !(widget == FGuarded || FGuarded->isAncestorOf(widget))) return false;
                return !(FAllowed && (widget == FAllowed || FAllowed->isAncestorOf(widget)));
            }
            // Paint, timer, resize and other events go on as usual, so the window keeps redrawing
            // during a run.
            default:
                return false;
        }
    }

private:
    QWidget* FGuarded;
    QWidget* FAllowed;
};

// Line and column (both 1-based) of a 1-based character position in text.
void LineAndColumn(const QString& text, int position, int& line, int& column) {
    // Clamping makes position 0 or a position past the end still give a line; at is the number of
    // characters before the position.
    const qsizetype at = std::clamp<qsizetype>(position - 1, 0, text.size());
    line = int(text.left(at).count(u'\n')) + 1;
    const qsizetype lineStart = text.lastIndexOf(u'\n', at - 1) + 1;
    column = int(at - lineStart) + 1;
}

QString DefineLinesBlanked(const QString& text) {
    // Blank instead of removed, so that lines the server names stay the editor's lines.
    const QStringList lines = text.split(u'\n');
    // kept is walked in step with lines. A line that is not the next kept line was a DEFINE line,
    // and an empty line takes its place.
    const QStringList kept = TDefinedValuesParser::WithoutDefineLines(text).split(u'\n');
    // An equal count means no line was removed, and the text is returned unchanged.
    if (kept.size() == lines.size()) return text;
    QStringList result;
    qsizetype k = 0;
    for (const QString& line : lines) {
        if (k < kept.size() && kept[k] == line) {
            result << line;
            ++k;
        } else {
            result << QString();
        }
    }
    return result.join(u'\n');
}

QString Unquoted(const QString& name, const TDBDictionary& dictionary) {
    // A quoted name loses its outer quotes, and doubled quotes become one; its case is kept. An
    // unquoted name is left to the dictionary's NormalizeName.
    if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
        return name.mid(1, name.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return dictionary.NormalizeName(name);
}

// Where edits of a query's rows can go: a select from one table (a where, order by, limit or
// for clause allowed) whose result holds the table's whole primary key.
TSqlResultModel::TEditTarget FindEditTarget(const QString& text, const std::vector<TDBFieldDef>& fields,
                                            TDBDictionary& dictionary) {
    // A name is either a double-quoted identifier with "" escapes, or a letter or underscore
    // followed by word characters or $.
    static const QString name = QStringLiteral("(?:\"(?:[^\"]|\"\")+\"|[A-Za-z_][\\w$]*)");
    // After the table may come only an alias and one trailing clause of the listed kinds. Example:
    // "select * from t, u" fails because nothing can take ", u"; so does a join, whose keyword is
    // taken as the alias and leaves the rest unmatched.
    static const QRegularExpression single(
        QStringLiteral("^\\s*select\\s.+?\\sfrom\\s+(%1)(?:\\.(%1))?(?:\\s+(?:as\\s+)?[A-Za-z_]\\w*)?"
                       "(?:\\s+(?:where|order|limit|offset|for)\\b.*)?\\s*;?\\s*$")
            .arg(name),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    TSqlResultModel::TEditTarget target;
    const QString refused = QStringLiteral("This result cannot be edited: ");
    const auto match = single.match(text);
    if (!match.hasMatch()) {
        target.Refusal = refused + QStringLiteral("it does not come from a single table.");
        return target;
    }
    // Without a schema part the only name is in group 1, and the dictionary's current schema is
    // assumed.
    if (match.captured(2).isEmpty()) {
        target.Table = Unquoted(match.captured(1), dictionary);
        target.Schema = dictionary.GetCurrentSchema();
    } else {
        target.Schema = Unquoted(match.captured(1), dictionary);
        target.Table = Unquoted(match.captured(2), dictionary);
    }
    const auto info = dictionary.GetTableInfo(target.Schema, target.Table);
    // An empty field list is taken to mean that no such table exists.
    if (info->FieldNames.isEmpty()) {
        target.Refusal = refused + QStringLiteral("the table \"%1\" was not found.").arg(target.Table);
        return target;
    }
    auto fieldIndex = [&](const QString& column) {
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i].Name == column) return int(i);
        return -1;
    };
    // Key columns are matched by exact name against the result's fields. KeyColumns holds result
    // column indexes, in the order of the table's fields.
    for (const QString& column : info->FieldNames) {
        if (!BoolFromText(info->PrimaryKeys.Value(column))) continue;
        const int index = fieldIndex(column);
        if (index < 0) {
            target.Refusal = refused + QStringLiteral("the key column \"%1\" is not in the result.").arg(column);
            return target;
        }
        target.KeyColumns.push_back(index);
    }
    if (target.KeyColumns.empty()) {
        target.Refusal = refused + QStringLiteral("the table \"%1\" has no primary key.").arg(target.Table);
        return target;
    }
    for (const TDBFieldDef& field : fields)
        target.Editable.push_back(info->FieldNames.contains(field.Name) && !IsBinaryKind(field.DataType));
    return target;
}

}  // namespace

// FModel is made in the initialiser list because BuildControls hands it to the grid.
TSqlForm::TSqlForm(TMessageNotifier& notifier, QWidget* parent)
    : TMDIChildForm(parent),
      FNotifier(notifier),
      FTextViewer(new TTextViewerForm(this)),
      FModel(new TSqlResultModel(this)) {
    setObjectName(QStringLiteral("TSqlForm"));
    setWindowTitle(QStringLiteral("Query"));
    BuildControls();
}

TSqlForm::~TSqlForm() {
    // The result's cursor goes before the window's children and its connection.
    FModel->Clear();
    FWork.reset();
}

// Builds the toolbar, the editor, a bottom stack with a grid page and an info page, and the status
// bar. RunOffThread and ShowPendingState enable and disable the run, cancel, commit and rollback
// controls made here.
void TSqlForm::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("tlbSql"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout->addWidget(toolbar);
    auto addButton = [&](const QString& name, const QString& text, const QString& hint, QStyle::StandardPixmap icon) {
        auto* button = new QToolButton(toolbar);
        button->setObjectName(name);
        button->setText(text);
        button->setToolTip(hint);
        button->setIcon(style()->standardIcon(icon));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        toolbar->addWidget(button);
        return button;
    };

    QToolButton* load = addButton(QStringLiteral("tbLoad"), QStringLiteral("Open"), QStringLiteral("Open Sql File"),
                                  QStyle::SP_DialogOpenButton);
    connect(load, &QToolButton::clicked, this, &TSqlForm::OpenFile);
    // The recent files drop down from the open button.
    auto* recent = new QMenu(load);
    recent->setObjectName(QStringLiteral("pmSqlFiles"));
    load->setMenu(recent);
    load->setPopupMode(QToolButton::MenuButtonPopup);
    // The menu is rebuilt each time it opens, so it lists the current recent files. A file joins
    // the list only after it has loaded.
    connect(recent, &QMenu::aboutToShow, this, [this, recent] {
        recent->clear();
        for (const QString& file : FMruList.Items())
            recent->addAction(file, this, [this, file] {
                try {
                    LoadSqlFile(file);
                    FMruList.Add(file);
                } catch (const Exception& e) {
                    FNotifier.Message(this, TMessageNotifier::TKind::Error, kTitle, e.Message());
                }
            });
    });

    QToolButton* save = addButton(QStringLiteral("tbSave"), QStringLiteral("Save"), QStringLiteral("Save Sql"),
                                  QStyle::SP_DialogSaveButton);
    connect(save, &QToolButton::clicked, this, &TSqlForm::SaveFile);

    auto* clear = new QAction(QStringLiteral("Clear"), this);
    clear->setObjectName(QStringLiteral("actClear"));
    clear->setToolTip(QStringLiteral("Clear Text"));
    clear->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    connect(clear, &QAction::triggered, this, [this] { FEditor->clear(); });
    QToolButton* clearButton = addButton(QStringLiteral("tbClear"), {}, {}, QStyle::SP_DialogResetButton);
    clearButton->setDefaultAction(clear);

    FRunAction = new QAction(QStringLiteral("Run"), this);
    FRunAction->setObjectName(QStringLiteral("actRunSql"));
    FRunAction->setToolTip(QStringLiteral("Execute"));
    FRunAction->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    FRunAction->setShortcuts({QKeySequence(Qt::Key_F8), QKeySequence(Qt::Key_F5)});
    // WidgetWithChildrenShortcut limits F8 and F5 to this window, so open SQL windows do not share
    // the keys.
    FRunAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(FRunAction, &QAction::triggered, this, &TSqlForm::RunSql);
    addAction(FRunAction);
    QToolButton* run = addButton(QStringLiteral("tbRun"), {}, {}, QStyle::SP_MediaPlay);
    run->setDefaultAction(FRunAction);

    FCancelButton = addButton(QStringLiteral("btnCancel"), QStringLiteral("Cancel"),
                              QStringLiteral("Cancel the running statement"), QStyle::SP_BrowserStop);
    // Enabled only while RunOffThread is running.
    FCancelButton->setEnabled(false);
    connect(FCancelButton, &QToolButton::clicked, this, &TSqlForm::Cancel);

    FCommitAction = new QAction(QStringLiteral("Commit"), this);
    FCommitAction->setObjectName(QStringLiteral("actCommit"));
    FCommitAction->setToolTip(QStringLiteral("Commit the changes of this window"));
    FCommitAction->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    connect(FCommitAction, &QAction::triggered, this, &TSqlForm::Commit);
    addButton(QStringLiteral("tbCommit"), {}, {}, QStyle::SP_DialogApplyButton)->setDefaultAction(FCommitAction);
    FRollbackAction = new QAction(QStringLiteral("Rollback"), this);
    FRollbackAction->setObjectName(QStringLiteral("actRollback"));
    FRollbackAction->setToolTip(QStringLiteral("Undo the changes of this window that are not committed"));
    FRollbackAction->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    connect(FRollbackAction, &QAction::triggered, this, &TSqlForm::Rollback);
    addButton(QStringLiteral("tbRollback"), {}, {}, QStyle::SP_DialogDiscardButton)->setDefaultAction(FRollbackAction);
    FPendingLabel = new QLabel(kUncommitted, toolbar);
    FPendingLabel->setObjectName(QStringLiteral("lblUncommitted"));
    FPendingLabel->setStyleSheet(QStringLiteral("QLabel { color: #b00000; font-weight: bold; padding: 0 8px; }"));
    FPendingLabel->setToolTip(QStringLiteral("This window holds changes that no other session sees until they are committed."));
    // A widget on a tool bar is shown and hidden through its action.
    FPendingAction = toolbar->addWidget(FPendingLabel);
    // With no factory set, HasPendingWork is false, so Commit, Rollback and the label start
    // disabled and hidden.
    ShowPendingState();

    QToolButton* wrap = addButton(QStringLiteral("btnWrap"), QStringLiteral("Wrap"), QStringLiteral("Word Wrap"),
                                  QStyle::SP_ToolBarHorizontalExtensionButton);
    wrap->setCheckable(true);
    connect(wrap, &QToolButton::toggled, this, [this](bool on) {
        FEditor->setWrapMode(on ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
    });

    auto* find = new QAction(QStringLiteral("Find"), this);
    find->setObjectName(QStringLiteral("actFind"));
    find->setShortcut(QKeySequence::Find);
    find->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(find, &QAction::triggered, this, &TSqlForm::Find);
    addAction(find);
    auto* findNext = new QAction(QStringLiteral("Find Next"), this);
    findNext->setObjectName(QStringLiteral("actFindNext"));
    findNext->setShortcut(QKeySequence::FindNext);
    findNext->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(findNext, &QAction::triggered, this, [this] {
        // Find Next falls back to the Find prompt when nothing has been searched for yet or no
        // further match is found.
        if (FLastFind.isEmpty() || !FEditor->findNext()) Find();
    });
    addAction(findNext);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    layout->addWidget(splitter, 1);

    FEditor = new QsciScintilla(splitter);
    FEditor->setObjectName(QStringLiteral("edtSql"));
    FEditor->setUtf8(true);
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(10);
    auto* lexer = new QsciLexerSQL(FEditor);
    lexer->setDefaultFont(font);
    // Every lexer style gets the same font, so text lines up whatever kind of token it is.
    for (int style = 0; style < 32; ++style) lexer->setFont(font, style);
    FEditor->setLexer(lexer);
    FEditor->setMarginsFont(font);
    FEditor->setMarginType(0, QsciScintilla::NumberMargin);
    FEditor->setMarginLineNumbers(0, true);
    // The margin is sized to fit five digits.
    FEditor->setMarginWidth(0, QStringLiteral("00000"));
    FEditor->setAutoIndent(true);
    FEditor->setBraceMatching(QsciScintilla::SloppyBraceMatch);
    FEditor->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* editMenu = new QMenu(this);
    editMenu->setObjectName(QStringLiteral("pmEdit"));
    editMenu->addAction(QStringLiteral("Cu&t"), QKeySequence::Cut, FEditor, &QsciScintilla::cut);
    editMenu->addAction(QStringLiteral("&Copy"), QKeySequence::Copy, FEditor, &QsciScintilla::copy);
    editMenu->addAction(QStringLiteral("&Paste"), QKeySequence::Paste, FEditor, &QsciScintilla::paste);
    editMenu->addAction(QStringLiteral("&Undo"), QKeySequence::Undo, FEditor, &QsciScintilla::undo);
    editMenu->addAction(QStringLiteral("Select &All"), QKeySequence::SelectAll, FEditor,
                        [this] { FEditor->selectAll(); });
    connect(FEditor, &QWidget::customContextMenuRequested, this,
            [this, editMenu](const QPoint& at) { editMenu->popup(FEditor->mapToGlobal(at)); });

    FBottom = new QStackedWidget(splitter);
    FGridPanel = new QWidget(FBottom);
    FGridPanel->setObjectName(QStringLiteral("pnlGrid"));
    auto* gridLayout = new QVBoxLayout(FGridPanel);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    FGrid = new TPanDBGrid(*FModel, FGridPanel);
    FGrid->setObjectName(QStringLiteral("SqlGrid"));
    auto* navigator = new QToolBar(FGridPanel);
    navigator->setObjectName(QStringLiteral("dbnvgr1"));
    navigator->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* post = navigator->addAction(style()->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("Post"), this,
                                         &TSqlForm::PostEdits);
    post->setObjectName(QStringLiteral("actPost"));
    post->setToolTip(QStringLiteral("Post Edit"));
    QAction* cancelEdits = navigator->addAction(style()->standardIcon(QStyle::SP_DialogCancelButton),
                                                QStringLiteral("Cancel Edit"), this, [this] { FModel->CancelEdits(); });
    cancelEdits->setObjectName(QStringLiteral("actCancelEdit"));
    cancelEdits->setToolTip(QStringLiteral("Cancel Edit"));
    gridLayout->addWidget(navigator);
    gridLayout->addWidget(FGrid);
    connect(FGrid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // A double click on a read-only cell explains why it cannot be edited; an editable cell
        // opens its editor instead.
        if (!(FModel->flags(index) & Qt::ItemIsEditable)) RefuseEdit();
    });
    FBottom->addWidget(FGridPanel);
    connect(FGrid, &QTableView::clicked, this,
            [this](const QModelIndex& index) { CellClicked(index.row(), index.column()); });
    // Each batch of rows the model reads updates the record count on the status bar.
    connect(FModel, &QAbstractItemModel::rowsInserted, this, [this] { ShowRecordCount(); });
    connect(FModel, &TSqlResultModel::FetchFailed, this, [this](const QString& message) {
        // A failed fetch is added after the existing status text, leaving the count in view.
        FStatusPanel->setText(FStatusPanel->text() + QStringLiteral("  ") + message);
    });

    auto* gridMenu = new QMenu(this);
    gridMenu->setObjectName(QStringLiteral("pmGrid"));
    QAction* fontItem = gridMenu->addAction(QStringLiteral("Font"), this, &TSqlForm::ChooseGridFont);
    fontItem->setObjectName(QStringLiteral("Font1"));
    auto* copyGrid = new QAction(QStringLiteral("Copy"), this);
    copyGrid->setObjectName(QStringLiteral("actCopyGrid"));
    copyGrid->setToolTip(QStringLiteral("Copy From Grid"));
    copyGrid->setShortcut(QKeySequence::Copy);
    // WidgetShortcut gives these copy and paste keys to the grid only while it has focus, leaving
    // the editor's own copy and paste alone.
    copyGrid->setShortcutContext(Qt::WidgetShortcut);
    connect(copyGrid, &QAction::triggered, this, [this] {
        FGrid->setCursor(Qt::BusyCursor);
        FGrid->CopySelection();
        FGrid->unsetCursor();
    });
    FGrid->addAction(copyGrid);
    gridMenu->addAction(copyGrid);
    auto* pasteGrid = new QAction(QStringLiteral("Paste"), this);
    pasteGrid->setObjectName(QStringLiteral("actPasteGrid"));
    pasteGrid->setToolTip(QStringLiteral("Paste To Grid"));
    pasteGrid->setShortcut(QKeySequence::Paste);
    pasteGrid->setShortcutContext(Qt::WidgetShortcut);
    connect(pasteGrid, &QAction::triggered, this, [this] {
        const QModelIndex index = FGrid->currentIndex();
        if (!index.isValid()) return;
        // setData returns false when the model refuses the edit, as for a read-only result or
        // column.
        if (!FModel->setData(index, QApplication::clipboard()->text())) RefuseEdit();
    });
    FGrid->addAction(pasteGrid);
    gridMenu->addAction(pasteGrid);
    FGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FGrid, &QWidget::customContextMenuRequested, this,
            [this, gridMenu](const QPoint& at) { gridMenu->popup(FGrid->viewport()->mapToGlobal(at)); });

    FInfoPanel = new QWidget(FBottom);
    FInfoPanel->setObjectName(QStringLiteral("pnlInfo"));
    auto* infoLayout = new QVBoxLayout(FInfoPanel);
    infoLayout->setContentsMargins(0, 0, 0, 0);
    FInfo = new QPlainTextEdit(FInfoPanel);
    FInfo->setObjectName(QStringLiteral("memInfo"));
    FInfo->setReadOnly(true);
    FInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    infoLayout->addWidget(FInfo);
    FBottom->addWidget(FInfoPanel);
    // The info page shows first, until a run produces a result.
    FBottom->setCurrentWidget(FInfoPanel);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);

    FStatusBar = new QStatusBar(this);
    FStatusBar->setObjectName(QStringLiteral("SqlStatusBar"));
    FStatusBar->setSizeGripEnabled(false);
    FStatusPanel = new QLabel(FStatusBar);
    FStatusBar->addWidget(FStatusPanel, 1);
    layout->addWidget(FStatusBar);

    FEditor->setFocus();
}

void TSqlForm::SetFactory(TDBObjectFactory& factory) {
    // Must be called before running, since RunSql throws without a factory. Any earlier
    // TSqlWindowConnection is replaced.
    FFactory = &factory;
    FWork = std::make_unique<TSqlWindowConnection>(factory);
}

bool TSqlForm::HasPendingWork() const { return FWork && FWork->HasChanges(); }

bool TSqlForm::PendingLabelShown() const { return FPendingAction->isVisible(); }

void TSqlForm::ShowPendingState() {
    const bool pending = HasPendingWork();
    FCommitAction->setEnabled(pending);
    FRollbackAction->setEnabled(pending);
    FPendingAction->setVisible(pending);
    // PendingWorkChanged fires only when the state changes, not on every call.
    if (pending != FShownPending) {
        FShownPending = pending;
        Q_EMIT PendingWorkChanged();
    }
}

bool TSqlForm::EndWork(bool commit) {
    // Refused while a run is going or before SetFactory; the caller gets false.
    if (FBusy || !FWork) return false;
    // A result being read does not survive a rollback on every server: the rows read so far
    // stay, no more are read.
    if (commit)
        FModel->WaitForFetch();
    else
        FModel->CloseCursor();
    bool ended = true;
    try {
        // The commit or rollback runs off the window thread like any statement, so it can be
        // cancelled.
        RunOffThread([this, commit] { commit ? FWork->Commit() : FWork->Rollback(); });
    } catch (const Exception& e) {
        ShowError(e.Message());
        ended = false;
    }
    // The state is read back from the connection whether or not the call failed.
    ShowPendingState();
    if (ended) FStatusPanel->setText(commit ? QStringLiteral("Committed.") : QStringLiteral("Rolled back."));
    return ended;
}

void TSqlForm::Commit() { EndWork(true); }

void TSqlForm::Rollback() { EndWork(false); }

void TSqlForm::SetSqlText(const QString& text) { FEditor->setText(text); }

QString TSqlForm::SqlText() const { return FEditor->text(); }

// Throws Exception when the file cannot be opened; the content is read as UTF-8.
void TSqlForm::LoadSqlFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot open the file \"%1\": %2").arg(fileName, file.errorString()));
    SetSqlText(QString::fromUtf8(file.readAll()));
}

void TSqlForm::OpenFile() {
    const QString fileName =
        FNotifier.OpenFileName(this, QStringLiteral("Open Sql File"), {}, kSqlFilter, QStringLiteral("sql"));
    if (fileName.isEmpty()) return;
    try {
        LoadSqlFile(fileName);
    } catch (const Exception& e) {
        FNotifier.Message(this, TMessageNotifier::TKind::Error, kTitle, e.Message());
        return;
    }
    FMruList.Add(fileName);
}

void TSqlForm::SaveFile() {
    // An empty editor saves nothing and shows no dialog.
    if (FEditor->text().isEmpty()) return;
    const QString fileName =
        FNotifier.SaveFileName(this, QStringLiteral("Save Sql"), {}, kSqlFilter, QStringLiteral("sql"));
    if (fileName.isEmpty()) return;
    QFile file(fileName);
    // If opening, writing or flushing fails, the file's error string is shown and the file stays
    // out of the recent list.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(FEditor->text().toUtf8()) < 0 ||
        !file.flush()) {
        FNotifier.Message(this, TMessageNotifier::TKind::Error, kTitle,
                          QStringLiteral("Cannot save the file \"%1\": %2").arg(fileName, file.errorString()));
        return;
    }
    file.close();
    FMruList.Add(fileName);
    FNotifier.Message(this, TMessageNotifier::TKind::Information, kTitle,
                      QStringLiteral("Sql File \"") + fileName + QStringLiteral("\" Saved"));
}

QString TSqlForm::InfoText() const { return FInfo->toPlainText(); }

QColor TSqlForm::InfoColor() const { return FInfo->palette().color(QPalette::Text); }

QString TSqlForm::StatusText() const { return FStatusPanel->text(); }

bool TSqlForm::GridShown() const { return FBottom->currentWidget() == FGridPanel; }

void TSqlForm::SetInfo(const QString& text, const QColor& color) {
    FInfo->setPlainText(text);
    QPalette palette = FInfo->palette();
    palette.setColor(QPalette::Text, color);
    FInfo->setPalette(palette);
}

void TSqlForm::AddInfo(const QString& text) { FInfo->appendPlainText(text); }

// The message is added to the text already there rather than replacing it. The color applies to
// the whole pane.
void TSqlForm::ShowError(const QString& message, const QColor& color) {
    AddInfo(message);
    QPalette palette = FInfo->palette();
    palette.setColor(QPalette::Text, color);
    FInfo->setPalette(palette);
    ShowGrid(false);
}

void TSqlForm::ShowGrid(bool show) { FBottom->setCurrentWidget(show ? FGridPanel : FInfoPanel); }

bool TSqlForm::IsQueryText(const QString& text) {
    const QString t = text.trimmed().toLower();
    return t.startsWith(QLatin1String("select")) || t.startsWith(QLatin1String("pragma"));
}

bool TSqlForm::MayCountQuery(const QString& text) {
    return !text.trimmed().toLower().startsWith(QLatin1String("pragma")) &&
           !text.toLower().contains(QLatin1String(" pivot"));
}

QString TSqlForm::SecondsText(qint64 milliseconds) {
    // Example: 1234 ms gives 1.234, written with the system locale's decimal separator.
    return QLocale::system().toString(double(milliseconds) / 1000.0, 'g', 15);
}

QString TSqlForm::PositionText(const QString& text, int position, int baseLine, int baseColumn) {
    if (position <= 0) return {};
    int line = 0, column = 0;
    LineAndColumn(text, position, line, column);
    if (line == 1) column += baseColumn;
    line += baseLine;
    FEditor->setCursorPosition(line - 1, column - 1);
    return QStringLiteral("Line %1, column %2").arg(line).arg(column);
}

void TSqlForm::RunOffThread(const std::function<void()>& work) {
    // The filter lives in this frame. It is removed before returning even when work throws,
    // because the exception is held until the window's state is restored.
    TRunInputFilter filter(this, FCancelButton);
    qApp->installEventFilter(&filter);
    FBusy = true;
    FCancelButton->setEnabled(true);
    FRunAction->setEnabled(false);
    FEditor->viewport()->setCursor(Qt::BusyCursor);
    std::exception_ptr error;
    try {
        // Events keep being delivered during the wait; that is what lets the cancel button act
        // while input elsewhere is filtered.
        TBackgroundTask::RunAndWait(work, true);
    } catch (...) {
        error = std::current_exception();
    }
    FEditor->viewport()->setCursor(Qt::IBeamCursor);
    FRunAction->setEnabled(true);
    FCancelButton->setEnabled(false);
    FBusy = false;
    qApp->removeEventFilter(&filter);
    // WorkEnded fires before the rethrow, so listeners also hear when a failed call has ended.
    Q_EMIT WorkEnded();
    // Closing was asked for meanwhile: once the run has come back to the event loop.
    if (FCloseWhenDone)
        QMetaObject::invokeMethod(
            this, [this] {
                // Checked again when the queued call runs, because another run may have begun by
                // then.
                if (FBusy || !FCloseWhenDone) return;
                FCloseWhenDone = false;
                // Inside an MDI area the frame is closed so the subwindow goes too. closeEvent
                // then runs with FBusy false.
                if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
                    frame->close();
                else
                    close();
            },
            Qt::QueuedConnection);
    if (error) std::rethrow_exception(error);
}

bool TSqlForm::OfferToCancel(const QString& question) {
    // With nothing running the caller may go on at once. Any answer but Yes leaves the run alone
    // and tells the caller to stop.
    if (!FBusy) return true;
    if (FNotifier.Question(this, kTitle,
                           QStringLiteral("A statement is still running in \"%1\".\r\n").arg(windowTitle()) + question) !=
        TMessageNotifier::TAnswer::Yes)
        return false;
    Cancel();
    return true;
}

void TSqlForm::CancelWork() { Cancel(); }

void TSqlForm::Cancel() {
    if (!FBusy || !FWork) return;
    // Cancel only sets the flag and asks the connection to cancel. The work sees FCancelRequested
    // at its next check, after each script statement or after a query opens, and throws
    // kCancelled.
    FCancelRequested = true;
    FWork->Cancel();
}

TSqlForm::TRunText TSqlForm::TextToRun() const {
    TRunText run;
    // A selection that is not blank runs as it stands, with its start as the base position. A
    // blank selection is treated as no selection.
    if (FEditor->hasSelectedText()) {
        int lineTo = 0, indexTo = 0;
        FEditor->getSelection(&run.BaseLine, &run.BaseColumn, &lineTo, &indexTo);
        run.Text = FEditor->selectedText();
        if (!run.Text.trimmed().isEmpty()) return run;
        run = TRunText();
    }
    const QString all = FEditor->text();
    int cursorLine = 0, cursorIndex = 0;
    FEditor->getCursorPosition(&cursorLine, &cursorIndex);
    const auto [first, last] = StatementLinesAt(all, cursorLine);
    // If the cursor is on a blank line, or the text is one block, the whole text runs with base 0,
    // 0.
    if (first < 0) {
        run.Text = all;
        return run;
    }
    QStringList lines = all.split(u'\n');
    // Otherwise the block around the cursor between blank lines runs, based at its first line and
    // column 0.
    run.Text = lines.mid(first, last - first + 1).join(u'\n');
    run.BaseLine = first;
    return run;
}

std::pair<int, int> TSqlForm::StatementLinesAt(const QString& text, int line) {
    const QStringList lines = text.split(u'\n');
    const auto blank = [&](int i) { return lines[i].trimmed().isEmpty(); };
    if (line < 0 || line >= int(lines.size()) || blank(line)) return {-1, -1};
    int first = line, last = line;
    while (first > 0 && !blank(first - 1)) --first;
    while (last + 1 < int(lines.size()) && !blank(last + 1)) ++last;
    // A text of one block is the whole text.
    for (int i = 0; i < int(lines.size()); ++i)
        if ((i < first || i > last) && !blank(i)) return {first, last};
    return {-1, -1};
}

void TSqlForm::RunSql() {
    if (FBusy) return;
    // Throws rather than reporting, so callers such as RunModal show the message.
    if (!FFactory || !FWork) throw Exception(QStringLiteral("The SQL window is not bound to a database."));
    FAffectedRows = 0;
    FElapsedMs = 0;
    // -1 means the count is not known yet.
    FRecordCount = -1;
    FRanChanges = false;
    QElapsedTimer timer;
    timer.start();
    FStatusPanel->clear();
    SetInfo(QStringLiteral("Executing..."), Qt::black);
    // Counting is decided on the whole text, also when only a selection runs.
    FRecordCounting = FFactory->GetDictionary()->Helper().CanCountRecords(FEditor->text());
    FCancelRequested = false;
    // The last result's cursor closes before anything else runs on the connection.
    FModel->Clear();
    try {
        // If BeginWork fails, the run ends before any statement, and its message replaces
        // "Executing...".
        RunOffThread([this] { FWork->BeginWork(); });
    } catch (const Exception& e) {
        SetInfo(e.Message(), Qt::red);
        ShowGrid(false);
        return;
    }
    Execute();
    try {
        // Only RunScript sets FRanChanges. A failure here is added to the info, while what the run
        // showed stays.
        RunOffThread([this] { FWork->SettleWork(FRanChanges); });
    } catch (const Exception& e) {
        AddInfo(e.Message());
    }
    ShowPendingState();
    FElapsedMs = timer.elapsed();
    QStringList lines = FInfo->toPlainText().split(u'\n');
    // The first info line is the "Executing..." placeholder, or its progress form. It is dropped,
    // and the rest keeps the color the run left.
    lines.removeFirst();
    const QColor color = InfoColor();
    SetInfo(lines.join(u'\n'), color);
    // A query result shows the grid and the count. Otherwise the affected rows and the seconds are
    // added below any messages.
    if (FModel->HasResult()) {
        ShowGrid(true);
        FGrid->CapColumnWidths(kMaxSqlColumnWidth);
        ShowRecordCount();
    } else {
        ShowGrid(false);
        AddInfo(QString::number(FAffectedRows) + QStringLiteral(" Affected"));
        AddInfo(SecondsText(FElapsedMs) + QStringLiteral(" seconds. "));
    }
}

void TSqlForm::ShowRecordCount() {
    if (!FModel->HasResult()) return;
    // The rows are counted as the cursor hands them over: exact once it is read to its end,
    // a lower bound before. The statement itself never runs a second time to count.
    const qint64 read = FModel->rowCount();
    // canFetchMore false means the cursor is read to its end. Example: 100 rows read with more to
    // come shows "100+ record(s)".
    const bool complete = !FModel->canFetchMore();
    FRecordCount = complete ? read : -1;
    QString text;
    // Without counting only the seconds are shown.
    if (FRecordCounting)
        text = QString::number(read) + (complete ? QString() : QStringLiteral("+")) + QStringLiteral(" record(s)  ");
    FStatusPanel->setText(text + SecondsText(FElapsedMs) + QStringLiteral(" second(s)"));
}

void TSqlForm::Execute() {
    const TRunText run = TextToRun();
    QString text = run.Text;
    int baseLine = run.BaseLine, baseColumn = run.BaseColumn;
    TLog::GetLogger().Debug(text);
    QPalette palette = FInfo->palette();
    palette.setColor(QPalette::Text, Qt::black);
    FInfo->setPalette(palette);
    ShowGrid(false);

    // Only DEFINE lines inside the run text count; definitions elsewhere in the editor are not
    // seen.
    FParser.CollectDefines(text);
    text = FParser.ApplyDefines(text);
    // Each remaining name is asked for once. Cancelling the prompt puts an empty value in its
    // place.
    for (const QString& name : TDefinedValuesParser::MacroNames(text)) {
        QString value;
        if (!FNotifier.InputText(this, QStringLiteral("Set Value"),
                                 QStringLiteral("Enter value for \"") + name + QStringLiteral("\""), value))
            value.clear();
        text = TDefinedValuesParser::ReplaceMacro(text, name, value);
    }
    // The lines are blanked after substitution, so the values they define have already been used.
    text = DefineLinesBlanked(text);

    if (!IsQueryText(text)) {
        // A script whose last statement is a query shows that query's rows after the rest ran.
        const auto dialect = FFactory->GetConnection().ProviderName().compare(QLatin1String("Oracle"), Qt::CaseInsensitive) == 0
                                 ? TSqlStatementSplitter::Oracle
                                 : TSqlStatementSplitter::Postgres;
        const auto statements = TSqlStatementSplitter::Split(text, dialect);
        // lastAt is where the last statement's text last occurs in text; it is -1 when that text
        // does not occur there verbatim.
        const qsizetype lastAt = statements.isEmpty() ? -1 : text.lastIndexOf(statements.constLast().Text);
        // The whole text runs as a script with no grid when there is a single statement, when the
        // last statement is not a query, or when it cannot be located.
        if (statements.size() < 2 || lastAt < 0 || !IsQueryText(statements.constLast().Text)) {
            RunScript(text, baseLine, baseColumn);
            return;
        }
        // The statements before the final query run first as a script; if they fail, the query
        // does not run.
        if (!RunScript(text.left(lastAt), baseLine, baseColumn)) return;
        const int lineOffset = int(text.left(lastAt).count(u'\n'));
        const int columnOffset = int(lastAt - (text.lastIndexOf(u'\n', lastAt - 1) + 1));
        // Example: a query starting at index 4 of the script's third line gives lineOffset 2 and
        // columnOffset 4, so baseLine grows by 2 and baseColumn becomes 4. Only on the first line
        // is the selection's own column added.
        baseColumn = columnOffset + (lineOffset == 0 ? baseColumn : 0);
        baseLine += lineOffset;
        text = statements.constLast().Text;
    }
    if (!MayCountQuery(text)) FRecordCounting = false;
    try {
        OpenQuery(text, baseLine, baseColumn);
    } catch (const Exception& e) {
        QString shown = e.Message();
        // Only a TDBError carries a server position; other exceptions show their message alone.
        if (const auto* dbError = dynamic_cast<const TDBError*>(&e)) {
            const QString where = PositionText(text, dbError->Position(), baseLine, baseColumn);
            if (!where.isEmpty()) shown += u'\n' + where;
        }
        ShowError(shown);
    }
}

// The query, rows and edit target are built on the worker thread. They reach the model only after
// RunOffThread returns, so if anything throws the model stays as RunSql cleared it.
void TSqlForm::OpenQuery(const QString& text, int baseLine, int baseColumn) {
    (void)baseLine, (void)baseColumn;
    std::unique_ptr<TDBQuery> query;
    std::vector<TDBRow> rows;
    TSqlResultModel::TEditTarget target;
    RunOffThread([&] {
        TDBConnection& connection = FWork->Connection();
        // Under a savepoint: a query that fails leaves the window's changes usable.
        TStatementSavepoint::Run(connection, [&] {
            query = std::make_unique<TDBQuery>(connection);
            query->SetParamCheck(false);
            // The query's fetch size is set to the model's FetchStep.
            query->SetFetchRows(TSqlResultModel::FetchStep);
            query->SetSQL(text);
            query->Open();
        });
        // A cancel that arrives while the query opens stops the run here, before any rows are
        // read.
        if (FCancelRequested) throw Exception(kCancelled);
        TSqlResultModel::ReadRows(*query, rows);
        // Failing to find an edit target does not fail the query. The result shows read-only with
        // the reason, unless the failure came from a cancel, which propagates.
        try {
            TStatementSavepoint::Run(connection,
                                     [&] { target = FindEditTarget(text, query->Fields(), FWork->Dictionary()); });
        } catch (const Exception& e) {
            if (FCancelRequested) throw;
            target.Refusal = QStringLiteral("This result cannot be edited: ") + e.Message();
        }
    });
    FModel->SetResult(std::move(query), std::move(rows));
    FModel->SetEditTarget(std::move(target));
}

// Returns false after showing the error. sum is the total of the positive row counts the
// statements reported.
bool TSqlForm::RunScript(const QString& text, int baseLine, int baseColumn) {
    TUniSqlExecutor executor(&FWork->Connection());
    executor.SetStatementSavepoints(true);
    qint64 sum = 0;
    executor.SetAfterStatement([&](qint64 rows) {
        if (rows > 0) {
            sum += rows;
            // The callback runs on the worker thread, so progress is queued to the window. It
            // shows only when the running sum lands exactly on a multiple of 1000. Example:
            // one-row statements update it at 1000, 2000 and so on.
            if (sum % 1000 == 0)
                QMetaObject::invokeMethod(
                    this, [this, sum] { SetInfo(QStringLiteral("Executing... ") + QString::number(sum) + QStringLiteral(" Affected"), Qt::black); },
                    Qt::QueuedConnection);
        }
        // Checked after every statement, so a cancel also takes effect between statements.
        if (FCancelRequested) throw Exception(kCancelled);
    });
    // Whatever ran may have changed something; the server tells after the run.
    FRanChanges = true;
    try {
        RunOffThread([&] { executor.Execute(text); });
    } catch (const Exception& e) {
        QString shown = e.Message();
        if (executor.FailedLine() > 0 && executor.FailedPosition() > 0) {
            // The statement's first line is the script's line FailedLine; a statement that does not
            // start its line starts where its first line's text stands in it.
            const QStringList lines = text.split(u'\n');
            const QString firstLine = executor.FailedStatement().section(u'\n', 0, 0);
            const QString scriptLine = lines.value(executor.FailedLine() - 1);
            // Example: a script line "  x; insert ..." with the statement's first line "insert
            // ..." gives startColumn 5. If the line is not found, 0 is used.
            const int startColumn = int(std::max<qsizetype>(0, scriptLine.indexOf(firstLine)));
            // FailedLine is 1-based within text and baseLine is 0-based, so line stays 0-based, as
            // PositionText expects.
            const int line = baseLine + executor.FailedLine() - 1;
            const QString where = PositionText(executor.FailedStatement(), executor.FailedPosition(), line,
                                               startColumn + (executor.FailedLine() == 1 ? baseColumn : 0));
            if (!where.isEmpty()) shown += u'\n' + where;
        }
        ShowError(shown);
        // An empty line separates this error from whatever comes next.
        AddInfo(QString());
        // Rows from statements that succeeded before the failure are still counted.
        FAffectedRows = sum;
        return false;
    }
    // What ran before a failure stays in the window's transaction.
    FAffectedRows = sum;
    return true;
}

// Memo kinds show their text. Binary kinds show upper-case hex: bytes 0x0A 0xFF give "0AFF". Other
// kinds show nothing.
void TSqlForm::CellClicked(int row, int column) {
    if (row < 0 || column < 0 || column >= FModel->columnCount()) return;
    const TFieldType kind = FModel->Field(column).DataType;
    const TDBValue& value = FModel->Value(row, column);
    if (kind == TFieldType::ftMemo || kind == TFieldType::ftWideMemo)
        FTextViewer->ShowText(value.Text);
    else if (IsBinaryKind(kind))
        FTextViewer->ShowText(QString::fromLatin1(value.Bytes.toHex().toUpper()));
}

void TSqlForm::RefuseEdit() {
    // A refusal from the model applies to the whole result. An empty one means the result is
    // editable and only this column is not.
    const QString refusal = FModel->EditTarget().Refusal.isEmpty()
                                ? QStringLiteral("This column cannot be edited: it is not a column of the table, or it holds bytes.")
                                : FModel->EditTarget().Refusal;
    FNotifier.Message(this, TMessageNotifier::TKind::Warning, kTitle, refusal);
}

void TSqlForm::PostEdits() {
    if (!FModel->HasEdits() || FBusy || !FWork) return;
    // The fetch under way is waited for before the connection is used for writing.
    FModel->WaitForFetch();
    try {
        // BeginWork, the writes and SettleWork run in one worker call. AcceptEdits clears the
        // edits only when all three succeed.
        RunOffThread([this] {
            FWork->BeginWork();
            FModel->WriteEdits(FWork->Connection(), FWork->Helper());
            FWork->SettleWork(true);
        });
        FModel->AcceptEdits();
        ShowPendingState();
    } catch (const Exception& e) {
        ShowPendingState();
        // The whole post is undone; the edits stay in the grid to be corrected or cancelled.
        AddInfo(e.Message());
        AddInfo(QString());
        QPalette palette = FInfo->palette();
        palette.setColor(QPalette::Text, Qt::red);
        FInfo->setPalette(palette);
        FStatusPanel->setText(e.Message());
    }
}

void TSqlForm::Find() {
    QString text = FLastFind;
    // A cancelled prompt or empty text leaves FLastFind unchanged.
    if (!FNotifier.InputText(this, QStringLiteral("Find"), QStringLiteral("Text to find:"), text) || text.isEmpty())
        return;
    FLastFind = text;
    // Plain text search, not case sensitive, not whole words, wrapping around at the end.
    if (!FEditor->findFirst(text, false, false, false, true))
        FNotifier.Message(this, TMessageNotifier::TKind::Information, kTitle,
                          QStringLiteral("Cannot find \"") + text + QStringLiteral("\"."));
}

void TSqlForm::ChooseGridFont() {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, FGrid->font(), this);
    if (ok) FGrid->setFont(font);
}

void TSqlForm::RunModal() {
    // The window is made top-level, application modal and 900 by 600, centred on the primary
    // screen.
    setParent(parentWidget(), Qt::Window);
    setWindowModality(Qt::ApplicationModal);
    resize(900, 600);
    move(QApplication::primaryScreen()->availableGeometry().center() - rect().center());
    // Shown before the run, so the statement can be watched and cancelled; the window above
    // it takes no input meanwhile.
    QEventLoop loop;
    bool closed = false;
    // The loop ends on Closed. closed covers a window that closed during RunSql: its Closed came
    // before exec, which would otherwise never return.
    connect(this, &TSqlForm::Closed, &loop, [&] {
        closed = true;
        loop.quit();
    });
    show();
    try {
        RunSql();
    } catch (const Exception& e) {
        ShowError(e.Message());
    }
    if (!closed) loop.exec();
}

// Yes commits, No rolls back and Cancel keeps the window. A failed commit or rollback also keeps
// it open, since EndWork returns false.
bool TSqlForm::AskToEndWork() {
    if (!HasPendingWork()) return true;
    const TMessageNotifier::TAnswer answer = FNotifier.Question(
        this, kTitle,
        QStringLiteral("\"%1\" holds changes that are not committed.\r\nCommit them before closing?\r\n"
                       "No: they are rolled back.")
            .arg(windowTitle()),
        true);
    if (answer == TMessageNotifier::TAnswer::Cancel) return false;
    return EndWork(answer == TMessageNotifier::TAnswer::Yes);
}

void TSqlForm::closeEvent(QCloseEvent* event) {
    // While busy the close is refused either way. A Yes sets FCloseWhenDone, and RunOffThread then
    // closes the window after the call returns.
    if (IsBusy()) {
        // The statement is cancelled and the window closes once it has ended.
        event->ignore();
        if (OfferToCancel(QStringLiteral("Cancel it and close the window?"))) FCloseWhenDone = true;
        return;
    }
    if (!AskToEndWork()) {
        event->ignore();
        return;
    }
    // The result's cursor is cleared before the connection closes.
    FModel->Clear();
    if (FWork) FWork->Close();
    TMDIChildForm::closeEvent(event);
    // Closed is emitted only when the base handler left the close accepted.
    if (event->isAccepted()) Q_EMIT Closed();
}
