/*
 * Binds the query part of a page to a view. The SQL editor holds the text, and programmatic
 * setting of the text runs under an event suspension. The optional Show Data button only raises
 * the view's change notification. The optional Run button sends the text to an SQL window of the
 * source side through the page's services.
 */
#include "ui/wizard/USourceQueryView.h"

#include "ui/wizard/USourceMessages.h"
#include "ui/wizard/USourceQueryUIPackage.h"
#include "ui/wizard/UWizardServices.h"

#include <QAbstractButton>

// QScintilla's headers use the signals and slots keywords, which this program switches off.
#define signals Q_SIGNALS
#define slots Q_SLOTS
#include <Qsci/qsciscintilla.h>
#undef signals
#undef slots

TSourceQueryView::TSourceQueryView(TSourceQueryUIPackage& package) : FPackage(package) {
    // Registered without a handler, so the click only reaches whoever listens to the view's change
    // notification.
    if (FPackage.GetFields) RegisterClicked(FPackage.GetFields);
    if (FPackage.Run) RegisterClicked(FPackage.Run, [this] { RunSql(); });
}

QString TSourceQueryView::Sql() const { return FPackage.SqlEditor->text(); }

void TSourceQueryView::SetSql(const QString& sql) {
    TControlEventsSuspension suspension(this);
    FPackage.SqlEditor->setText(sql);
}

void TSourceQueryView::RunSql() {
    const QString sql = Sql();
    // A blank or whitespace-only query opens no window.
    if (sql.trimmed().isEmpty()) return;
    // The services are looked up from the Run button, which exists whenever this handler was
    // registered.
    TWizardServices& services = ServicesOf(*FPackage.Run);
    if (services.ShowSqlModal) services.ShowSqlModal(TWizardServices::TSide::Source, sql);
}

bool TSourceQueryView::CheckInput() {
    if (!Sql().trimmed().isEmpty()) return true;
    TSourceMessages::FailCheck(*FPackage.SqlEditor, QStringLiteral("Please input query."));
    return false;
}
