#pragma once

#include "app/UDBConvertApp.h"

// Database-to-database products: their session kinds and the main window.
class TDBToDB : public TDBConvertApp {
public:
    int RunGUI() override;
    bool DateTimeAsText() const override { return true; }

protected:
    explicit TDBToDB(const TAppStartup& startup);
    std::unique_ptr<TConvertSessionObjectFactory> CreateSessionObjectFactory() override;
};
