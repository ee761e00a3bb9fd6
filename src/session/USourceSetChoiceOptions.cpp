/*
 * Holds the set session's schema options and its ordered table selection, and hands them out item
 * by item. A run's 0-based index picks one selected table, which ApplyItem writes, together with
 * the shared schema, into a table source. The name mappers return their input unchanged in this
 * class.
 */
#include "session/USourceSetChoiceOptions.h"

#include "db/UDBDictionary.h"
#include "db/UDBObjectFactory.h"
#include "platform/UException.h"
#include "session/USourceItemsOptions.h"
#include "session/USourceSchemaOptions.h"
#include "session/UTableSourceOptions.h"

TSourceSetChoiceOptions::TSourceSetChoiceOptions()
    : FSchema(std::make_unique<TSourceSchemaOptions>()), FItems(std::make_unique<TSourceItemsOptions>()) {}

TSourceSetChoiceOptions::~TSourceSetChoiceOptions() = default;

QString TSourceSetChoiceOptions::GetFirstItem() const { return FItems->SelectedItems().value(0); }

int TSourceSetChoiceOptions::GetItemCount() const { return int(FItems->SelectedItems().size()); }

void TSourceSetChoiceOptions::ApplyItem(TTableSourceOptions& source, int index) const {
    // Positions are 0-based, but the message counts from 1: index 3 with three tables selected
    // reads "table 4 of 3".
    if (index < 0 || index >= GetItemCount())
        throw Exception(QStringLiteral("There is no source table %1 of %2 selected tables.")
                            .arg(index + 1)
                            .arg(GetItemCount()));
    source.SetSchema(FSchema->SourceSchema());
    source.SetTable(FItems->SelectedItems().at(index));
}

int TSourceSetChoiceOptions::IndexOfItem(const QString& name) const {
    return int(FItems->SelectedItems().indexOf(name));
}

QStringList TSourceSetChoiceOptions::GetItems() const { return FItems->SelectedItems(); }

QString TSourceSetChoiceOptions::GetSetName() const {
    // A named schema wins. Otherwise the connected source's database name is used, and the result
    // is empty when no source is connected.
    if (!FSchema->SourceSchema().isEmpty()) return FSchema->SourceSchema();
    TDBObjectFactory* factory = TSourceSchemaOptions::ConnectedSourceFactory();
    return factory ? factory->GetDictionary()->GetDatabaseName() : QString();
}

void TSourceSetChoiceOptions::AfterRun(const QStringList&) {}
