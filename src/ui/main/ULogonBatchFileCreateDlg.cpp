/*
 * Extends the generic batch-file dialog with two read-only panels, one for the source logon and
 * one for the destination logon, filled from the logon options handed in. The options object is
 * moved into the base class and read back through LogonOptions. Install registers a factory on the
 * creator, so the creator gets a fresh dialog built from the options it passes each time it wants
 * its window.
 */
#include "ui/main/ULogonBatchFileCreateDlg.h"

#include "app/ULogonBatchFileCreator.h"
#include "app/ULogonBatchOptions.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

TLogonBatchFileCreateDlg::TLogonBatchFileCreateDlg(std::unique_ptr<TLogonBatchOptions> options,
                                                   TMessageNotifier& notifier, QWidget* parent, TFileOpener openFile)
    : TBatchFileCreateDlg(std::move(options), notifier, parent, std::move(openFile)) {
    setObjectName(QStringLiteral("TLogonBatchFileCreateDlg"));
    const TLogonBatchOptions& logons = LogonOptions();
    AddPanel(QStringLiteral("Source"), logons.GetSourceTypeText(), logons.GetSourceParamsText().trimmed());
    AddPanel(QStringLiteral("Dest"), logons.GetDestTypeText(), logons.GetDestParamsText().trimmed());
}

// The static_cast does no check at run time, so Options() must still be the TLogonBatchOptions
// object that was given to the constructor.
TLogonBatchOptions& TLogonBatchFileCreateDlg::LogonOptions() const {
    return static_cast<TLogonBatchOptions&>(Options());
}

void TLogonBatchFileCreateDlg::AddPanel(const QString& name, const QString& typeText, const QString& paramsText) {
    auto* panel = new QFrame(this);
    // Object names follow the side name, e.g. pnlSource, lblSourceType and lblSourceParams.
    panel->setObjectName(QStringLiteral("pnl") + name);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(panel);
    // Logon values are the user's text: shown as they are, never as markup.
    auto* type = new QLabel(typeText, panel);
    type->setObjectName(QStringLiteral("lbl") + name + QStringLiteral("Type"));
    type->setTextFormat(Qt::PlainText);
    QFont bold = type->font();
    bold.setBold(true);
    type->setFont(bold);
    auto* params = new QLabel(paramsText, panel);
    params->setObjectName(QStringLiteral("lbl") + name + QStringLiteral("Params"));
    params->setTextFormat(Qt::PlainText);
    params->setWordWrap(true);
    params->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(type);
    layout->addWidget(params);
    PanelLayout()->addWidget(panel);
    // A side without a logon has nothing to show.
    if (typeText.isEmpty() && paramsText.isEmpty()) panel->hide();
}

void TLogonBatchFileCreateDlg::Install(TLogonBatchFileCreator& creator, TMessageNotifier& notifier,
                                       QWidget* parent, TFileOpener openFile) {
    // notifier is captured by reference and openFile by copy. The parent goes through a QPointer,
    // so if the parent is destroyed before the creator calls the factory, the dialog gets no
    // parent rather than a pointer to a freed widget.
    creator.SetDialogFactory([&notifier, owner = QPointer<QWidget>(parent), openFile](
                                 std::unique_ptr<TLogonBatchOptions> options) -> std::unique_ptr<TBatchFileCreator::TDialog> {
        return std::make_unique<TLogonBatchFileCreateDlg>(std::move(options), notifier, owner.data(), openFile);
    });
}
