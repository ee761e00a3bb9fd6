/*
 * Drives the table combo box of a source page. SetSchema records the schema and the show-views
 * flag, and refills the list only when one of them changes. Refill gets the table names, then the
 * view names, from the source dictionary in a background task, and rebuilds the combo while
 * keeping the text that was shown. Selecting, clearing and refilling run under an event
 * suspension, so only user choices reach the change handler registered in the constructor. The
 * optional Show Data button opens a select-all query of the chosen table in a source SQL window.
 */
#include "ui/wizard/USourceTableView.h"

#include "db/UDBDictionary.h"
#include "ui/common/UBackgroundTask.h"
#include "ui/wizard/USourceMessages.h"
#include "ui/wizard/USourceSchemaView.h"
#include "ui/wizard/USourceTableUIPackage.h"
#include "ui/wizard/UWizardServices.h"

#include <QAbstractButton>
#include <QComboBox>

TSourceTableView::TSourceTableView(TSourceTableUIPackage& package) : FPackage(package) {
    QComboBox& combo = *FPackage.TableCombo;
    combo.setEditable(true);
    combo.setInsertPolicy(QComboBox::NoInsert);
    RegisterIndexChanged(&combo);
    if (FPackage.ShowTableData) RegisterClicked(FPackage.ShowTableData, [this] { ShowTableData(); });
}

void TSourceTableView::SetSchema(const QString& schema, bool showViews) {
    // When nothing differs there is no dictionary round trip. For example, the initial state is an
    // empty schema with showViews false, so SetSchema("", false) leaves the list unfilled until
    // either value changes.
    if (schema == FSchema && showViews == FShowViews) return;
    FSchema = schema;
    FShowViews = showViews;
    Refill();
}

void TSourceTableView::Refill() {
    TControlEventsSuspension suspension(this);
    QComboBox& combo = *FPackage.TableCombo;
    // Read before the list is cleared, so that it can be restored afterwards.
    const QString shown = combo.currentText();
    QStringList names;
    // With no connected source, names stays empty and the combo is rebuilt with no entries.
    if (TDBDictionary* dictionary = TSourceSchemaView::SourceDictionary()) {
        TBackgroundTask::Run(&combo, [&] {
            // An empty schema stands for the main window's browsed schema, or else the
            // connection's current one.
            const QString schema = FSchema.isEmpty() ? TSourceSchemaView::DefaultSchema(*dictionary) : FSchema;
            names = dictionary->GetTableNames(schema);
            if (FShowViews) names << dictionary->GetViewNames(schema);
        });
    }
    combo.clear();
    combo.addItems(names);
    // indexOf gives -1 when the old text is not among the new names, which leaves no item
    // selected. For example, a shown "ORDERS" absent from the new list gives index -1.
    combo.setCurrentIndex(int(names.indexOf(shown)));
    // Set after setCurrentIndex, so a typed name that is no longer listed still shows in the edit
    // field.
    combo.setEditText(shown);
}

void TSourceTableView::SelectTable(const QString& name) {
    TControlEventsSuspension suspension(this);
    QComboBox& combo = *FPackage.TableCombo;
    // Exact, case-sensitive match against the current entries.
    const int index = int(Items().indexOf(name));
    combo.setCurrentIndex(index);
    if (index >= 0) return;
    combo.setEditText(QString());
    if (!name.isEmpty())
        TSourceMessages::Show(combo, QStringLiteral("Source DB Table: \"") + name + QStringLiteral("\" not exists."));
}

void TSourceTableView::ClearTable() {
    TControlEventsSuspension suspension(this);
    FPackage.TableCombo->setCurrentIndex(-1);
    FPackage.TableCombo->setEditText(QString());
}

QString TSourceTableView::Table() const { return FPackage.TableCombo->currentText().trimmed(); }

bool TSourceTableView::Lists(const QString& table) const { return Items().contains(table); }

QStringList TSourceTableView::Items() const {
    const QComboBox& combo = *FPackage.TableCombo;
    QStringList items;
    items.reserve(combo.count());
    for (int i = 0; i < combo.count(); ++i) items << combo.itemText(i);
    return items;
}

void TSourceTableView::ShowTableData() {
    TDBDictionary* dictionary = TSourceSchemaView::SourceDictionary();
    // Nothing opens without a connected source or a non-blank table name.
    if (!dictionary || Table().isEmpty()) return;
    const QString schema = FSchema.isEmpty() ? TSourceSchemaView::DefaultSchema(*dictionary) : FSchema;
    // This handler is registered only when the button exists, so the dereference has a target.
    TWizardServices& services = ServicesOf(*FPackage.ShowTableData);
    if (services.ShowSqlModal)
        services.ShowSqlModal(TWizardServices::TSide::Source,
                        dictionary->GetSelectAllSQL(schema, Table()));
}

bool TSourceTableView::CheckInput() {
    // Any non-blank text passes, whether or not the list contains it.
    if (!Table().isEmpty()) return true;
    TSourceMessages::FailCheck(*FPackage.TableCombo, QStringLiteral("choice or input table name"));
    return false;
}
