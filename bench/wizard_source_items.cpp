// Times the item grid of the set source page filling with the tables of a large schema
// (bench/wizard-source-items.sh): choosing the schema, and the grid fill alone.
#include "base/UDBGlobalStore.h"
#include "db/UDBDictionary.h"
#include "db/UDBLogon.h"
#include "db/UDBObjectFactory.h"
#include "platform/UNameValueList.h"
#include "session/UConvertSession.h"
#include "session/UConvertTypeOptions.h"
#include "session/UDBToDBSessionObjectFactory.h"
#include "ui/common/UQtMessageNotifier.h"
#include "ui/wizard/UConvertSessionViewConfiguration.h"
#include "ui/wizard/UConvertUIPackage.h"
#include "ui/wizard/UPartUIPackage.h"
#include "ui/wizard/USourceItemsUIPackage.h"
#include "ui/wizard/USourceItemsView.h"
#include "ui/wizard/UWizardDlg.h"
#include "ui/wizard/UWizardObjectFactory.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTableWidget>
#include <cstdio>

// Takes the schema to list as its only argument. Only the source factory is published, since the
// page reads just the source side.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s schema\n", argv[0]);
        return 2;
    }
    const QString schema = QString::fromLocal8Bit(argv[1]);
    TDBObjectFactory factory(QStringLiteral("Postgres"));
    TNameValueList params;
    params.SetValue(QStringLiteral("postgres_server"), qEnvironmentVariable("PGHOST"));
    params.SetValue(QStringLiteral("postgres_port"), qEnvironmentVariable("PGPORT"));
    params.SetValue(QStringLiteral("postgres_database"), qEnvironmentVariable("PGDATABASE"));
    params.SetValue(QStringLiteral("postgres_username"), qEnvironmentVariable("PGUSER"));
    params.SetValue(QStringLiteral("postgres_password"), qEnvironmentVariable("PGPASSWORD"));
    factory.GetLogon()->LogonFromParams(params);
    TDBGlobalStore::SourceFactory = &factory;

    TQtMessageNotifier notifier;
    TWizardServices services(notifier);
    TDBToDBSessionObjectFactory sessionFactory;
    TWizardObjectFactory wizardFactory(sessionFactory);
    // The UI package is made for the session's convert type, and the page is created by its class
    // name. The package's source area is bound to that page before the configuration ties factory,
    // session and package together.
    auto session = sessionFactory.NewSession(TConvertTypeOptions::FromConvertType(QStringLiteral("TableSetToTable")));
    auto package = wizardFactory.NewConvertUIPackage(session->ConvertTypeOptions());
    auto page = TWizardPageFactory::Create(QStringLiteral("TSelectSourceDBSchemaDlg"), services);
    package->SourceAreaPackage().BindControls(*page);
    TConvertSessionViewConfiguration configuration(wizardFactory, *session, *package, nullptr);
    page->show();
    QApplication::processEvents();

    // The widgets are found by object name; findChild returns null when the page has no such
    // child, and both are used without a check.
    auto* combo = page->findChild<QComboBox*>(QStringLiteral("cbbSourceSchema"));
    auto* grid = page->findChild<QTableWidget*>(QStringLiteral("grdTableList"));
    QElapsedTimer timer;
    timer.start();
    // findText returns -1 for a schema not in the combo. The processEvents inside the timing lets
    // the work started by the index change finish before the timer is read.
    combo->setCurrentIndex(combo->findText(schema));
    QApplication::processEvents();
    const qint64 choose = timer.elapsed();
    const int rows = grid->rowCount();

    // The grid alone, without the server: the names it already shows, filled again.
    QStringList names;
    // The names come from the grid's Name column as the first fill left it. A second package bound
    // to the same page and a fresh view refill the grid, so the second figure leaves out the
    // server.
    for (int row = 0; row < rows; ++row) names << grid->item(row, TSourceItemsView::Name)->text();
    TSourceItemsUIPackage items;
    items.BindControls(*page);
    TSourceItemsView view(items);
    timer.restart();
    view.Fill(names);
    QApplication::processEvents();
    const qint64 fill = timer.elapsed();
    std::printf("set source page: schema %s with %d tables listed in %lld ms (grid fill alone %lld ms)\n",
                qPrintable(schema), rows, choose, fill);
    TDBGlobalStore::SourceFactory = nullptr;
    // The exit status is 1 when the grid listed no rows, so an empty or unknown schema fails the
    // run.
    return rows > 0 ? 0 : 1;
}
