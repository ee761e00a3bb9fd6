/*
 * Extends the one-item conversion page with batch controls: a notice label, a progress bar with
 * its percent label, and a message label. They go above the widgets that TOutputDlg has already
 * placed, and the page is made taller.
 */
#include "ui/wizard/UOutputAllDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TOutputAllDlg::TOutputAllDlg(TWizardServices& services, QWidget* parent) : TOutputDlg(services, parent) {
    setObjectName(QStringLiteral("TOutputAllDlg"));
    QWidget& body = Body();

    FBatchNotify = new QLabel(&body);
    FBatchNotify->setObjectName(QStringLiteral("lblBatchNotify"));
    FBatchNotify->setWordWrap(true);

    FBatchProgress = new QProgressBar(&body);
    FBatchProgress->setObjectName(QStringLiteral("pbBatch"));
    FBatchProgress->setTextVisible(false);
    FBatchPercent = new QLabel(&body);
    FBatchPercent->setObjectName(QStringLiteral("lblBatchPercent"));
    FBatchPercent->setMinimumWidth(48);
    auto* bar = new QHBoxLayout;
    bar->addWidget(FBatchProgress, 1);
    bar->addWidget(FBatchPercent);

    FBatchMessage = new QLabel(&body);
    FBatchMessage->setObjectName(QStringLiteral("lblBatchMessage"));
    FBatchMessage->setWordWrap(true);

    // The items first, then the item being converted.
    QVBoxLayout& layout = BodyLayout();
    // The base constructor has already filled the layout, so the three rows are inserted at 0, 1
    // and 2; adding them would place them below the output memo instead.
    layout.insertWidget(0, FBatchNotify);
    layout.insertLayout(1, bar);
    layout.insertWidget(2, FBatchMessage);
    // The page is resized to 760 by 600, taller than the base page's 520, to fit the three extra
    // rows.
    resize(760, 600);
}

static const TWizardPageRegistration<TOutputAllDlg> kTOutputAllDlgRegistration("TOutputAllDlg");
