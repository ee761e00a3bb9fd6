/*
 * Translates between a source's column selection plus a destination's field list and the fields
 * map text. BuildMapText walks every source column in table order and, for a selected column,
 * takes the field data at that column's selection rank. ApplyMapText clears both sides and
 * rebuilds them from the parsed entries. SetOptions must be called first, since both methods
 * dereference the stored pointers.
 */
#include "session/UFieldsMapStringTranslator.h"

#include "session/UDestOptions.h"
#include "session/UItemMapSettings.h"
#include "session/USourceOptions.h"

void TFieldsMapStringTranslator::SetOptions(TSourceOptions* source, TDestOptions* dest) {
    FSource = source;
    FDest = dest;
}

QString TFieldsMapStringTranslator::BuildMapText() const {
    QList<TFieldsMapEntry> entries;
    const QStringList& columns = FSource->AllColumnNames();
    for (int position = 0; position < columns.size(); ++position) {
        TFieldsMapEntry entry{false, columns[position], {}, {}, false};
        // A negative k leaves the entry unselected, with empty field and format and a false flag,
        // so an unselected column still keeps its place in the text.
        const int k = FSource->SelectedIndexOf(position);
        if (k >= 0) {
            entry.Selected = true;
            entry.DestField = FDest->GetFieldName(k);
            entry.Format = FDest->GetFieldFormat(k);
            entry.Flag = FDest->IsFieldFlagged(k);
        }
        entries << entry;
    }
    return TItemMapSettings::FormatFieldsMap(entries);
}

void TFieldsMapStringTranslator::ApplyMapText(const QString& text) const {
    const QList<TFieldsMapEntry> entries = TItemMapSettings::ParseFieldsMap(text);
    FSource->ClearSelection();
    FDest->ClearFields();
    // i is the entry's position in the text, which is the column's table position; skipped entries
    // still advance it.
    for (int i = 0; i < entries.size(); ++i) {
        const TFieldsMapEntry& entry = entries[i];
        if (!entry.Selected) continue;
        FSource->AddSelectedColumn(i, entry.SourceColumn);
        // Fields are added in entry order, so the k-th selected entry becomes the k-th destination
        // field.
        FDest->AddField({entry.DestField, entry.Format, QString(), entry.Flag});
    }
}
