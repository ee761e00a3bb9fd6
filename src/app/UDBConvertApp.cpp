/*
 * Gives each side of a database conversion a database object factory and a convert object factory,
 * both built from the product's type names. Each convert factory is wired to its side's
 * connection, and all four objects are published to the global stores. FreeFactories clears those
 * stores before releasing the objects. The factories are also lent to the command-line processor
 * and used to build version and description text for sides that report a server version.
 */
#include "app/UDBConvertApp.h"

#include "app/UDBConvertCmdLineProcessor.h"
#include "base/UDBConvertGlobalStore.h"
#include "base/UDBGlobalStore.h"
#include "base/ULog.h"
#include "db/UDBLogon.h"
#include "db/UDBObjectFactory.h"
#include "db/UDBUtil.h"
#include "engine/UDBConvertObjectFactory.h"
#include "platform/UException.h"

TDBConvertApp::TDBConvertApp(const TAppStartup& startup) : TConvertApp(startup) {}

// FreeFactories is called here because once TConvertApp's destructor runs, this class's override
// can no longer be reached.
TDBConvertApp::~TDBConvertApp() { FreeFactories(); }

TDBConvertApp& TDBConvertApp::Instance() {
    auto* app = HasInstance() ? dynamic_cast<TDBConvertApp*>(&GetInstance()) : nullptr;
    if (!app) throw Exception(QStringLiteral("TDBConvertApp not create."));
    return *app;
}

TDBObjectFactory* TDBConvertApp::DestDBFactory() const {
    // When IsSameDB is true no destination factory is created, so both sides use the source
    // factory and its single logon and connection.
    return IsSameDB() ? FSourceDBFactory.get() : FDestDBFactory.get();
}

// An empty type from GetDBTypeFromPrefix leaves that side without a database object factory.
void TDBConvertApp::InitSourceDBType() { FSourceDBType = GetDBTypeFromPrefix(ProductSourceDBType()); }

void TDBConvertApp::InitDestDBType() { FDestDBType = GetDBTypeFromPrefix(ProductDestDBType()); }

void TDBConvertApp::CreateFactories() {
    InitSourceDBType();
    InitDestDBType();
    if (!FSourceDBType.isEmpty()) FSourceDBFactory = std::make_unique<TDBObjectFactory>(FSourceDBType);
    if (!IsSameDB() && !FDestDBType.isEmpty()) FDestDBFactory = std::make_unique<TDBObjectFactory>(FDestDBType);
    // Convert factories are made for both sides even with an empty type; only a side that has a
    // database factory gets a connection below.
    FSourceConvertFactory = std::make_unique<TDBConvertObjectFactory>(FSourceDBType);
    FDestConvertFactory = std::make_unique<TDBConvertObjectFactory>(FDestDBType);
    // The accessors are used rather than the members so that, with IsSameDB, the destination
    // convert factory receives the source connection.
    if (SourceDBFactory()) FSourceConvertFactory->SetConnection(&SourceDBFactory()->GetConnection());
    if (DestDBFactory()) FDestConvertFactory->SetConnection(&DestDBFactory()->GetConnection());
    TDBGlobalStore::SourceFactory = SourceDBFactory();
    TDBGlobalStore::DestFactory = DestDBFactory();
    TDBConvertGlobalStore::SourceFactory = FSourceConvertFactory.get();
    TDBConvertGlobalStore::DestFactory = FDestConvertFactory.get();
}

void TDBConvertApp::FreeFactories() {
    // The store pointers are reset before the objects they point to, so no global ever refers to a
    // freed factory.
    TDBGlobalStore::SourceFactory = nullptr;
    TDBGlobalStore::DestFactory = nullptr;
    TDBConvertGlobalStore::SourceFactory = nullptr;
    TDBConvertGlobalStore::DestFactory = nullptr;
    FSourceDBFactory.reset();
    FDestDBFactory.reset();
    FSourceConvertFactory.reset();
    FDestConvertFactory.reset();
}

// The processor borrows raw pointers; the app keeps ownership, and the processor lives only for
// this call.
int TDBConvertApp::RunCmdLine() {
    TDBConvertCmdLineProcessor processor(Arguments());
    processor.SetSourceDBFactory(SourceDBFactory());
    processor.SetDestDBFactory(DestDBFactory());
    processor.SetSourceConvertFactory(SourceConvertFactory());
    processor.SetDestConvertFactory(DestConvertFactory());
    processor.SetSessionObjectFactory(SessionObjectFactory());
    processor.Execute();
    return processor.ExitCode();
}

TDBLogonOption* TDBConvertApp::GetSourceLogonOption() const {
    // Null when the side has no factory; Initialize passes these values to the batch-file creator.
    return SourceDBFactory() ? &SourceDBFactory()->GetLogon()->GetLogonOption() : nullptr;
}

TDBLogonOption* TDBConvertApp::GetDestLogonOption() const {
    return DestDBFactory() ? &DestDBFactory()->GetLogon()->GetLogonOption() : nullptr;
}

// A side without a factory or with an empty server version adds nothing. For example, a source
// reporting "16.2" appends "\r\nSource DB Version: 16.2" to the base text.
QString TDBConvertApp::GetSystemInfo() const {
    QString info = TConvertApp::GetSystemInfo();
    if (SourceDBFactory() && !SourceDBFactory()->ServerVersion().isEmpty())
        info += QStringLiteral("\r\nSource DB Version: ") + SourceDBFactory()->ServerVersion();
    if (DestDBFactory() && !DestDBFactory()->ServerVersion().isEmpty())
        info += QStringLiteral("\r\nDest DB Version: ") + DestDBFactory()->ServerVersion();
    return info;
}

namespace {
QString Describe(const TDBObjectFactory* factory) {
    // A missing factory or an empty server version yields empty text, not a "DB Type:" line with
    // no version.
    if (!factory || factory->ServerVersion().isEmpty()) return {};
    return QStringLiteral("DB Type: ") + factory->GetDBType() + QStringLiteral("\r\nVersion: ") + factory->ServerVersion();
}
}  // namespace

QString TDBConvertApp::SourceDBDescription() const { return Describe(SourceDBFactory()); }

// With IsSameDB this describes the source factory, because DestDBFactory returns it.
QString TDBConvertApp::DestDBDescription() const { return Describe(DestDBFactory()); }
