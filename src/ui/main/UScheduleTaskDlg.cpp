/*
 * Shows a crontab line in a read-only edit, under a plain-text note on how to use it, with a Copy
 * button that puts the line on the clipboard and a Close button that ends the dialog.
 */
#include "ui/main/UScheduleTaskDlg.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TScheduleTaskDlg::TScheduleTaskDlg(const QString& crontabLine, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TScheduleTaskDlg"));
    setWindowTitle(QStringLiteral("Schedule Task"));
    setMinimumWidth(520);

    auto* layout = new QVBoxLayout(this);
    auto* comment = new QLabel(
        QStringLiteral("# Add this line to your crontab (crontab -e). It runs the batch file every day at "
                       "02:00: edit the first two fields (minute, hour) and the others to choose when."),
        this);
    comment->setObjectName(QStringLiteral("lblComment"));
    // Plain text shows the note exactly as written, with no markup read from it.
    comment->setTextFormat(Qt::PlainText);
    comment->setWordWrap(true);
    layout->addWidget(comment);

    auto* row = new QHBoxLayout;
    FLine = new QLineEdit(crontabLine, this);
    FLine->setObjectName(QStringLiteral("edCrontabLine"));
    FLine->setReadOnly(true);
    // Puts the start of a line longer than the edit in view.
    FLine->setCursorPosition(0);
    row->addWidget(FLine, 1);
    auto* copy = new QPushButton(QStringLiteral("Copy"), this);
    copy->setObjectName(QStringLiteral("btnCopy"));
    // Without auto-default, Enter goes to the default Close button rather than Copy.
    copy->setAutoDefault(false);
    connect(copy, &QPushButton::clicked, this, &TScheduleTaskDlg::CopyLine);
    row->addWidget(copy);
    layout->addLayout(row);

    auto* buttons = new QDialogButtonBox(this);
    auto* close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setDefault(true);
    // Close is wired to accept, so exec returns Accepted even though the button has the reject
    // role.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(buttons);

    FLine->setFocus();
    // The focused, fully selected line can be copied with the keyboard right away.
    FLine->selectAll();
}

void TScheduleTaskDlg::CopyLine() {
    QApplication::clipboard()->setText(FLine->text());
}
