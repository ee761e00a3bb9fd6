#pragma once

#include "ui/common/UMDIChildForm.h"
#include "ui/tools/UDefinedValuesParser.h"
#include "ui/tools/USqlMruList.h"

#include <QColor>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <utility>

class QAction;
class QLabel;
class QPlainTextEdit;
class QStackedWidget;
class QStatusBar;
class QToolButton;
class QsciScintilla;
class TDBObjectFactory;
class TMessageNotifier;
class TPanDBGrid;
class TSqlResultModel;
class TSqlWindowConnection;
class TTextViewerForm;

// A query window on one side's server: an SQL editor whose text (or selection) runs as a
// query, whose rows show in a grid read as the user scrolls, or as a script, whose affected
// rows are counted. The window works on a connection of its own (TSqlWindowConnection): what
// it changes stays in its own transaction, seen by nobody else, until Commit or Rollback;
// meanwhile its tab says "uncommitted", and closing it asks what to do with the changes.
// Statements run off the window thread; while they run the window repaints, only its cancel
// button takes input, and it refuses to close.
class TSqlForm : public TMDIChildForm {
    Q_OBJECT
public:
    explicit TSqlForm(TMessageNotifier& notifier, QWidget* parent = nullptr);
    ~TSqlForm() override;

    // Binds the window to a side (not owned); called once, right after creation.
    void SetFactory(TDBObjectFactory& factory);
    void SetSqlText(const QString& text);
    QString SqlText() const;
    // The editor loads the file (UTF-8); throws Exception when it cannot be read.
    void LoadSqlFile(const QString& fileName);

    // The "Run" command: runs exactly the selected text; without a selection the statement
    // under the cursor (the block of lines without a blank line that holds the cursor's line,
    // when the text has more than one such block); else the whole text.
    void RunSql();
    // End the window's transaction: its changes become visible to everyone, or are undone.
    void Commit();
    void Rollback();
    // Whether the window holds changes that are not committed (its tab says so).
    bool HasPendingWork() const override;
    // As a window of its own, centred on the screen and modal: shown, runs, and stays until
    // closed.
    void RunModal();
    // Stops the running statement (the server ends it with its cancel error) and the script.
    void Cancel();
    bool IsBusy() const override { return FBusy; }
    void CancelWork() override;
    // While a statement runs: asks whether to cancel it (the question follows the line that
    // names the window); true when it was cancelled or nothing runs.
    bool OfferToCancel(const QString& question);

    // Writes the grid's edits to the table (the navigator's "Post"); an error shows in red in
    // the info memo and the status bar, and nothing of the post is written.
    void PostEdits();

    // "Open Sql File" and "Save Sql".
    void OpenFile();
    void SaveFile();

    // What the window shows, for the tests and the grid's commands.
    QString InfoText() const;
    QColor InfoColor() const;
    QString StatusText() const;
    bool GridShown() const;
    bool RecordCounting() const { return FRecordCounting; }
    // The rows of the result once its cursor was read to the end; -1 before.
    qint64 AffectedRows() const { return FAffectedRows; }
    qint64 RecordCount() const { return FRecordCount; }
    TSqlResultModel& Model() const { return *FModel; }
    TPanDBGrid& Grid() const { return *FGrid; }
    QsciScintilla& Editor() const { return *FEditor; }
    QAction& RunAction() const { return *FRunAction; }
    QToolButton& CancelButton() const { return *FCancelButton; }
    QAction& CommitAction() const { return *FCommitAction; }
    QAction& RollbackAction() const { return *FRollbackAction; }
    bool PendingLabelShown() const;
    // The lines (0-based, first and last) of the statement block holding line, or -1, -1 when
    // line is blank or the text is a single block.
    static std::pair<int, int> StatementLinesAt(const QString& text, int line);
    TSqlMruList& SqlFileList() { return FMruList; }

    // Whether a statement text runs as a query (select or pragma) or as a script, and whether
    // its rows may be counted; text is the statement as it will run.
    static bool IsQueryText(const QString& text);
    static bool MayCountQuery(const QString& text);
    // The elapsed time as the window prints it: seconds in the user's locale, no fixed decimals.
    static QString SecondsText(qint64 milliseconds);

Q_SIGNALS:
    // The window closed (the modal loop of RunModal ends with it).
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    struct TRunText {
        QString Text;
        int BaseLine = 0;    // where Text starts in the editor (0-based)
        int BaseColumn = 0;
    };
    TRunText TextToRun() const;
    // The run: defines, macros, then the query or the script.
    void Execute();
    void ShowRecordCount();
    // Shows whether changes are pending (commands, label) and tells the tab when that changed.
    void ShowPendingState();
    // Commits or rolls back; false when that failed (the error is shown).
    bool EndWork(bool commit);
    // Before closing: changes pending are committed or rolled back as the user answers; false
    // when the user cancels.
    bool AskToEndWork();
    // False when a statement failed (its error is shown).
    bool RunScript(const QString& text, int baseLine, int baseColumn);
    void OpenQuery(const QString& text, int baseLine, int baseColumn);
    // Runs work off the window thread, the window live and only the cancel button taking
    // input, and raises the work's error here.
    void RunOffThread(const std::function<void()>& work);
    void SetInfo(const QString& text, const QColor& color);
    void AddInfo(const QString& text);
    void ShowError(const QString& message, const QColor& color = Qt::red);
    void ShowGrid(bool show);
    void CellClicked(int row, int column);
    void Find();
    void RefuseEdit();
    void ChooseGridFont();
    // Where an error the server placed at position (1-based, in text) lies in the editor.
    QString PositionText(const QString& text, int position, int baseLine, int baseColumn);

    TMessageNotifier& FNotifier;
    TDBObjectFactory* FFactory = nullptr;
    std::unique_ptr<TSqlWindowConnection> FWork;
    TDefinedValuesParser FParser;
    TSqlMruList FMruList;
    TTextViewerForm* FTextViewer;
    TSqlResultModel* FModel;

    QsciScintilla* FEditor;
    QStackedWidget* FBottom;
    QWidget* FGridPanel;
    TPanDBGrid* FGrid;
    QWidget* FInfoPanel;
    QPlainTextEdit* FInfo;
    QStatusBar* FStatusBar;
    QLabel* FStatusPanel;
    QAction* FRunAction;
    QToolButton* FCancelButton;
    QAction* FCommitAction;
    QAction* FRollbackAction;
    QLabel* FPendingLabel;
    QAction* FPendingAction;
    bool FShownPending = false;
    bool FCloseWhenDone = false;
    bool FRanChanges = false;
    QString FLastFind;

    bool FBusy = false;
    std::atomic<bool> FCancelRequested{false};
    bool FRecordCounting = false;
    qint64 FRecordCount = -1;
    qint64 FAffectedRows = 0;
    qint64 FElapsedMs = 0;
};
