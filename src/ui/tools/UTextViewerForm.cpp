/*
 * Builds a read-only, unwrapped text dialog with both scroll bars always shown. ShowText fills it,
 * centres it and blocks in a modal loop, and Text afterwards still returns what was shown.
 */
#include "ui/tools/UTextViewerForm.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

TTextViewerForm::TTextViewerForm(QWidget* parent) : QDialog(parent), FMemo(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("TTextViewerForm"));
    setWindowTitle(QStringLiteral("Text"));
    FMemo->setObjectName(QStringLiteral("memLog"));
    FMemo->setReadOnly(true);
    FMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    FMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FMemo);
    resize(600, 400);
}

void TTextViewerForm::ShowText(const QString& text) {
    FMemo->setPlainText(text);
    const QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
    // With a parent the dialog centres on the main window's frame, otherwise on the primary
    // screen's free area.
    const QRect area = main ? main->frameGeometry() : QApplication::primaryScreen()->availableGeometry();
    // rect() is the dialog's own size at the origin, so the dialog's centre lands on the area's
    // centre: a 600x400 dialog over a frame at (100,100) sized 1000x800 moves to (599-299,
    // 499-199) = (300,300).
    move(area.center() - rect().center());
    exec();
}

QString TTextViewerForm::Text() const { return FMemo->toPlainText(); }
