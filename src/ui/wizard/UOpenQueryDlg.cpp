/*
 * Lays out the query source page from top to bottom. First comes a labelled SQL editor with an SQL
 * lexer, a line-number margin and the system fixed font. Below it is a row with the Show Data and
 * Run buttons, and then the shared sample grid. The tab order runs from the editor to that grid.
 */
#include "ui/wizard/UOpenQueryDlg.h"

#include "ui/wizard/USourcePageParts.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// QScintilla's headers use the signals and slots keywords, which this program switches off.
#define signals Q_SIGNALS
#define slots Q_SLOTS
#include <Qsci/qscilexersql.h>
#include <Qsci/qsciscintilla.h>
#undef signals
#undef slots

static const TWizardPageRegistration<TOpenQueryDlg> kTOpenQueryDlgRegistration("TOpenQueryDlg");

TOpenQueryDlg::TOpenQueryDlg(TWizardServices& services, QWidget* parent) : TWizardDlg(services, parent) {
    setObjectName(QStringLiteral("TOpenQueryDlg"));
    auto* label = new QLabel(QStringLiteral("&Query:"), &Body());
    BodyLayout().addWidget(label);

    auto* editor = new QsciScintilla(&Body());
    editor->setObjectName(QStringLiteral("edtSql"));
    editor->setUtf8(true);
    const QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto* lexer = new QsciLexerSQL(editor);
    // The same fixed font is given to the lexer's default and its styles, and then to the margins,
    // so code and line numbers match.
    lexer->setDefaultFont(font);
    lexer->setFont(font);
    editor->setLexer(lexer);
    editor->setMarginsFont(font);
    editor->setMarginType(0, QsciScintilla::NumberMargin);
    editor->setMarginLineNumbers(0, true);
    // The margin is as wide as the four-character sample text, which leaves room for line numbers
    // of up to four digits.
    editor->setMarginWidth(0, QStringLiteral("0000"));
    editor->setAutoIndent(true);
    label->setBuddy(editor);
    // A stretch factor of 2 gives the editor a larger share of the page's extra height than items
    // added with a lower factor.
    BodyLayout().addWidget(editor, 2);

    auto* buttons = new QHBoxLayout;
    auto* getFields = new QPushButton(QStringLiteral("Show Data"), &Body());
    getFields->setObjectName(QStringLiteral("btnGetFields"));
    // With auto-default off, these buttons do not become the dialog's default button when focused,
    // so Enter does not press them.
    getFields->setAutoDefault(false);
    auto* run = new QPushButton(QStringLiteral("Run"), &Body());
    run->setObjectName(QStringLiteral("btnRun"));
    run->setAutoDefault(false);
    buttons->addWidget(getFields);
    buttons->addWidget(run);
    buttons->addStretch(1);
    BodyLayout().addLayout(buttons);

    TSourcePageParts::AddSampleGrid(Body(), BodyLayout());
    // Relies on AddSampleGrid having created a child named "grdData" under the body.
    TSourcePageParts::FinishTabOrder(*this, *editor, *Body().findChild<QWidget*>(QStringLiteral("grdData")));
}
