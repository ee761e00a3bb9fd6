#pragma once

#include <QDialog>

class QLabel;
class QTableView;
class TDBObjectFactory;
class TSqlResultModel;

// Shows the rows of one statement, read as the user scrolls, with the number of records.
class TViewDataForm : public QDialog {
    Q_OBJECT
public:
    explicit TViewDataForm(QWidget* parent = nullptr);
    ~TViewDataForm() override;

    // The side whose connection the statement runs on; not owned.
    void SetFactory(TDBObjectFactory& factory) { FFactory = &factory; }
    // Opens the statement (errors reach the caller), shows the rows modally, closes it.
    bool ShowData(const QString& statement);
    // The same without the modal loop: the form shows the open result (tests, pictures).
    void OpenData(const QString& statement);
    QString CountText() const;
    TSqlResultModel& Model() const { return *FModel; }

private:
    TDBObjectFactory* FFactory = nullptr;
    QLabel* FCount;
    QTableView* FGrid;
    TSqlResultModel* FModel;
};
