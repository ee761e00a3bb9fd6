#pragma once

#include "schema/UTableDesign.h"
#include "schema/UTableDesigner.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QWidget;
class TDBDictionary;
class TMessageNotifier;
class TSqlMessageForm;
class TTableCreator;

// The table designer: columns and indexes of a new table, or the structure of an existing
// one (view-only). "View SQL" shows the statements the side's creator would run, which can
// also be saved as a script; OK checks the design and creates the table.
class TCreateTableDlg : public QDialog, public TTableDesigner {
    Q_OBJECT
public:
    explicit TCreateTableDlg(TMessageNotifier& notifier, QWidget* parent = nullptr);
    ~TCreateTableDlg() override;

    void SetViewOnly(bool viewOnly);
    bool Created() const { return FCreated; }

    // TTableDesigner
    void SetTableCreator(TTableCreator* creator) override;
    void FillSchemas(TDBDictionary* dictionary) override;
    void SetTableName(const QString& name) override;
    QString GetTableName() const override;
    void SetSourceFields(const TNameValueList* fields) override;
    void FillFromSourceFields() override;
    void FillFromTableInfo(const TTableInfo& info) override;
    bool ShowModal() override;

    void SelectSchema(const QString& name);
    // The design as the grids hold it.
    TTableDesign& Design() { return FDesign; }
    // Row buttons of both pages.
    void InsertColumn();
    void DeleteColumn();
    void InsertIndex();
    void DeleteIndex();
    void ViewSql();
    void ViewForm();
    // Checks the design; on a problem shows it and focuses its place.
    bool ValidateDesign();
    // Runs the creator's statements and shows the outcome; true when the table was made.
    bool CreateTable();
    // What OK does: in view-only mode close; otherwise validate, create, close when created.
    void Ok();
    // The result window of the last CreateTable (tests look at it).
    TSqlMessageForm& MessageForm() const { return *FMessageForm; }
    // Shows the result window; tests replace it to avoid a modal window.
    std::function<void(TSqlMessageForm&)> ShowMessageForm;

private:
    void FillGrids();
    void ColumnEdited(int row, int column);
    void IndexEdited(int row, int column);
    void FieldTypeModeChanged(const QString& mode);
    void SaveSql();
    void FocusProblem(const TTableDesign::TProblem& problem);

    TMessageNotifier& FNotifier;
    TTableCreator* FCreator = nullptr;
    const TNameValueList* FSourceFields = nullptr;
    TTableDesign FDesign;
    bool FViewOnly = false;
    bool FCreated = false;
    bool FFilling = false;
    QLabel* FSchemaLabel;
    QComboBox* FSchemas;
    QLineEdit* FTableName;
    QComboBox* FFieldTypeMode;
    QTabWidget* FPages;
    QTableWidget* FColumns;
    QTableWidget* FIndexes;
    QList<QToolButton*> FRowButtons;
    QWidget* FDesignPanel;
    QWidget* FSqlPanel;
    QPlainTextEdit* FSql;
    QToolButton* FChangeView;
    TSqlMessageForm* FMessageForm;
};
