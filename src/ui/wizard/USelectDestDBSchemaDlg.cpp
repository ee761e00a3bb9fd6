/*
 * Builds the destination page's controls inside the wizard body: a labelled schema combo, a
 * one-column table grid, and an import-type group of three radio buttons. Only layout and object
 * names are set here and no signals are connected. The controls are therefore filled and read
 * through the accessors or by object name.
 */
#include "ui/wizard/USelectDestDBSchemaDlg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const TWizardPageRegistration<TSelectDestDBSchemaDlg> kTSelectDestDBSchemaDlgRegistration("TSelectDestDBSchemaDlg");
}

TSelectDestDBSchemaDlg::TSelectDestDBSchemaDlg(TWizardServices& services, QWidget* parent)
    : TWizardDlg(services, parent) {
    setObjectName(QStringLiteral("TSelectDestDBSchemaDlg"));
    QWidget& body = Body();

    auto* schemaLabel = new QLabel(tr("Schema:"), &body);
    schemaLabel->setObjectName(QStringLiteral("lblDestSchema"));
    FSchema = new QComboBox(&body);
    FSchema->setObjectName(QStringLiteral("cbbDestSchema"));
    // The combo keeps room for 24 characters and lists up to 25 entries before scrolling.
    FSchema->setMinimumContentsLength(24);
    FSchema->setMaxVisibleItems(25);
    schemaLabel->setBuddy(FSchema);

    FTables = new QTableWidget(&body);
    FTables->setObjectName(QStringLiteral("grdTableList"));
    FTables->setColumnCount(1);
    FTables->setHorizontalHeaderLabels({QStringLiteral("Table")});

    FConvertType = new QGroupBox(tr("Import Type"), &body);
    FConvertType->setObjectName(QStringLiteral("rgConvertType"));
    auto* types = new QHBoxLayout(FConvertType);
    for (const char* caption : {"Replace", "Append", "Struct Only"}) {
        auto* button = new QRadioButton(QString::fromLatin1(caption), FConvertType);
        // The object name is the caption with spaces removed: "Struct Only" becomes
        // "rbStructOnly", and likewise "rbReplace" and "rbAppend".
        button->setObjectName(QStringLiteral("rb") + QString::fromLatin1(caption).remove(u' '));
        types->addWidget(button);
    }
    // The stretch keeps the radio buttons packed to the left.
    types->addStretch(1);

    auto* schemaRow = new QHBoxLayout;
    schemaRow->addWidget(schemaLabel);
    schemaRow->addWidget(FSchema);
    schemaRow->addStretch(1);
    BodyLayout().addLayout(schemaRow);
    // Stretch factor 1 gives the grid all the spare height.
    BodyLayout().addWidget(FTables, 1);
    BodyLayout().addWidget(FConvertType);
}
