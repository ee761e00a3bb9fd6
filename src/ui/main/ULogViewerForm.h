#pragma once

#include <QDialog>

// The program's debug log, read-only.
class TLogViewerForm : public QDialog {
    Q_OBJECT
public:
    explicit TLogViewerForm(const QString& text, QWidget* parent = nullptr);
};
