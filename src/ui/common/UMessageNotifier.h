#pragma once

#include "platform/UMessagePrompt.h"

#include <QString>
#include <QStringList>

class QWidget;

// Every message box, question, input box and file dialog of the windows goes through one
// notifier, so the window program shows them as modal dialogs while tests read the exact
// texts, see which control had the focus, and answer in place of a user.
//
// parent is the window the dialog belongs to (may be null); the focus that matters is that
// window's focused control at the moment of the call. File filters are given in the
// "Description (*.ext)|*.ext" form, pairs separated by "|".
class TMessageNotifier : public TMessagePrompt {
public:
    enum class TKind { Information, Warning, Error };
    enum class TAnswer { Ok, Cancel, Yes, No };

    // A message box with one OK button.
    virtual void Message(QWidget* parent, TKind kind, const QString& title, const QString& text) = 0;
    // A question with Yes and No (and Cancel when withCancel); Yes is the default button.
    virtual TAnswer Question(QWidget* parent, const QString& title, const QString& text, bool withCancel = false) = 0;
    // A message with buttons of the caller's captions; returns the index chosen, or
    // escapeIndex when the dialog is closed without a choice.
    virtual int Choose(QWidget* parent, const QString& title, const QString& text, const QStringList& buttons,
                       int defaultIndex, int escapeIndex) = 0;
    // One line of text; false when cancelled.
    virtual bool InputText(QWidget* parent, const QString& title, const QString& label, QString& value) = 0;
    // A file to open or to save (empty when cancelled).
    virtual QString OpenFileName(QWidget* parent, const QString& title, const QString& fileName,
                                 const QString& filter, const QString& defaultExt) = 0;
    virtual QString SaveFileName(QWidget* parent, const QString& title, const QString& fileName,
                                 const QString& filter, const QString& defaultExt) = 0;

    // The prompt of the lower layers (host keys, connection checks), as plain messages.
    void ShowError(const QString& message) override;
    void ShowInfo(const QString& message) override;
    bool Confirm(const QString& question) override;

    // "Import Table Session File (*.uld)|*.uld" → "Import Table Session File (*.uld)", one
    // Qt filter per description; a filter without descriptions is kept as it is.
    static QString QtFilter(const QString& filter);
};
