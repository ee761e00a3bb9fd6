/*
 * Lets the user design a table and create it through a TTableCreator. FDesign holds the design;
 * the grids only show it: FillGrids rewrites them from FDesign with FFilling set, and user edits
 * flow back through ColumnEdited and IndexEdited, while the name and schema controls write into
 * FDesign as they change. SetTableCreator must come first, since it sets the type editor, hides
 * unsupported columns and fills the type modes, and FillFromSourceFields, FillFromTableInfo,
 * ViewSql and OK all use *FCreator. OK validates the design, builds and executes it in a
 * background task, shows the outcome in the message form and accepts on success; ShowModal reports
 * whether a table was created.
 */
#include "ui/tools/UCreateTableDlg.h"

#include "db/UDBDictionary.h"
#include "platform/UBoolText.h"
#include "platform/UException.h"
#include "platform/UNameValueList.h"
#include "schema/UTableCreator.h"
#include "ui/common/UBackgroundTask.h"
#include "ui/common/UMessageNotifier.h"
#include "ui/tools/USqlMessageForm.h"

#include <QComboBox>
#include <QSaveFile>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The "Data Type" cell offers the creator's type names and takes any typed text
// ("number(10,2)").
class TTypeDelegate : public QStyledItemDelegate {
public:
    // The type names are copied once, when SetTableCreator installs the delegate.
    TTypeDelegate(const QStringList& types, QObject* parent) : QStyledItemDelegate(parent), FTypes(types) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* box = new QComboBox(parent);
        box->setEditable(true);
        box->addItems(FTypes);
        return box;
    }
    // An editable combo takes any text here, even one not in its list.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        static_cast<QComboBox*>(editor)->setCurrentText(index.data().toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        // Commits the combo's text, whether typed or chosen from the list.
        model->setData(index, static_cast<QComboBox*>(editor)->currentText());
    }
    QStringList FTypes;
};

// A fixed, non-editable choice between "UNIQUE" and "NON_UNIQUE" for the index type column.
class TIndexTypeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* box = new QComboBox(parent);
        box->addItems({QStringLiteral("UNIQUE"), QStringLiteral("NON_UNIQUE")});
        return box;
    }
    // On a non-editable combo, text matching no item leaves the first item current, so an unknown
    // cell text is committed as "UNIQUE".
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        static_cast<QComboBox*>(editor)->setCurrentText(index.data().toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        model->setData(index, static_cast<QComboBox*>(editor)->currentText());
    }
};

QTableWidgetItem* TextItem(const QString& text) {
    return new QTableWidgetItem(text);
}

QTableWidgetItem* CheckItem(bool checked) {
    auto* item = new QTableWidgetItem;
    // Without ItemIsEditable the cell only toggles its check; a toggle raises cellChanged, which
    // ColumnEdited reads through checkState.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

QToolButton* RowButton(const QString& name, const QString& text, const QString& hint, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    return button;
}
}  // namespace

