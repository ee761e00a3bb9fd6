#pragma once

#include <QDialog>

class QPlainTextEdit;

// Shows one long value (a text column's text, a binary column's bytes as hexadecimal) in a
// read-only memo with both scroll bars.
class TTextViewerForm : public QDialog {
    Q_OBJECT
public:
    explicit TTextViewerForm(QWidget* parent = nullptr);

    // Centred on the main window, modal.
    void ShowText(const QString& text);
    QString Text() const;

private:
    QPlainTextEdit* FMemo;
};
