/*
 * Shows the destination's schemas in a combo and, where the page has one, the tables of the chosen
 * schema in a one-column read-only grid. Dictionary queries run through TBackgroundTask, with the
 * combo or the grid as the widget, and the results are read right after Run returns. Each schema
 * change refills the grid first and then fires OnChange. With no connected destination the
 * dictionary is null, and both the combo and the grid stay empty.
 */
#include "ui/wizard/UDestSchemaView.h"

#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "session/UDestSchemaOptions.h"
#include "ui/common/UBackgroundTask.h"
#include "ui/common/UMessageNotifier.h"
#include "ui/wizard/UDestSchemaUIPackage.h"
#include "ui/wizard/UWizardDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

namespace {
// Null when no destination factory is connected; every use of FDictionary checks for this.
TDBDictionary* DestDictionary() {
    TDBObjectFactory* factory = TDestSchemaOptions::ConnectedDestFactory();
    return factory ? factory->GetDictionary() : nullptr;
}

// Shows the wait cursor for the lifetime of the object and restores it when the scope ends.
struct TBusyCursor {
    TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
};
}  // namespace

TDestSchemaView::TDestSchemaView(TDestSchemaUIPackage& package)
    : FDictionary(DestDictionary()),
      FLabel(package.SchemaLabel()),
      FSchema(package.SchemaCombo()),
      FTables(package.TableGrid()) {
    // Items placed on the form at design time are dropped, so the list holds only the dictionary's
    // schemas.
    FSchema->clear();
    if (FTables) {
        FTables->setColumnCount(1);
        FTables->setHorizontalHeaderLabels({QStringLiteral("Table")});
        FTables->horizontalHeader()->setStretchLastSection(true);
        FTables->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    if (FDictionary) {
        // A database without schemas hides the label and the combo, and CheckInput then accepts
        // the page because the combo is hidden.
        if (!FDictionary->HasSchemas()) {
            FLabel->hide();
            FSchema->hide();
        }
        QStringList schemas;
        QString current;
        // The lambda captures by reference, and both results are used right after Run returns.
        TBackgroundTask::Run(FSchema, [&] {
            schemas = FDictionary->GetSchemas();
            current = FDictionary->GetCurrentSchema();
        });
        FSchema->addItems(schemas);
        // findText gives -1 when the current schema is not listed, which leaves nothing chosen.
        FSchema->setCurrentIndex(FSchema->findText(current));
    }
    FillTableGrid();
    // Registered only after the filling above, so building the view raises no OnChange.
    RegisterIndexChanged(FSchema, [this] { SchemaChanged(); });
}

// Index -1 means nothing is chosen, so an empty string is returned rather than whatever
// currentText holds.
QString TDestSchemaView::Schema() const { return FSchema->currentIndex() < 0 ? QString() : FSchema->currentText(); }

void TDestSchemaView::SelectSchema(const QString& name) {
    const int found = FSchema->findText(name);
    if (found >= 0) {
        FSchema->setCurrentIndex(found);
    } else if (!name.isEmpty() && FSchema->count() > 0) {
        FSchema->setCurrentIndex(-1);
        ServicesOf(*FSchema).Notifier.Message(FSchema->window(), TMessageNotifier::TKind::Warning,
                                              QStringLiteral("Tarnlight"),
                                              QStringLiteral("Target DB Schema: \"") + name +
                                                  QStringLiteral("\" not exists."));
    }
    // Refilled here as well, because while events are suspended the index change never reaches
    // SchemaChanged.
    FillTableGrid();
}

void TDestSchemaView::FillTableGrid() {
    if (!FTables) return;
    QStringList tables;
    // With no schema chosen the grid is left empty, and no query is made with an empty schema
    // name.
    if (FDictionary && !Schema().isEmpty())
        TBackgroundTask::Run(FTables, [&, schema = Schema()] { tables = FDictionary->GetTableNames(schema); });
    // Repaints are held off while rows are replaced, so the grid draws once.
    FTables->setUpdatesEnabled(false);
    FTables->clearContents();
    FTables->setRowCount(int(tables.size()));
    for (int row = 0; row < tables.size(); ++row) FTables->setItem(row, 0, new QTableWidgetItem(tables[row]));
    FTables->setUpdatesEnabled(true);
}

void TDestSchemaView::SchemaChanged() {
    {
        TBusyCursor busy;
        // The scope ends the busy cursor before FireChange, so listeners run with the normal
        // cursor.
        FillTableGrid();
    }
    FireChange();
}

bool TDestSchemaView::CheckInput() {
    // Passes when the combo is hidden, holds no items or has a choice. Only a visible, filled list
    // with nothing chosen is refused.
    if (FSchema->isHidden() || FSchema->count() == 0 || !Schema().isEmpty()) return true;
    FSchema->setFocus(Qt::OtherFocusReason);
    ServicesOf(*FSchema).Notifier.Message(FSchema->window(), TMessageNotifier::TKind::Warning,
                                          QStringLiteral("Tarnlight"), QStringLiteral("choice or input schema name"));
    return false;
}
