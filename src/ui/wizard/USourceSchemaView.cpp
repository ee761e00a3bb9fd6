/*
 * Drives the schema combo box and the show-views check box of a source page from the connected
 * source dictionary. The constructor makes the combo editable without turning typed text into
 * entries, and hides the schema controls when the database has no schemas. It then fills the list
 * and only after that registers the change handlers. Filling and selecting run under an event
 * suspension, so programmatic changes raise no change notification. The schema list is fetched
 * through a background task.
 */
#include "ui/wizard/USourceSchemaView.h"

#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "session/USourceSchemaOptions.h"
#include "ui/common/UBackgroundTask.h"
#include "ui/wizard/USourceMessages.h"
#include "ui/wizard/USourceSchemaUIPackage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

TSourceSchemaView::TSourceSchemaView(TSourceSchemaUIPackage& package) : FPackage(package) {
    QComboBox& combo = *FPackage.SchemaCombo;
    combo.setEditable(true);
    // Typed text stays in the edit field only, so a name not in the list never becomes an item.
    combo.setInsertPolicy(QComboBox::NoInsert);
    TDBDictionary* dictionary = SourceDictionary();
    if (dictionary && !dictionary->HasSchemas()) {
        // The check box sits after them in the row, so it moves to where the combo began.
        FPackage.SchemaLabel->hide();
        combo.hide();
    }
    // The list is filled before the handlers below are registered, so the initial fill and
    // selection reach no listener.
    FillSchemas();
    RegisterIndexChanged(&combo);
    RegisterToggled(FPackage.ShowViews);
}

TDBDictionary* TSourceSchemaView::SourceDictionary() {
    TDBObjectFactory* factory = TSourceSchemaOptions::ConnectedSourceFactory();
    return factory ? factory->GetDictionary() : nullptr;
}

QString TSourceSchemaView::DefaultSchema(TDBDictionary& dictionary) {
    return dictionary.BrowsedSchema.isEmpty() ? dictionary.GetCurrentSchema() : dictionary.BrowsedSchema;
}

void TSourceSchemaView::FillSchemas() {
    TControlEventsSuspension suspension(this);
    QComboBox& combo = *FPackage.SchemaCombo;
    combo.clear();
    TDBDictionary* dictionary = SourceDictionary();
    // With no connected source the combo is left empty, and CheckInput then accepts it.
    if (!dictionary) return;
    QStringList schemas;
    QString current;
    // The dictionary calls run inside the task and hand their results back through the captured
    // locals; the combo is changed only afterwards.
    TBackgroundTask::Run(&combo, [&] {
        schemas = dictionary->GetSchemas();
        current = DefaultSchema(*dictionary);
    });
    combo.addItems(schemas);
    SelectSchema(current);
}

void TSourceSchemaView::SelectSchema(const QString& name) {
    TControlEventsSuspension suspension(this);
    QComboBox& combo = *FPackage.SchemaCombo;
    // Exact, case-sensitive match. An unmatched name gives index -1, which clears the current
    // item.
    const int index = combo.findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    combo.setCurrentIndex(index);
    if (index >= 0) return;
    combo.setEditText(QString());
    // An empty name clears the selection silently; only a non-empty unmatched name is reported.
    if (!name.isEmpty())
        TSourceMessages::Show(combo, QStringLiteral("Source DB Schema: \"") + name + QStringLiteral("\" not exists."));
}

QString TSourceSchemaView::Schema() const { return FPackage.SchemaCombo->currentText().trimmed(); }

bool TSourceSchemaView::ShowViews() const { return FPackage.ShowViews->isChecked(); }

void TSourceSchemaView::SetShowViews(bool showViews) {
    TControlEventsSuspension suspension(this);
    FPackage.ShowViews->setChecked(showViews);
}

bool TSourceSchemaView::CheckInput() {
    QComboBox& combo = *FPackage.SchemaCombo;
    // An empty list (no source, or no schemas) passes. Otherwise the trimmed text must be
    // non-empty, even when it is not one of the listed schemas.
    if (combo.count() == 0 || !Schema().isEmpty()) return true;
    TSourceMessages::FailCheck(combo, QStringLiteral("choice or input schema name"));
    return false;
}
