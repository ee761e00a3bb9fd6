/*
 * A dialog that shows a wrapped, selectable message above a read-only, fixed-width copy of the
 * statements it concerns, with a single Close button.
 */
#include "ui/tools/USqlMessageForm.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TSqlMessageForm::TSqlMessageForm(QWidget* parent)
    : QDialog(parent), FMessage(new QLabel(this)), FSql(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("TSqlMessageForm"));
    setWindowTitle(QStringLiteral("Sql Message"));
    FMessage->setObjectName(QStringLiteral("txtMessage"));
    FMessage->setWordWrap(true);
    FMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FSql->setObjectName(QStringLiteral("edtSql"));
    FSql->setReadOnly(true);
    FSql->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("btnClose"));
    // Close has the reject role, so clicking it ends the dialog through reject, the same way
    // Escape does.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FMessage);
    // The stretch factor 1 gives the statement box all the height gained when the dialog is
    // enlarged.
    layout->addWidget(FSql, 1);
    layout->addWidget(buttons);
    resize(640, 420);
}

void TSqlMessageForm::SetMessageText(const QString& text, bool red) {
    FMessage->setText(text);
    // An empty style sheet brings back the default colour, so a later call with red false undoes
    // an earlier red message.
    FMessage->setStyleSheet(red ? QStringLiteral("color: red;") : QString());
}

void TSqlMessageForm::SetSqlText(const QString& text) {
    FSql->setPlainText(text);
}

QString TSqlMessageForm::MessageText() const {
    return FMessage->text();
}

QString TSqlMessageForm::SqlText() const {
    return FSql->toPlainText();
}
