// Times the item map page of the many-to-many wizard over many tables (bench/wizard-item-map.sh):
// filling the grid and pairing the tables, then saving the page (which makes the column map
// of every pair with an existing target table).
#include "base/UDBConvertGlobalStore.h"
#include "base/UDBGlobalStore.h"
#include "db/UDBDictionary.h"
#include "db/UDBLogon.h"
#include "db/UDBObjectFactory.h"
#include "engine/UDBConvertObjectFactory.h"
#include "platform/UNameValueList.h"
#include "session/UConvertSession.h"
#include "session/UConvertTypeOptions.h"
#include "session/UDBToDBSessionObjectFactory.h"
#include "session/UDestSchemaOptions.h"
#include "session/UDestSetContainOptions.h"
#include "session/UNItemDestSetOptions.h"
#include "session/UNItemSourceSetOptions.h"
#include "session/UNToNItemMapOptions.h"
#include "session/USchemaChoiceOptions.h"
#include "session/UTableItemMapDestColumnOptions.h"
#include "ui/common/UQtMessageNotifier.h"
#include "ui/wizard/UItemMapDlg.h"
#include "ui/wizard/UItemMapUIPackage.h"
#include "ui/wizard/UNToNItemMapController.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableWidget>
#include <cstdio>

// Takes the source schema and the target schema as arguments. One logged-on factory and one
// conversion factory serve both sides.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s source-schema target-schema\n", argv[0]);
        return 2;
    }
    TDBObjectFactory factory(QStringLiteral("Postgres"));
    TNameValueList params;
    params.SetValue(QStringLiteral("postgres_server"), qEnvironmentVariable("PGHOST"));
    params.SetValue(QStringLiteral("postgres_port"), qEnvironmentVariable("PGPORT"));
    params.SetValue(QStringLiteral("postgres_database"), qEnvironmentVariable("PGDATABASE"));
    params.SetValue(QStringLiteral("postgres_username"), qEnvironmentVariable("PGUSER"));
    params.SetValue(QStringLiteral("postgres_password"), qEnvironmentVariable("PGPASSWORD"));
    factory.GetLogon()->LogonFromParams(params);
    TDBConvertObjectFactory convert(QStringLiteral("Postgres"));
    convert.SetConnection(&factory.GetConnection());
    // Only the database factories are published globally here; the session object factory is used
    // directly as a local.
    TDBGlobalStore::SourceFactory = TDBGlobalStore::DestFactory = &factory;
    TDBConvertGlobalStore::SourceFactory = TDBConvertGlobalStore::DestFactory = &convert;

    TDBToDBSessionObjectFactory sessions;
    // The dynamic_casts on references throw std::bad_cast if a TableSetToTableSet session holds
    // other option types.
    auto session = sessions.NewSession(TConvertTypeOptions::FromConvertType(QStringLiteral("TableSetToTableSet")));
    auto& sourceSet = dynamic_cast<TNItemSourceSetOptions&>(session->SourceSetOptions());
    auto& choice = dynamic_cast<TSchemaChoiceOptions&>(sourceSet.Choice());
    const QString sourceSchema = QString::fromLocal8Bit(argv[1]);
    choice.SetSchema(sourceSchema);
    // Every table the dictionary lists for the source schema becomes a selected item, so the grid
    // gets one row per table.
    choice.SetSelectedItems(factory.GetDictionary()->GetTableNames(sourceSchema));
    sourceSet.SelectItem(0);
    TDestSetContainOptions& container = dynamic_cast<TNItemDestSetOptions&>(session->DestSetOptions()).Container();
    // The target schema is set on the container's schema options before AfterLoad is called.
    container.SchemaOptions().DestSchema = QString::fromLocal8Bit(argv[2]);
    container.AfterLoad();

    TQtMessageNotifier notifier;
    TWizardServices services(notifier);
    TItemMapDlg page(services);
    TItemMapUIPackage package;
    package.BindControls(page);
    // The controller is built for the same convert type as the session. It is given the session's
    // item map options and then the bound package.
    TNToNItemMapController controller({QStringLiteral("TableSetToTableSet")});
    controller.SetOptions(&session->ItemMapOptions());
    controller.AttachUIPackage(&package);
    page.resize(900, 600);
    page.show();
    QApplication::processEvents();

    QElapsedTimer timer;
    timer.start();
    // Both calls and the following processEvents fall inside the fill figure. The timer then
    // restarts, so the save figure covers SaveSessionOptions alone.
    controller.SourceChanged();
    controller.DestChanged();
    QApplication::processEvents();
    const qint64 fill = timer.restart();
    controller.SaveSessionOptions();
    const qint64 save = timer.elapsed();
    const auto& itemMap = dynamic_cast<TNToNItemMapOptions&>(session->ItemMapOptions());
    int existing = 0;
    // Items whose DestName is not the kToBeCreated marker count as pairs with an existing target
    // table.
    for (const TItemMapItem& item : itemMap.Items()) existing += item.DestName != TItemMapItem::kToBeCreated ? 1 : 0;
    // The row count is read from the page's grid, and the column map count from the size of the
    // saved FieldsMaps.
    std::printf("item map: %d tables (%d with a target table) paired and shown in %lld ms; page saved in %lld ms "
                "(%lld column maps)\n",
                page.Grid().rowCount(), existing, fill, save, static_cast<long long>(itemMap.DestColumn().FieldsMaps().size()));
    return 0;
}
