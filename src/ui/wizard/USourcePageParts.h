#pragma once

class QGridLayout;
class TWizardDlg;
class QVBoxLayout;
class QWidget;

// The rows the source pages share, with the control names their page parts look up.
class TSourcePageParts {
public:
    // "lblSourceSchema", "cbbSourceSchema", "chkShowViews" in row of the layout.
    static void AddSchemaRow(QWidget& body, QGridLayout& layout, int row);
    // "lblSourceTable", "cbbSourceTable", "btnShowSourceTableData" in row of the layout.
    static void AddTableRow(QWidget& body, QGridLayout& layout, int row);
    // "Max show 10 records in this grid" over the sample grid "grdData".
    static void AddSampleGrid(QWidget& body, QVBoxLayout& layout);
    // The page's own controls come first in the tab order, then Back, Next and Cancel; the
    // page opens with the focus on first.
    static void FinishTabOrder(TWizardDlg& page, QWidget& first, QWidget& last);
};
