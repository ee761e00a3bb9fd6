/*
 * Shows the given text in a read-only, unwrapped, fixed-width editor with a Close button that
 * rejects the dialog. The view starts scrolled to the end, so the newest lines are in sight.
 */
#include "ui/main/ULogViewerForm.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

TLogViewerForm::TLogViewerForm(const QString& text, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TLogViewerForm"));
    setWindowTitle(QStringLiteral("Log"));
    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("mmoLog"));
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    memo->setPlainText(text);
    // This must follow setPlainText, because the scroll bar's maximum only takes the text's height
    // into account once the text is loaded.
    memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(memo);
    layout->addWidget(buttons);
    resize(900, 560);
}
