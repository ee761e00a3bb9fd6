/*
 * Implements the notifier with Qt's modal dialogs. Each method builds its dialog inside a callback
 * given to TGuiThread::Run. The callback writes the answer into a local captured by reference, and
 * the method returns that local. Each local starts with the value that stands for no choice, so a
 * dialog closed without one gives that value. Both file dialogs share one helper, which converts
 * the filter with QtFilter.
 */
#include "ui/common/UQtMessageNotifier.h"

#include "ui/common/UGuiThread.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {
// The fallback after the switch covers a value outside the three kinds.
QMessageBox::Icon IconOf(TMessageNotifier::TKind kind) {
    switch (kind) {
        case TMessageNotifier::TKind::Information: return QMessageBox::Information;
        case TMessageNotifier::TKind::Warning: return QMessageBox::Warning;
        case TMessageNotifier::TKind::Error: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// An open dialog accepts only an existing file. A save dialog accepts any name and appends
// defaultExt when the typed name has no suffix. Cancel, or no selection, gives an empty string.
QString FileDialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& title, const QString& fileName,
                   const QString& filter, const QString& defaultExt) {
    QFileDialog dialog(parent, title, fileName, TMessageNotifier::QtFilter(filter));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultExt);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}
}  // namespace

void TQtMessageNotifier::Message(QWidget* parent, TKind kind, const QString& title, const QString& text) {
    TGuiThread::Run([&] {
        QMessageBox box(IconOf(kind), title, text, QMessageBox::Ok, parent);
        box.exec();
    });
}

TMessageNotifier::TAnswer TQtMessageNotifier::Question(QWidget* parent, const QString& title, const QString& text,
                                                      bool withCancel) {
    // This is the answer when the box closes some other way: Cancel when Cancel is offered,
    // otherwise No.
    TAnswer answer = withCancel ? TAnswer::Cancel : TAnswer::No;
    TGuiThread::Run([&] {
        QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
        if (withCancel) buttons |= QMessageBox::Cancel;
        QMessageBox box(QMessageBox::Question, title, text, buttons, parent);
        box.setDefaultButton(QMessageBox::Yes);
        switch (box.exec()) {
            case QMessageBox::Yes: answer = TAnswer::Yes; break;
            case QMessageBox::No: answer = TAnswer::No; break;
            default: break;
        }
    });
    return answer;
}

int TQtMessageNotifier::Choose(QWidget* parent, const QString& title, const QString& text, const QStringList& buttons,
                               int defaultIndex, int escapeIndex) {
    // A box closed with no button clicked gives escapeIndex, even when that index is out of range
    // and no escape button was set.
    int chosen = escapeIndex;
    TGuiThread::Run([&] {
        QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
        QList<QPushButton*> made;
        for (const QString& caption : buttons) made << box.addButton(caption, QMessageBox::ActionRole);
        // Indices outside the buttons are ignored, which leaves Qt's own default and escape choice
        // in place.
        if (defaultIndex >= 0 && defaultIndex < made.size()) box.setDefaultButton(made[defaultIndex]);
        if (escapeIndex >= 0 && escapeIndex < made.size()) box.setEscapeButton(made[escapeIndex]);
        box.exec();
        // clickedButton is matched by pointer against the buttons made here; no click gives -1,
        // which keeps chosen as it was.
        const int index = made.indexOf(static_cast<QPushButton*>(box.clickedButton()));
        if (index >= 0) chosen = index;
    });
    return chosen;
}

bool TQtMessageNotifier::InputText(QWidget* parent, const QString& title, const QString& label, QString& value) {
    bool ok = false;
    TGuiThread::Run([&] {
        // value is both the text shown at first and, only when OK is pressed, the result.
        const QString text = QInputDialog::getText(parent, title, label, QLineEdit::Normal, value, &ok);
        if (ok) value = text;
    });
    return ok;
}

QString TQtMessageNotifier::OpenFileName(QWidget* parent, const QString& title, const QString& fileName,
                                         const QString& filter, const QString& defaultExt) {
    QString result;
    TGuiThread::Run([&] { result = FileDialog(parent, QFileDialog::AcceptOpen, title, fileName, filter, defaultExt); });
    return result;
}

QString TQtMessageNotifier::SaveFileName(QWidget* parent, const QString& title, const QString& fileName,
                                         const QString& filter, const QString& defaultExt) {
    QString result;
    TGuiThread::Run([&] { result = FileDialog(parent, QFileDialog::AcceptSave, title, fileName, filter, defaultExt); });
    return result;
}
