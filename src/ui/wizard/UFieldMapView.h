#pragma once

#include "ui/wizard/UDataConvertView.h"

#include <QStringList>
#include <functional>

class QAbstractButton;
class QCheckBox;
class QTableView;
class TComboBoxDelegate;
class TFieldMapGridModel;
class TFieldMapUIPackage;

// The column map grid and its buttons. "Select All" and "Select None" tick or untick every
// row and report a change; edits inside the grid report nothing (the page is saved when the
// user leaves it). "cbMapColumns", when the form has it, shows or hides the grid and its
// buttons. The grid's model is the one the form gave it (which chose the captions), or one
// made here.
class TFieldMapView : public TDataConvertView {
public:
    explicit TFieldMapView(TFieldMapUIPackage& package);
    ~TFieldMapView() override;

    // Runs when the user turns mapping on, before the change is reported (the controller
    // fills a grid that was left empty while mapping was off).
    std::function<void()> OnMappingTurnedOn;

    // The page check: no ticked row, a ticked row without target, or two ticked rows with one
    // target are refused with the grid (the row) focused.
    bool CheckInput() override;

    // Called after the format list changed.
    virtual void FormatListChanged() {}
    virtual QString GetTarget(int row) const = 0;
    // Selects the target list entry equal to name ignoring case; none when absent.
    virtual void SetTarget(int row, const QString& name) = 0;
    virtual bool GetKeyFlag(int row) const { return (void)row, false; }
    virtual void SetKeyFlag(int row, bool flag) { (void)row, (void)flag; }

    TFieldMapGridModel& Model() const { return *FModel; }
    QTableView& Grid() const { return *FGrid; }
    int RowCount() const;

    // Mapping is on when the form has no "cbMapColumns" or the box is ticked.
    bool IsMapping() const;
    // Ticks the box (when there is one) and shows or hides the grid with it.
    void SetMapping(bool map);
    // The entries of the format column; without entries the column is hidden and the source
    // and target columns take its room.
    void SetFormatList(const QStringList& formats);
    void SetNullIfVisible(bool visible);
    void SetTargetList(const QStringList& targets);
    // Selects the row (its target cell) and focuses the grid; a row of -1 only focuses it.
    void FocusRow(int row);
    // A message box of the window the grid is on.
    void ShowMessage(const QString& text) const;
    QCheckBox* MapColumnsBox() const { return FMapColumns; }

private:
    void UpdateMapVisibility();
    void UpdateColumnWidths();

    QCheckBox* FMapColumns;
    QTableView* FGrid;
    QAbstractButton* FSelectAll;
    QAbstractButton* FSelectNone;
    TFieldMapGridModel* FModel;
    TComboBoxDelegate* FTargetDelegate;
    TComboBoxDelegate* FFormatDelegate;
};
