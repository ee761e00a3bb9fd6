#pragma once

#include <QDialog>

class QPlainTextEdit;

// What is known of both connections: database type and server version per connected side,
// with Copy to put the text on the clipboard.
class TDBInfoDlg : public QDialog {
    Q_OBJECT
public:
    // The descriptions of both sides ("DB Type: …" CRLF "Version: …"; empty when not connected).
    TDBInfoDlg(const QString& sourceDescription, const QString& targetDescription, QWidget* parent = nullptr);

    QString Text() const;
    void Copy() const;

private:
    QPlainTextEdit* FInfo;
};
