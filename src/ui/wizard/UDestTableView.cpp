/*
 * Lets the user pick a destination table, a load type and, for Update and Upsert, an update key,
 * all read from the connected destination's dictionary. Changing the schema refills the tables,
 * and each table refill or selection refills the key list, which never preselects a key. Refills
 * of the table and key combos run under QSignalBlocker, so they raise no change. Selections made
 * by the user go through registered handlers that call FireChange.
 */
#include "ui/wizard/UDestTableView.h"

#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "session/UDestSchemaOptions.h"
#include "ui/common/UBackgroundTask.h"
#include "ui/common/UMessageNotifier.h"
#include "ui/tools/UCreateTableDlg.h"
#include "ui/wizard/UDestTableCreator.h"
#include "ui/wizard/UDestTableUIPackage.h"
#include "ui/wizard/UWizardDlg.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

namespace {
// Null without a connected destination; the view then shows empty lists and skips every query.
TDBDictionary* DestDictionary() {
    TDBObjectFactory* factory = TDestSchemaOptions::ConnectedDestFactory();
    return factory ? factory->GetDictionary() : nullptr;
}
}  // namespace

// The order sets the default: index 0, "Append", is chosen at start and for an empty stored load
// type.
const QStringList& TDestTableView::LoadTypes() {
    static const QStringList types = {QStringLiteral("Append"), QStringLiteral("Replace"), QStringLiteral("Update"),
                                      QStringLiteral("Upsert")};
    return types;
}

TDestTableView::TDestTableView(TDestTableUIPackage& package)
    : FDictionary(DestDictionary()),
      FTable(package.TableCombo()),
      FNewTable(package.NewTableButton()),
      FRefreshTables(package.RefreshTablesButton()),
      FLoadType(package.LoadTypeCombo()),
      FUpdateKeyLabel(package.UpdateKeyLabel()),
      FUpdateKey(package.UpdateKeyCombo()),
      FShowTableData(package.ShowTableDataButton()),
      FShowTableCount(package.ShowTableCountButton()) {
    FNewTable->setToolTip(QStringLiteral("Create New Table"));
    FRefreshTables->setToolTip(QStringLiteral("Refresh Tables"));
    FLoadType->clear();
    FLoadType->addItems(LoadTypes());
    FLoadType->setCurrentIndex(0);
    UpdateKeyVisibility();
    // The connection's current schema becomes the start value of FSchema before RefillTables lists
    // its tables. Without a dictionary FSchema stays empty.
    if (FDictionary) TBackgroundTask::Run(FTable, [this] { FSchema = FDictionary->GetCurrentSchema(); });
    RefillTables();

    // Registered after the initial filling, so building the view raises no OnChange.
    RegisterIndexChanged(FTable, [this] {
        RefillUpdateKeys();
        FireChange();
    });
    RegisterIndexChanged(FLoadType, [this] {
        UpdateKeyVisibility();
        FireChange();
    });
    // Has no handler, so a key change fires OnChange directly.
    RegisterIndexChanged(FUpdateKey);
    RegisterClicked(FNewTable, [this] { NewTable(); });
    RegisterClicked(FRefreshTables, [this] { Refresh(); });
    // Optional buttons get handlers only when the form has them.
    if (FShowTableData)
        RegisterClicked(FShowTableData, [this] { RunTargetSql(&TDBDictionary::GetSelectAllSQL); });
    if (FShowTableCount)
        RegisterClicked(FShowTableCount, [this] { RunTargetSql(&TDBDictionary::GetCountSQL); });
}

TDestTableView::~TDestTableView() = default;

void TDestTableView::SetSchema(const QString& schema) {
    // The same schema keeps both the list and the current selection.
    if (schema == FSchema) return;
    FSchema = schema;
    RefillTables();
}

void TDestTableView::RefillTables() {
    // Blocked so that clearing and refilling do not run the table handler, which would fire
    // OnChange on each index change.
    const QSignalBlocker blocker(FTable);
    FTable->clear();
    // Tables are listed when a schema is known, or when the database has no schemas, in which case
    // the empty FSchema is passed as it is.
    if (FDictionary && (!FSchema.isEmpty() || !FDictionary->HasSchemas())) {
        QStringList tables;
        TBackgroundTask::Run(FTable, [&] { tables = FDictionary->GetTableNames(FSchema); });
        FTable->addItems(tables);
    }
    // Nothing is selected after a refill; Refresh and NewTable select a table afterwards.
    FTable->setCurrentIndex(-1);
    RefillUpdateKeys();
}

void TDestTableView::SelectTable(const QString& name) {
    // An exact, case-sensitive match is preferred. Otherwise a case-insensitive match is taken, so
    // a stored "ORDERS" finds "Orders". An empty name skips the second search.
    int found = FTable->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found < 0 && !name.isEmpty()) found = FTable->findText(name, Qt::MatchFixedString);
    {
        const QSignalBlocker blocker(FTable);
        // Blocked so that loading fires no OnChange; the keys are refilled by hand below instead
        // of through the handler.
        FTable->setCurrentIndex(found);
    }
    RefillUpdateKeys();
}

