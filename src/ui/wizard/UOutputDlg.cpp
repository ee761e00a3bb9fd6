/*
 * Builds the one-item conversion page from top to bottom. There is a notice label of fixed height,
 * a progress bar beside its percent label, a wrapping message label, and a read-only output memo
 * that takes the spare height. The button row is added after these. The widgets are kept in fields
 * for the accessors, and their object names are the ones TOutputUIPackage looks up.
 */
#include "ui/wizard/UOutputDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QVBoxLayout>

TOutputDlg::TOutputDlg(TWizardServices& services, QWidget* parent) : TConvertDlg(services, parent) {
    setObjectName(QStringLiteral("TOutputDlg"));
    QWidget& body = Body();

    FNotify = new QLabel(&body);
    FNotify->setObjectName(QStringLiteral("lblNotify"));
    FNotify->setWordWrap(true);
    // The fixed height of 40 keeps the rows below from moving when the notice text changes length.
    FNotify->setFixedHeight(40);
    FNotify->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    FProgress = new QProgressBar(&body);
    FProgress->setObjectName(QStringLiteral("pbConvert"));
    // The bar draws no text; the percent is shown in lblPercent beside it.
    FProgress->setTextVisible(false);
    FPercent = new QLabel(&body);
    FPercent->setObjectName(QStringLiteral("lblPercent"));
    FPercent->setMinimumWidth(48);
    auto* bar = new QHBoxLayout;
    bar->addWidget(FProgress, 1);
    bar->addWidget(FPercent);

    FMessage = new QLabel(&body);
    FMessage->setObjectName(QStringLiteral("lblMessage"));
    FMessage->setWordWrap(true);

    auto* outputLabel = new QLabel(tr("Output"), &body);
    FOutput = new QPlainTextEdit(&body);
    FOutput->setObjectName(QStringLiteral("memOutput"));
    FOutput->setReadOnly(true);
    FOutput->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    FOutput->setLineWrapMode(QPlainTextEdit::NoWrap);
    outputLabel->setBuddy(FOutput);

    QVBoxLayout& layout = BodyLayout();
    layout.addWidget(FNotify);
    layout.addLayout(bar);
    layout.addWidget(FMessage);
    layout.addWidget(outputLabel);
    layout.addWidget(FOutput, 1);
    AddButtonRow();
    resize(760, 520);
}

static const TWizardPageRegistration<TOutputDlg> kTOutputDlgRegistration("TOutputDlg");