TCreateTableDlg::TCreateTableDlg(TMessageNotifier& notifier, QWidget* parent)
    : QDialog(parent), FNotifier(notifier), FMessageForm(new TSqlMessageForm(this)) {
    setObjectName(QStringLiteral("TCreateTableDlg"));
    setWindowTitle(QStringLiteral("Create Table"));
    // CreateTable shows its result through ShowMessageForm; by default it runs the form modally
    // with exec.
    ShowMessageForm = [](TSqlMessageForm& form) { form.exec(); };

    FSchemaLabel = new QLabel(QStringLiteral("Schema"), this);
    FSchemas = new QComboBox(this);
    FSchemas->setObjectName(QStringLiteral("cbbSchema"));
    FTableName = new QLineEdit(this);
    FTableName->setObjectName(QStringLiteral("edtTableName"));
    FFieldTypeMode = new QComboBox(this);
    FFieldTypeMode->setObjectName(QStringLiteral("cbbFieldTypeMode"));
    auto* form = new QFormLayout;
    form->addRow(FSchemaLabel, FSchemas);
    form->addRow(QStringLiteral("Table Name"), FTableName);
    form->addRow(QStringLiteral("Field Type "), FFieldTypeMode);

    // setItem places cells by TTableDesign's column numbers, while these labels are placed by
    // position.
    FColumns = new QTableWidget(0, 6, this);
    FColumns->setObjectName(QStringLiteral("grdColumns"));
    FColumns->setHorizontalHeaderLabels({QStringLiteral("Field Name"), QStringLiteral("Data Type"),
                                         QStringLiteral("Default "), QStringLiteral("Not Null"),
                                         QStringLiteral("Primary Key"), QStringLiteral("Auto Increament")});
    FIndexes = new QTableWidget(0, 3, this);
    FIndexes->setObjectName(QStringLiteral("grdIndexes"));
    FIndexes->setHorizontalHeaderLabels(
        {QStringLiteral("Index Name"), QStringLiteral("Columns"), QStringLiteral("Index Type")});
    FIndexes->setItemDelegateForColumn(TTableDesign::IndexType, new TIndexTypeDelegate(FIndexes));
    for (QTableWidget* grid : {FColumns, FIndexes}) {
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->horizontalHeader()->setStretchLastSection(true);
        grid->verticalHeader()->setDefaultSectionSize(24);
    }
    FColumns->setColumnWidth(0, 180);
    FColumns->setColumnWidth(1, 160);

    // Each tab page has its insert and delete buttons above its grid; the buttons are also kept in
    // FRowButtons so SetViewOnly can hide them.
    const auto page = [this](QTableWidget* grid, QToolButton* insert, QToolButton* remove) {
        auto* widget = new QWidget(this);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(insert);
        buttons->addWidget(remove);
        buttons->addStretch();
        auto* layout = new QVBoxLayout(widget);
        layout->addLayout(buttons);
        layout->addWidget(grid);
        FRowButtons << insert << remove;
        return widget;
    };
    auto* insertColumn = RowButton(QStringLiteral("btnInsertColumn"), QStringLiteral("+"), QStringLiteral("Insert Column"), this);
    auto* deleteColumn = RowButton(QStringLiteral("btnDeleteColumn"), QStringLiteral("-"), QStringLiteral("Delete Column"), this);
    auto* insertIndex = RowButton(QStringLiteral("btnInsertIndex"), QStringLiteral("+"), QStringLiteral("Insert Column"), this);
    auto* deleteIndex = RowButton(QStringLiteral("btnDeleteIndex"), QStringLiteral("-"), QStringLiteral("Delete Column"), this);
    connect(insertColumn, &QToolButton::clicked, this, &TCreateTableDlg::InsertColumn);
    connect(deleteColumn, &QToolButton::clicked, this, &TCreateTableDlg::DeleteColumn);
    connect(insertIndex, &QToolButton::clicked, this, &TCreateTableDlg::InsertIndex);
    connect(deleteIndex, &QToolButton::clicked, this, &TCreateTableDlg::DeleteIndex);
    FPages = new QTabWidget(this);
    FPages->addTab(page(FColumns, insertColumn, deleteColumn), QStringLiteral("Columns"));
    FPages->addTab(page(FIndexes, insertIndex, deleteIndex), QStringLiteral("Indexes"));

    FDesignPanel = new QWidget(this);
    auto* design = new QVBoxLayout(FDesignPanel);
    design->setContentsMargins(0, 0, 0, 0);
    design->addLayout(form);
    design->addWidget(FPages, 1);

    FSqlPanel = new QWidget(this);
    FSqlPanel->setObjectName(QStringLiteral("pnlSql"));
    FSql = new QPlainTextEdit(FSqlPanel);
    FSql->setObjectName(QStringLiteral("synSql"));
    FSql->setReadOnly(true);
    FSql->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* saveSql = new QPushButton(QStringLiteral("Save SQL..."), FSqlPanel);
    saveSql->setObjectName(QStringLiteral("btnSaveSql"));
    connect(saveSql, &QPushButton::clicked, this, &TCreateTableDlg::SaveSql);
    auto* sqlLayout = new QVBoxLayout(FSqlPanel);
    sqlLayout->setContentsMargins(0, 0, 0, 0);
    sqlLayout->addWidget(FSql, 1);
    sqlLayout->addWidget(saveSql, 0, Qt::AlignLeft);
    // Only one of the two panels is shown at a time; the dialog starts on the design panel.
    FSqlPanel->hide();

    FChangeView = new QToolButton(this);
    FChangeView->setObjectName(QStringLiteral("btnChangeView"));
    FChangeView->setText(QStringLiteral("View Form"));
    // The main part of the button switches views, and its arrow opens the menu of both views.
    FChangeView->setPopupMode(QToolButton::MenuButtonPopup);
    auto* viewMenu = new QMenu(FChangeView);
    viewMenu->addAction(QStringLiteral("View SQL"), this, &TCreateTableDlg::ViewSql);
    viewMenu->addAction(QStringLiteral("View Form"), this, &TCreateTableDlg::ViewForm);
    FChangeView->setMenu(viewMenu);
    // A hidden SQL panel means the form is showing, so a click switches to SQL, and back again.
    connect(FChangeView, &QToolButton::clicked, this, [this] {
        if (FSqlPanel->isHidden())
            ViewSql();
        else
            ViewForm();
    });
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    connect(ok, &QPushButton::clicked, this, &TCreateTableDlg::Ok);
    connect(cancel, &QPushButton::clicked, this, [this] {
        // FCreated is cleared so a cancelled dialog never reports a table as created.
        FCreated = false;
        reject();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(FChangeView);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FDesignPanel, 1);
    layout->addWidget(FSqlPanel, 1);
    layout->addLayout(buttons);
    resize(760, 520);

    connect(FColumns, &QTableWidget::cellChanged, this, &TCreateTableDlg::ColumnEdited);
    connect(FIndexes, &QTableWidget::cellChanged, this, &TCreateTableDlg::IndexEdited);
    // textActivated fires only on a user's choice, not when code calls setCurrentText, so the
    // resets to AutoDetect elsewhere do not run SetFieldTypeMode.
    connect(FFieldTypeMode, &QComboBox::textActivated, this, &TCreateTableDlg::FieldTypeModeChanged);
    connect(FTableName, &QLineEdit::textChanged, this, [this](const QString& text) { FDesign.TableName = text; });
    // currentTextChanged also fires on clear and addItems, so FDesign.Schema follows changes made
    // by code as well.
    connect(FSchemas, &QComboBox::currentTextChanged, this, [this](const QString& text) { FDesign.Schema = text; });
}

TCreateTableDlg::~TCreateTableDlg() = default;

void TCreateTableDlg::SetViewOnly(bool viewOnly) {
    FViewOnly = viewOnly;
    // Only the row buttons are hidden; cells can still be edited, and OK then just accepts.
    for (QToolButton* button : FRowButtons) button->setVisible(!viewOnly);
}

void TCreateTableDlg::SetTableCreator(TTableCreator* creator) {
    FCreator = creator;
    if (!creator) return;
    // The delegate is a child of FColumns, which owns it.
    FColumns->setItemDelegateForColumn(TTableDesign::DataType, new TTypeDelegate(creator->FieldTypeNames(), FColumns));
    FColumns->setColumnHidden(TTableDesign::AutoIncrement, !creator->SupportsAutoIncrement());
    FColumns->setColumnHidden(TTableDesign::DefaultValue, !creator->SupportsDefaultValue());
    FColumns->setColumnHidden(TTableDesign::NotNull, !creator->SupportsNotNull());
    // Tab 1 is the Indexes page.
    FPages->setTabVisible(1, creator->SupportsIndexes());
    FFieldTypeMode->clear();
    // AutoDetect is always the first mode, ahead of the creator's own.
    FFieldTypeMode->addItem(TTableDesign::AutoDetect);
    FFieldTypeMode->addItems(creator->FieldTypeModes());
}

void TCreateTableDlg::FillSchemas(TDBDictionary* dictionary) {
    FSchemas->clear();
    // A null dictionary or one without schemas hides the schema row; the combo is cleared either
    // way.
    const bool hasSchemas = dictionary && dictionary->HasSchemas();
    FSchemaLabel->setVisible(hasSchemas);
    FSchemas->setVisible(hasSchemas);
    if (!hasSchemas) return;
    QStringList names;
    QString current;
    TBackgroundTask::Run(this, [&] {
        names = dictionary->GetSchemas();
        // A schema the user browsed is preferred over the server's current schema.
        current = dictionary->BrowsedSchema.isEmpty() ? dictionary->GetCurrentSchema() : dictionary->BrowsedSchema;
    });
    FSchemas->addItems(names);
    SelectSchema(current);
}

void TCreateTableDlg::SelectSchema(const QString& name) {
    const int index = FSchemas->findText(name);
    // A name not in the list leaves the current item in place (none if the list is empty, giving
    // an empty schema); either way FDesign.Schema matches what the combo shows.
    if (index >= 0) FSchemas->setCurrentIndex(index);
    FDesign.Schema = FSchemas->currentText();
}

void TCreateTableDlg::SetTableName(const QString& name) {
    // The creator normalizes the name when one is set; setting the edit then writes the same text
    // back through textChanged.
    FDesign.TableName = FCreator ? FCreator->NormalizeTableName(name) : name;
    FTableName->setText(FDesign.TableName);
}

QString TCreateTableDlg::GetTableName() const {
    return FTableName->text();
}

void TCreateTableDlg::SetSourceFields(const TNameValueList* fields) {
    // The list is not owned and must stay valid until FillFromSourceFields reads it.
    FSourceFields = fields;
}

void TCreateTableDlg::FillFromSourceFields() {
    // Stands in for absent source fields as an empty list.
    static const TNameValueList kNone;
    FDesign.FillFromSourceFields(FSourceFields ? *FSourceFields : kNone, *FCreator);
    // Only the shown mode is reset; the design's mode was set by the fill.
    FFieldTypeMode->setCurrentText(TTableDesign::AutoDetect);
    FillGrids();
    FPages->setCurrentIndex(0);
}

void TCreateTableDlg::FillFromTableInfo(const TTableInfo& info) {
    SelectSchema(info.Schema);
    // FillFromTableInfo may overwrite the schema; it is put back so the design keeps the combo's
    // choice. Example: info.Schema "sales" missing from a list showing "public" keeps "public".
    const QString schema = FDesign.Schema;
    FDesign.FillFromTableInfo(info, *FCreator);
    FDesign.Schema = schema;
    FTableName->setText(FDesign.TableName);
    FFieldTypeMode->setCurrentText(TTableDesign::AutoDetect);
    FillGrids();
    FPages->setCurrentIndex(1);
    FPages->setCurrentIndex(0);
}

void TCreateTableDlg::FillGrids() {
    // While FFilling is set, the cellChanged raised by each setItem is ignored, so half-filled
    // rows are never read back into the design.
    FFilling = true;
    // Dropping to zero rows first means every cell is made afresh.
    FColumns->setRowCount(0);
    FColumns->setRowCount(FDesign.Columns.size());
    for (int r = 0; r < FDesign.Columns.size(); ++r) {
        const TTableDesign::TColumn& column = FDesign.Columns[r];
        FColumns->setItem(r, TTableDesign::FieldName, TextItem(column.Name));
        FColumns->setItem(r, TTableDesign::DataType, TextItem(column.Type));
        FColumns->setItem(r, TTableDesign::DefaultValue, TextItem(column.Default));
        FColumns->setItem(r, TTableDesign::NotNull, CheckItem(column.NotNull));
        FColumns->setItem(r, TTableDesign::PrimaryKey, CheckItem(column.PrimaryKey));
        FColumns->setItem(r, TTableDesign::AutoIncrement, CheckItem(column.AutoIncrement));
    }
    FIndexes->setRowCount(0);
    FIndexes->setRowCount(FDesign.Indexes.size());
    for (int r = 0; r < FDesign.Indexes.size(); ++r) {
        const TTableDesign::TIndex& index = FDesign.Indexes[r];
        FIndexes->setItem(r, TTableDesign::IndexName, TextItem(index.Name));
        FIndexes->setItem(r, TTableDesign::IndexColumns, TextItem(index.Columns));
        FIndexes->setItem(r, TTableDesign::IndexType,
                          TextItem(index.Unique ? QStringLiteral("UNIQUE") : QStringLiteral("NON_UNIQUE")));
    }
    FFilling = false;
}

void TCreateTableDlg::ColumnEdited(int row, int column) {
    if (FFilling || row < 0 || row >= FDesign.Columns.size()) return;
    QTableWidgetItem* item = FColumns->item(row, column);
    if (!item) return;
    TTableDesign::TColumn& design = FDesign.Columns[row];
    // Read for every column but used only by the three check columns.
    const bool checked = item->checkState() == Qt::Checked;
    switch (column) {
        case TTableDesign::FieldName: design.Name = item->text(); break;
        case TTableDesign::DataType: design.Type = item->text(); break;
        case TTableDesign::DefaultValue: design.Default = item->text(); break;
        case TTableDesign::NotNull:
            // Not Null goes through SetNotNull, and the grids are refilled from the design so they
            // show whatever it set.
            FDesign.SetNotNull(row, checked);
            FillGrids();
            break;
        case TTableDesign::PrimaryKey: design.PrimaryKey = checked; break;
        case TTableDesign::AutoIncrement: design.AutoIncrement = checked; break;
        default: break;
    }
}

void TCreateTableDlg::IndexEdited(int row, int column) {
    if (FFilling || row < 0 || row >= FDesign.Indexes.size()) return;
    QTableWidgetItem* item = FIndexes->item(row, column);
    if (!item) return;
    TTableDesign::TIndex& index = FDesign.Indexes[row];
    switch (column) {
        case TTableDesign::IndexName: index.Name = item->text(); break;
        case TTableDesign::IndexColumns: index.Columns = item->text(); break;
        // Any text but "UNIQUE" makes a non-unique index.
        case TTableDesign::IndexType: index.Unique = item->text() == QStringLiteral("UNIQUE"); break;
        default: break;
    }
}

void TCreateTableDlg::FieldTypeModeChanged(const QString& mode) {
    FDesign.SetFieldTypeMode(mode);
    FillGrids();
}

void TCreateTableDlg::InsertColumn() {
    // Example: with row 2 of 5 current the new column goes at 3; with no current row, or no
    // columns, it goes first.
    const int at = FColumns->currentRow() < 0 || FDesign.Columns.isEmpty() ? 0 : FColumns->currentRow() + 1;
    FDesign.Columns.insert(at, TTableDesign::TColumn{});
    FillGrids();
    // The new row is made current with its name cell ready to edit.
    FColumns->setCurrentCell(at, TTableDesign::FieldName);
}

void TCreateTableDlg::DeleteColumn() {
    if (FDesign.Columns.isEmpty()) return;
    // The current row is clamped to the last column; no current row gives -1 and the message
    // below.
    const int row = qMin(FColumns->currentRow(), int(FDesign.Columns.size()) - 1);
    if (row < 0) {
        FNotifier.Message(this, TMessageNotifier::TKind::Information, windowTitle(),
                          QStringLiteral("Please select the COLUMN you want to delete."));
        return;
    }
    FDesign.Columns.removeAt(row);
    FillGrids();
}

void TCreateTableDlg::InsertIndex() {
    const int at = FIndexes->currentRow() < 0 || FDesign.Indexes.isEmpty() ? 0 : FIndexes->currentRow() + 1;
    FDesign.Indexes.insert(at, TTableDesign::TIndex{});
    FillGrids();
    FIndexes->setCurrentCell(at, TTableDesign::IndexName);
}

void TCreateTableDlg::DeleteIndex() {
    if (FDesign.Indexes.isEmpty()) return;
    // As in DeleteColumn: clamped to the last index, and -1 when no row is current.
    const int row = qMin(FIndexes->currentRow(), int(FDesign.Indexes.size()) - 1);
    if (row < 0) {
        FNotifier.Message(this, TMessageNotifier::TKind::Information, windowTitle(),
                          QStringLiteral("Please select the INDEX you want to delete."));
        return;
    }
    FDesign.Indexes.removeAt(row);
    FillGrids();
}

void TCreateTableDlg::ViewSql() {
    FChangeView->setText(QStringLiteral("View SQL"));
    FDesignPanel->hide();
    FSqlPanel->show();
    const TTableInfo info = FDesign.ReadDesign();
    // inUse lives until the function ends, across BuildStatements and GetSQLText.
    const TTableInfoInUse inUse(*FCreator, info);
    FCreator->BuildStatements();
    FSql->setPlainText(FCreator->GetSQLText());
}

void TCreateTableDlg::ViewForm() {
    FChangeView->setText(QStringLiteral("View Form"));
    FSqlPanel->hide();
    FDesignPanel->show();
}

void TCreateTableDlg::SaveSql() {
    // The suggested name is the table name plus ".sql", e.g. "orders.sql".
    const QString fileName = FNotifier.SaveFileName(this, QStringLiteral("Save SQL"), FDesign.TableName + QStringLiteral(".sql"),
                                                    QStringLiteral("Sql File (*.sql)|*.sql"), QStringLiteral("sql"));
    if (fileName.isEmpty()) return;
    // Written whole or not at all: a failed write never leaves half a script behind.
    QSaveFile file(fileName);
    // Each step runs only if the one before succeeded; the text is written as UTF-8 with a closing
    // newline, and commit is what replaces the target file.
    if (!file.open(QIODevice::WriteOnly) || file.write((FSql->toPlainText() + u'\n').toUtf8()) < 0 || !file.commit())
        FNotifier.Message(this, TMessageNotifier::TKind::Error, windowTitle(),
                          QStringLiteral("Can not write ") + fileName + QStringLiteral(": ") + file.errorString());
}

void TCreateTableDlg::FocusProblem(const TTableDesign::TProblem& problem) {
    using P = TTableDesign::TProblem;
    // Each place opens its page and focuses the grid or edit; Row and Field are used only for the
    // cell places.
    switch (problem.Place) {
        case P::TableName: FTableName->setFocus(); break;
        case P::ColumnsGrid:
            FPages->setCurrentIndex(0);
            FColumns->setFocus();
            break;
        case P::ColumnCell:
            FPages->setCurrentIndex(0);
            FColumns->setCurrentCell(problem.Row, problem.Field);
            FColumns->setFocus();
            break;
        case P::IndexCell:
            FPages->setCurrentIndex(1);
            FIndexes->setCurrentCell(problem.Row, problem.Field);
            FIndexes->setFocus();
            break;
    }
}

bool TCreateTableDlg::ValidateDesign() {
    // The name is taken from the edit so validation sees the text as it stands.
    FDesign.TableName = FTableName->text();
    const auto problem = FDesign.Validate(*FCreator);
    // No problem means the design passes.
    if (!problem) return true;
    FocusProblem(*problem);
    FNotifier.Message(this, TMessageNotifier::TKind::Warning, windowTitle(), problem->Message);
    return false;
}

bool TCreateTableDlg::CreateTable() {
    const TTableInfo info = FDesign.ReadDesign();
    const TTableInfoInUse inUse(*FCreator, info);
    bool created = false;
    QString error;
    try {
        // Any std::exception from the build keeps created false and its text is kept for the
        // message.
        TBackgroundTask::Run(this, [&] { created = FCreator->BuildAndExecute(); });
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    // Example: a failure with error "x" shows "Table create failed.\nx"; the second argument marks
    // failures.
    FMessageForm->SetMessageText(created ? QStringLiteral("Table created.")
                                         : QStringLiteral("Table create failed.") +
                                               (error.isEmpty() ? QString() : u'\n' + error),
                                 !created);
    // The SQL is shown whether or not the table was created.
    FMessageForm->SetSqlText(FCreator->GetSQLText());
    ShowMessageForm(*FMessageForm);
    return created;
}

void TCreateTableDlg::Ok() {
    // In view-only mode OK neither validates nor creates anything.
    if (FViewOnly) {
        accept();
        return;
    }
    // Cleared first so that a failed validation or creation leaves the result false.
    FCreated = false;
    if (!ValidateDesign()) return;
    FCreated = CreateTable();
    if (FCreated) accept();
}

bool TCreateTableDlg::ShowModal() {
    FCreated = false;
    // Each showing starts on the design view, whatever view was left open before.
    ViewForm();
    exec();
    // True only when OK created the table; Cancel or closing the window gives false.
    return FCreated;
}
