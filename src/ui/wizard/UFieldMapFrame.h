#pragma once

#include <QStringList>
#include <QWidget>

class QCheckBox;
class QPushButton;
class QTableView;
class TFieldMapGridModel;

// The controls of a column map as the pages lay them out: the grid "grdFields" over a model
// with the page's column captions, the buttons "btnSelectAll" and "btnSelectNone", and, when
// asked for, the box "cbMapColumns". The view that drives them is made by the controller.
class TFieldMapFrame : public QWidget {
    Q_OBJECT
public:
    // Five captions: include, source, target, format, NULLIF.
    TFieldMapFrame(const QStringList& captions, bool withMapColumnsBox, QWidget* parent = nullptr);

    QCheckBox* MapColumnsBox() const { return FMapColumns; }
    QTableView& Grid() const { return *FGrid; }
    TFieldMapGridModel& Model() const { return *FModel; }
    QPushButton& SelectAllButton() const { return *FSelectAll; }
    QPushButton& SelectNoneButton() const { return *FSelectNone; }

private:
    QCheckBox* FMapColumns = nullptr;
    QTableView* FGrid;
    TFieldMapGridModel* FModel;
    QPushButton* FSelectAll;
    QPushButton* FSelectNone;
};
