#pragma once

#include "app/UApp.h"

class TConvertSessionObjectFactory;
class TDBLogonOption;
class TLogonBatchFileCreator;
class TSessionManager;

// Adds the conversion services every product has: the session object factory, the session
// manager and the batch-file creator.
class TConvertApp : public TApp {
public:
    ~TConvertApp() override;

    // The application object as a TConvertApp; throws "TConvertApp not create." otherwise.
    static TConvertApp& Instance();

    // Builds the owned objects (factories first) and publishes them to the process-wide
    // stores. Called once, right after construction. Throws on failure.
    void Initialize();

    TConvertSessionObjectFactory* SessionObjectFactory() const { return FSessionObjectFactory.get(); }
    TSessionManager* SessionManager() const { return FSessionManager.get(); }
    TLogonBatchFileCreator* LogonBatchFileCreator() const { return FLogonBatchFileCreator.get(); }

    virtual bool DateTimeAsText() const { return false; }
    virtual TDBLogonOption* GetSourceLogonOption() const = 0;
    virtual TDBLogonOption* GetDestLogonOption() const = 0;

protected:
    explicit TConvertApp(const TAppStartup& startup);
    virtual std::unique_ptr<TConvertSessionObjectFactory> CreateSessionObjectFactory() = 0;
    virtual void CreateFactories() = 0;
    virtual void FreeFactories() = 0;

private:
    std::unique_ptr<TConvertSessionObjectFactory> FSessionObjectFactory;
    std::unique_ptr<TSessionManager> FSessionManager;
    std::unique_ptr<TLogonBatchFileCreator> FLogonBatchFileCreator;
};