QString TDestTableView::Table() const { return FTable->currentIndex() < 0 ? QString() : FTable->currentText(); }

void TDestTableView::SetLoadType(const QString& loadType) {
    // An empty stored type selects "Append". An unknown one gives -1, which leaves no type chosen,
    // and CheckInput then refuses the page.
    FLoadType->setCurrentIndex(loadType.isEmpty() ? 0 : FLoadType->findText(loadType));
    UpdateKeyVisibility();
}

QString TDestTableView::LoadType() const {
    return FLoadType->currentIndex() < 0 ? QString() : FLoadType->currentText();
}

bool TDestTableView::UsesUpdateKey() const {
    const QString type = LoadType();
    // Only these two load types use a key; Append and Replace hide the key controls.
    return type == QLatin1String("Update") || type == QLatin1String("Upsert");
}

void TDestTableView::UpdateKeyVisibility() {
    const bool visible = UsesUpdateKey();
    FUpdateKeyLabel->setVisible(visible);
    FUpdateKey->setVisible(visible);
}

void TDestTableView::RefillUpdateKeys() {
    const QSignalBlocker blocker(FUpdateKey);
    FUpdateKey->clear();
    const QString table = Table();
    if (FDictionary && !table.isEmpty()) {
        QStringList keys;
        TBackgroundTask::Run(FUpdateKey, [&] {
            // Unique-key columns come first, then the table's other fields without duplicates. For
            // example, key [id] with fields [id,name] gives [id,name].
            keys = FDictionary->GetUniqueKeyColumns(FSchema, table);
            for (const QString& column : FDictionary->GetFieldNames(FSchema, table))
                if (!keys.contains(column)) keys << column;
        });
        FUpdateKey->addItems(keys);
    }
    // No key is chosen for the user: an update on a column picked by default is no choice.
    FUpdateKey->setCurrentIndex(-1);
}

// findText gives -1 for a key that is no longer listed, which leaves no key chosen.
void TDestTableView::SelectUpdateKey(const QString& key) { FUpdateKey->setCurrentIndex(FUpdateKey->findText(key)); }

QString TDestTableView::UpdateKey() const {
    return FUpdateKey->currentIndex() < 0 ? QString() : FUpdateKey->currentText();
}

void TDestTableView::SetTableFromSource(const QString& name) {
    const QString before = Table();
    SelectTable(name);
    // OnChange fires when a table was found or the selection changed. An empty selection before
    // and no match after fires nothing, while clearing an earlier "orders" fires.
    if (!Table().isEmpty() || Table() != before) FireChange();
}

// The table and key are remembered before RefillTables clears them, then chosen again if they
// still exist.
void TDestTableView::Refresh() {
    const QString table = Table();
    const QString key = UpdateKey();
    RefillTables();
    SelectTable(table);
    SelectUpdateKey(key);
}

void TDestTableView::NewTable() {
    // The creator is made on first use and then reused, so its designer persists between requests.
    // Its constructor throws when there is no destination.
    if (!FCreator) {
        QWidget* window = FTable->window();
        TMessageNotifier& notifier = ServicesOf(*FTable).Notifier;
        FCreator = std::make_unique<TDestTableCreator>(
            [&notifier, window] { return std::make_unique<TCreateTableDlg>(notifier, window); });
    }
    FCreator->SetSourceOptions(FSourceOptions);
    FCreator->DestSchema = FSchema;
    // Cancel leaves the page unchanged. On success the list is reloaded so that the new table can
    // be selected.
    if (!FCreator->Execute()) return;
    RefillTables();
    SelectTable(FCreator->GetCreatedTableName());
    FireChange();
}

// statementOf picks the dictionary's SQL builder, such as GetCountSQL for the count button.
// Nothing runs without a table, or when the wizard services give no ShowSqlModal.
void TDestTableView::RunTargetSql(TStatementOf statementOf) {
    const QString table = Table();
    if (!FDictionary || table.isEmpty()) return;
    TWizardServices& services = ServicesOf(*FTable);
    if (services.ShowSqlModal)
        services.ShowSqlModal(TWizardServices::TSide::Target, (FDictionary->*statementOf)(FSchema, table));
}

// Focuses the control at fault before the warning, so the user lands on it.
void TDestTableView::Fail(QWidget& control, const QString& text) {
    control.setFocus(Qt::OtherFocusReason);
    ServicesOf(control).Notifier.Message(control.window(), TMessageNotifier::TKind::Warning, QStringLiteral("Tarnlight"),
                                         text);
}

bool TDestTableView::CheckInput() {
    // The checks run in the page's order and stop at the first failure, so only one warning shows.
    if (FTable->currentText().trimmed().isEmpty()) {
        Fail(*FTable, QStringLiteral("select table name"));
        return false;
    }
    if (LoadType().trimmed().isEmpty()) {
        Fail(*FLoadType, QStringLiteral("select load type"));
        return false;
    }
    // A key is required only for Update and Upsert.
    if (UsesUpdateKey() && UpdateKey().isEmpty()) {
        Fail(*FUpdateKey, QStringLiteral("select update key"));
        return false;
    }
    return true;
}
