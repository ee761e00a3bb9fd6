#pragma once

#include "session/USessionSaveDialog.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class TMessageNotifier;

// The "Save Session" window: the session's label, the file name "edtFileName" with a browse
// button, and "OK", "Save && Make Batch File" and "Cancel". Both saving buttons check the
// name first; a name refused is said through the notifier and the window stays open.
class TSessionSaveDlg : public QDialog {
    Q_OBJECT
public:
    TSessionSaveDlg(const TSessionSaveDialog::TRequest& request, TSessionSaveDialog::TValidator validate,
                    TMessageNotifier& notifier, QWidget* parent = nullptr);

    // The button that closed the window (Cancel unless a name was accepted) and the path the
    // name stands for.
    TSessionSaveDialog::TButton Button() const { return FButton; }
    const QString& Path() const { return FPath; }

    QLineEdit& FileNameEdit() const { return *FFileName; }
    QPushButton& OkButton() const { return *FOk; }
    QPushButton& SaveAndMakeBatchFileButton() const { return *FSaveAndMake; }
    QPushButton& CancelButton() const { return *FCancel; }

private:
    void Browse();
    void AcceptWith(TSessionSaveDialog::TButton button);

    TSessionSaveDialog::TRequest FRequest;
    TSessionSaveDialog::TValidator FValidate;
    TMessageNotifier& FNotifier;
    QLineEdit* FFileName;
    QPushButton* FOk;
    QPushButton* FSaveAndMake;
    QPushButton* FCancel;
    TSessionSaveDialog::TButton FButton = TSessionSaveDialog::TButton::Cancel;
    QString FPath;
};
