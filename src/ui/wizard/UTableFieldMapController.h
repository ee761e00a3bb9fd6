#pragma once

#include "ui/wizard/UFieldMapController.h"

#include <QString>
#include <QStringList>

class TFieldMapView;

// The column map from the current source into the fields of one destination table: one
// grid row per source column, each with its target field, format and NULLIF text. It fills
// the rows from the source's sample and the targets from the destination table, maps
// columns to fields by name (or by position), and moves the map between the grid and the
// source's column choice and the destination's field list.
//
// It also serves on its own, on a "Map Fields" window: give it the source and destination
// options (SetOptions, SetDestOptions; they may be changed between uses), attach a bound
// TFieldMapUIPackage, then SourceChanged and DestChanged map automatically, and SetMapText /
// GetMapText load and take the map as the text a session file keeps per table.
class TTableFieldMapController : public TFieldMapController {
public:
    void InitUI() override;
    void SaveToOptions() override;
    void LoadFromOptions() override;
    // With an update key, some ticked row must map to exactly that field.
    bool Validate() override;

    // The format the destination's date format matcher proposes for the target field, given
    // the source sample column of the row.
    virtual QString ProposeFormat(const QString& target, int row) const;
    virtual void FillSourceColumns();
    virtual void FillTargetFields();
    // FillSourceColumns, then automatic mapping.
    void SourceChanged() override;
    // FillSourceColumns, FillTargetFields, then automatic mapping.
    void DestChanged() override;

    // Maps every row: by name ignoring case, then with ".", ":", "\" and "/" read as "_", then,
    // when the table has exactly as many fields as the grid has rows, by position.
    void MapAutomatically();

    // The grid as a fields map text ("selected;source column;target field;format;flag"
    // entries joined by "|"); the grid is saved into the options first.
    QString GetMapText();
    // Applies a fields map text to the options and shows it in the grid.
    void SetMapText(const QString& text);

    // The view of the grid; null when the package was never bound to a form.
    TFieldMapView* FieldMapView() const;

private:
    // The destination options' formats ("Auto Detect" and the masks); empty when the
    // destination offers none.
    QStringList FormatList() const;
    QStringList TargetFieldNames() const;
};
