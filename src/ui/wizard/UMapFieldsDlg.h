#pragma once

#include "ui/wizard/UWizardServices.h"

#include <QDialog>
#include <functional>

class QPushButton;
class TFieldMapFrame;

// "Map Fields": the column map of one pair of tables, opened modally from the item map.
// It holds only the controls ("grdFields" captioned "Include", "Source Field",
// "Destination Field", "Date Format"; "btnSelectAll", "btnSelectNone"; "btnOK",
// "btnCancel"); bind a TFieldMapUIPackage to it and attach a TTableFieldMapController.
class TMapFieldsDlg : public QDialog {
    Q_OBJECT
public:
    explicit TMapFieldsDlg(TWizardServices& services, QWidget* parent = nullptr);
    ~TMapFieldsDlg() override;

    // Asked on OK; false keeps the window open (the check has told the user why).
    std::function<bool()> CanAccept;

    TWizardServices& Services() const { return FServices; }
    TFieldMapFrame& FieldMap() const { return *FFieldMap; }
    QPushButton& OkButton() const { return *FOk; }
    QPushButton& CancelButton() const { return *FCancel; }

    void accept() override;

private:
    TWizardServices& FServices;
    TFieldMapFrame* FFieldMap;
    QPushButton* FOk;
    QPushButton* FCancel;
};

// The services of the wizard page or "Map Fields" window that holds control; a control
// outside both fails as ServicesOf does.
TWizardServices& WizardServicesOf(const QWidget& control);
