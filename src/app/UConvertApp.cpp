/*
 * Builds and tears down the application's conversion services. Initialize creates the session
 * object factory and lets the product build its own factories. It then publishes the session
 * factory and the date-time setting to TConvertGlobalStore, and creates the batch-file creator,
 * which it hands to the session manager. The destructor releases them in an order that keeps no
 * pointer dangling.
 */
#include "app/UConvertApp.h"

#include "app/ULogonBatchFileCreator.h"
#include "base/UConvertGlobalStore.h"
#include "platform/UException.h"
#include "session/UConvertSessionObjectFactory.h"
#include "session/USessionManager.h"

TConvertApp::TConvertApp(const TAppStartup& startup) : TApp(startup) {}

TConvertApp::~TConvertApp() {
    // The global is cleared only while it still points at this object's factory, so a pointer
    // another owner set is left alone.
    if (TConvertGlobalStore::SessionObjectFactory == FSessionObjectFactory.get())
        TConvertGlobalStore::SessionObjectFactory = nullptr;
    FSessionObjectFactory.reset();
    // The session manager holds a raw pointer to the batch-file creator, so it is released before
    // the creator.
    FSessionManager.reset();
    FLogonBatchFileCreator.reset();
}

TConvertApp& TConvertApp::Instance() {
    // The dynamic_cast gives null when the application object is of another class, so that case
    // throws just as a missing instance does.
    auto* app = HasInstance() ? dynamic_cast<TConvertApp*>(&GetInstance()) : nullptr;
    if (!app) throw Exception(QStringLiteral("TConvertApp not create."));
    return *app;
}

void TConvertApp::Initialize() {
    FSessionObjectFactory = CreateSessionObjectFactory();
    // The product's factories are built here, before the logon options are read below, because a
    // product's GetSourceLogonOption and GetDestLogonOption may read the factories made in this
    // call.
    CreateFactories();
    TConvertGlobalStore::SessionObjectFactory = FSessionObjectFactory.get();
    TConvertGlobalStore::DateTimeAsText = DateTimeAsText();
    FLogonBatchFileCreator = std::make_unique<TLogonBatchFileCreator>();
    FLogonBatchFileCreator->SetLogonOptions(GetSourceLogonOption(), GetDestLogonOption());
    FSessionManager = std::make_unique<TSessionManager>();
    FSessionManager->SetLogonBatchFileCreator(FLogonBatchFileCreator.get());
}
