#pragma once

#include <QDialog>

class QPushButton;
class QTabWidget;
class TDBLogonForm;
class TDBObjectFactory;
class TMessageNotifier;

// The logon window: one tab per side, each holding the logon form of that side's database
// type. "Ok" closes it only when both sides are connected; the caller checks the two
// connections after exec(), since closing the window never disconnects and Cancel leaves
// each side as it is. The factories must outlive the window.
class TDBToDBLogonForm : public QDialog {
    Q_OBJECT
public:
    TDBToDBLogonForm(TDBObjectFactory& source, TDBObjectFactory& dest, TMessageNotifier& notifier,
                     QWidget* parent = nullptr);

    TDBLogonForm& SourceForm() const { return *FSourceForm; }
    TDBLogonForm& DestForm() const { return *FDestForm; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OkClicked();
    void ShowHelp();

    TDBObjectFactory& FSource;
    TDBObjectFactory& FDest;
    TMessageNotifier& FNotifier;
    QTabWidget* FPages = nullptr;
    TDBLogonForm* FSourceForm = nullptr;
    TDBLogonForm* FDestForm = nullptr;
};
