#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

// Asks for a new caption of a tab, showing the current one.
class TTabRenameDlg : public QDialog {
    Q_OBJECT
public:
    explicit TTabRenameDlg(QWidget* parent = nullptr);

    // Shows the current name in the label and the edit.
    void SetCurrentName(const QString& name);
    QString NewName() const;

private:
    QLabel* FCurrentName;
    QLineEdit* FNewName;
};
