/*
 * Lays out the summary run settings in a three-row grid. The first row holds the row-count choice,
 * the count and the skip rows. The second row holds the error allowance, and the third holds the
 * log file, spanning the remaining columns. Here the widgets get only object names, minimum
 * widths, buddies and tab order.
 */
#include "ui/wizard/USummaryOptionsPanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

TSummaryOptionsPanel::TSummaryOptionsPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnlSummaryOptions"));
    auto* convertRows = new QComboBox(this);
    convertRows->setObjectName(QStringLiteral("cbbConvertRows"));
    auto* rowCount = new QSpinBox(this);
    rowCount->setObjectName(QStringLiteral("edtConvertRows"));
    auto* skipLabel = new QLabel(tr("Skip Rows"), this);
    skipLabel->setObjectName(QStringLiteral("lblSkipRows"));
    auto* skipRows = new QSpinBox(this);
    skipRows->setObjectName(QStringLiteral("edtSkipRows"));
    auto* errorsLabel = new QLabel(tr("Errors to allow"), this);
    errorsLabel->setObjectName(QStringLiteral("lblErrorsToAllow"));
    auto* errors = new QSpinBox(this);
    errors->setObjectName(QStringLiteral("edtErrorsToAllow"));
    auto* logFile = new QLineEdit(this);
    logFile->setObjectName(QStringLiteral("edtLogFile"));
    for (QSpinBox* spin : {rowCount, skipRows, errors}) spin->setMinimumWidth(90);

    auto* convertLabel = new QLabel(tr("Convert Rows "), this);
    // Buddies tie each label to its field, so activating the label moves focus to that field.
    convertLabel->setBuddy(convertRows);
    skipLabel->setBuddy(skipRows);
    errorsLabel->setBuddy(errors);
    auto* logLabel = new QLabel(tr("Log File"), this);
    logLabel->setBuddy(logFile);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(convertLabel, 0, 0);
    layout->addWidget(convertRows, 0, 1);
    layout->addWidget(rowCount, 0, 2);
    layout->addWidget(skipLabel, 0, 3);
    layout->addWidget(skipRows, 0, 4);
    // Column 5 takes all spare width, which keeps columns 0 to 4 at their natural size.
    layout->setColumnStretch(5, 1);
    layout->addWidget(errorsLabel, 1, 0);
    layout->addWidget(errors, 1, 1);
    layout->addWidget(logLabel, 2, 0);
    // The log file edit starts in column 1 and spans five columns, through the stretching column
    // 5.
    layout->addWidget(logFile, 2, 1, 1, 5);
    // Tab order follows reading order: combo, count, skip rows, errors, log file.
    setTabOrder(convertRows, rowCount);
    setTabOrder(rowCount, skipRows);
    setTabOrder(skipRows, errors);
    setTabOrder(errors, logFile);
}
