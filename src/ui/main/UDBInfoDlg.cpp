/*
 * Shows both sides' descriptions in a read-only tab, with Close and Copy on a toolbar.
 */
#include "ui/main/UDBInfoDlg.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

TDBInfoDlg::TDBInfoDlg(const QString& sourceDescription, const QString& targetDescription, QWidget* parent)
    : QDialog(parent), FInfo(new QPlainTextEdit) {
    setObjectName(QStringLiteral("TDBInfoDlg"));
    setWindowTitle(QStringLiteral("Database Information"));
    FInfo->setObjectName(QStringLiteral("memInfo"));
    FInfo->setReadOnly(true);
    FInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QString text;
    // Each non-empty side gets a bracketed heading and a blank line after it; if both are empty,
    // the page is empty.
    if (!sourceDescription.isEmpty())
        text += QStringLiteral("[Source DB]\n") + sourceDescription + QStringLiteral("\n\n");
    if (!targetDescription.isEmpty())
        text += QStringLiteral("[Target DB]\n") + targetDescription + QStringLiteral("\n\n");
    // CRLF line ends from the descriptions become single newlines, so Text and Copy give text with
    // LF line ends.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    FInfo->setPlainText(text);

    auto* bar = new QToolBar(this);
    // Close rejects the dialog; there is no accepted result.
    bar->addAction(QStringLiteral("Close"), this, &QDialog::reject)->setObjectName(QStringLiteral("btnClose"));
    bar->addAction(QStringLiteral("Copy"), this, &TDBInfoDlg::Copy)->setObjectName(QStringLiteral("btnCopy"));
    auto* pages = new QTabWidget(this);
    pages->addTab(FInfo, QStringLiteral(" Info"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(pages);
    resize(520, 360);
}

QString TDBInfoDlg::Text() const {
    return FInfo->toPlainText();
}

void TDBInfoDlg::Copy() const {
    // Copies the same text that Text returns.
    QGuiApplication::clipboard()->setText(FInfo->toPlainText());
}
