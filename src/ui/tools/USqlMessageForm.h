#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;

// The outcome of running statements: a message (red for a failure) above the statements.
class TSqlMessageForm : public QDialog {
    Q_OBJECT
public:
    explicit TSqlMessageForm(QWidget* parent = nullptr);

    void SetMessageText(const QString& text, bool red);
    void SetSqlText(const QString& text);
    QString MessageText() const;
    QString SqlText() const;

private:
    QLabel* FMessage;
    QPlainTextEdit* FSql;
};
