#pragma once

#include "ui/common/UMessageNotifier.h"

// The notifier of the window program: Qt's modal message boxes, input box and file dialogs.
// Safe to call from a worker thread: the dialog then opens on the window thread and the
// worker waits for the answer.
class TQtMessageNotifier : public TMessageNotifier {
public:
    void Message(QWidget* parent, TKind kind, const QString& title, const QString& text) override;
    TAnswer Question(QWidget* parent, const QString& title, const QString& text, bool withCancel = false) override;
    int Choose(QWidget* parent, const QString& title, const QString& text, const QStringList& buttons,
               int defaultIndex, int escapeIndex) override;
    bool InputText(QWidget* parent, const QString& title, const QString& label, QString& value) override;
    QString OpenFileName(QWidget* parent, const QString& title, const QString& fileName, const QString& filter,
                         const QString& defaultExt) override;
    QString SaveFileName(QWidget* parent, const QString& title, const QString& fileName, const QString& filter,
                         const QString& defaultExt) override;
};
