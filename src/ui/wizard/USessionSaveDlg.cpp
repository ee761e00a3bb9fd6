/*
 * Builds and runs the save-session window. Both saving buttons go through AcceptWith, which asks
 * the validator for the path, or uses the trimmed name when no validator is set. A validator
 * exception is shown as a warning and keeps the window open. Only an accepted name sets the button
 * and path, so Cancel or closing the window leaves Button at Cancel.
 */
#include "ui/wizard/USessionSaveDlg.h"

#include "ui/common/UMessageNotifier.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

namespace {
const QString kTitle = QStringLiteral("Save Session");
}

TSessionSaveDlg::TSessionSaveDlg(const TSessionSaveDialog::TRequest& request, TSessionSaveDialog::TValidator validate,
                                 TMessageNotifier& notifier, QWidget* parent)
    : QDialog(parent), FRequest(request), FValidate(std::move(validate)), FNotifier(notifier) {
    setObjectName(QStringLiteral("TSessionSaveDlg"));
    setWindowTitle(kTitle);
    auto* label = new QLabel(request.Label, this);
    label->setObjectName(QStringLiteral("lblSession"));
    label->setWordWrap(true);
    FFileName = new QLineEdit(request.FileName, this);
    FFileName->setObjectName(QStringLiteral("edtFileName"));
    FFileName->setMinimumWidth(420);
    auto* browse = new QToolButton(this);
    browse->setObjectName(QStringLiteral("btnBrowse"));
    browse->setText(QStringLiteral("..."));
    browse->setToolTip(tr("Choose the session file"));
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(FFileName, 1);
    nameRow->addWidget(browse);

    FOk = new QPushButton(tr("OK"), this);
    FOk->setObjectName(QStringLiteral("btnOK"));
    // OK is the default button and the others have auto-default off, so Enter presses OK even
    // while another button has focus.
    FOk->setDefault(true);
    // "&&" shows as a single ampersand in the caption.
    FSaveAndMake = new QPushButton(QStringLiteral("Save && Make Batch File"), this);
    FSaveAndMake->setObjectName(QStringLiteral("btnSaveAndMakeBatchFile"));
    FSaveAndMake->setAutoDefault(false);
    FCancel = new QPushButton(tr("Cancel"), this);
    FCancel->setObjectName(QStringLiteral("btnCancel"));
    FCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(FOk);
    buttons->addWidget(FSaveAndMake);
    buttons->addWidget(FCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(nameRow);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(browse, &QToolButton::clicked, this, &TSessionSaveDlg::Browse);
    connect(FOk, &QPushButton::clicked, this, [this] { AcceptWith(TSessionSaveDialog::TButton::Ok); });
    connect(FSaveAndMake, &QPushButton::clicked, this,
            [this] { AcceptWith(TSessionSaveDialog::TButton::SaveAndMakeBatchFile); });
    // Cancel only rejects, so FButton and FPath keep their initial values.
    connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);
    FFileName->setFocus();
}

void TSessionSaveDlg::Browse() {
    // The file dialog starts from the name typed so far; an empty result leaves the field
    // unchanged.
    const QString name = FNotifier.SaveFileName(this, kTitle, FFileName->text(), FRequest.Filter, FRequest.DefaultExt);
    if (!name.isEmpty()) FFileName->setText(name);
}

void TSessionSaveDlg::AcceptWith(TSessionSaveDialog::TButton button) {
    try {
        // The validator gets the text untrimmed and may turn it into a different path, or refuse
        // it by throwing.
        FPath = FValidate ? FValidate(FFileName->text()) : FFileName->text().trimmed();
    } catch (const std::exception& e) {
        FFileName->setFocus();
        FNotifier.Message(this, TMessageNotifier::TKind::Warning, kTitle, QString::fromUtf8(e.what()));
        return;
    }
    // The button is set only after a path has been accepted, so a refused name never records a
    // saving button.
    FButton = button;
    accept();
}
