#pragma once

#include "ui/wizard/UItemMapColumnController.h"

#include <QString>
#include <memory>

class TDestSetContainOptions;
class TTableCreator;
class TTableItemMapDestColumnView;

// The destination column of the item map: pairs every source table with the target table
// of its name (as it is, or as the target's naming rules would write it), else with
// "To Be Created", and keeps the pairs in the item list. Table names are taken whole: a
// full stop in a table name is part of the name, not an extension.
class TTableItemMapDestColumnController : public TItemMapColumnController {
public:
    TTableItemMapDestColumnController();
    ~TTableItemMapDestColumnController() override;

    // The list of the target schema's tables, as the destination options listed them.
    void InitUI() override;
    // Each row takes its stored flag and destination; a row the item list lacks is
    // unticked; a stored "To Be Created" becomes the table of the item's name when one now
    // exists; a destination no longer in the list becomes "To Be Created".
    void LoadFromOptions() override;
    // One item per grid row: flag, source item, destination.
    void SaveToOptions() override;
    void SourceChanged() override;
    // Re-reads the target tables, then assigns every row again.
    void DestChanged() override;
    // Rows still "To Be Created" take the table the run created for them.
    void AfterRun() override;

    // Every row gets the table of its source item's name, else "To Be Created", and is ticked.
    void AssignDestinations();
    void RefreshTables();
    // The target table that stands for a source table: the same name, else the name the
    // target's naming rules make of it; empty when the list has neither.
    QString MatchingTable(const QString& sourceName) const;

private:
    TTableItemMapDestColumnView& ColumnView() const;
    TDestSetContainOptions& Container() const;
    TTableCreator* Creator() const;

    mutable std::unique_ptr<TTableCreator> FCreator;
    mutable QString FCreatorType;
};
