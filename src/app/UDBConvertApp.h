#pragma once

#include "app/UConvertApp.h"

class TDBConvertObjectFactory;
class TDBObjectFactory;

// Adds one database object factory and one convert object factory per side. The product
// names the two database types.
class TDBConvertApp : public TConvertApp {
public:
    ~TDBConvertApp() override;

    // The application object as a TDBConvertApp; throws "TDBConvertApp not create." otherwise.
    static TDBConvertApp& Instance();

    const QString& SourceDBType() const { return FSourceDBType; }
    const QString& DestDBType() const { return FDestDBType; }
    TDBObjectFactory* SourceDBFactory() const { return FSourceDBFactory.get(); }
    TDBObjectFactory* DestDBFactory() const;
    TDBConvertObjectFactory* SourceConvertFactory() const { return FSourceConvertFactory.get(); }
    TDBConvertObjectFactory* DestConvertFactory() const { return FDestConvertFactory.get(); }

    // True when both sides share one database object factory.
    virtual bool IsSameDB() const { return false; }

    int RunCmdLine() override;
    // Adds "Source DB Version: " / "Dest DB Version: " lines for open connections.
    QString GetSystemInfo() const override;
    // "DB Type: …" CRLF "Version: …" of a side whose connection is open, else empty.
    QString SourceDBDescription() const;
    QString DestDBDescription() const;
    TDBLogonOption* GetSourceLogonOption() const override;
    TDBLogonOption* GetDestLogonOption() const override;

protected:
    explicit TDBConvertApp(const TAppStartup& startup);
    // The product's type names, before the short-name expansion.
    virtual QString ProductSourceDBType() const = 0;
    virtual QString ProductDestDBType() const = 0;
    virtual void InitSourceDBType();
    virtual void InitDestDBType();
    void CreateFactories() override;
    void FreeFactories() override;

private:
    QString FSourceDBType;
    QString FDestDBType;
    std::unique_ptr<TDBObjectFactory> FSourceDBFactory;
    std::unique_ptr<TDBObjectFactory> FDestDBFactory;
    std::unique_ptr<TDBConvertObjectFactory> FSourceConvertFactory;
    std::unique_ptr<TDBConvertObjectFactory> FDestConvertFactory;
};
