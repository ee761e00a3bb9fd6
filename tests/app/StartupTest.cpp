/*
 * Tests the startup settings and the application object. A config file written to a temporary home
 * is loaded into static read-buffer and import settings, and the launch flag goes through the
 * registry. The application object is created, run once without logon data, and destroyed. The
 * global stores are checked both while the object lives and after it is gone, because creation
 * fills them and destruction empties them.
 */
#include "app/UApp.h"
#include "app/UAppSettings.h"
#include "app/UTarnlight.h"
#include "base/UConvertGlobalStore.h"
#include "base/UDBGlobalStore.h"
#include "base/UDBImportSettings.h"
#include "base/UDBReadSettings.h"
#include "platform/UException.h"
#include "platform/UIniFile.h"
#include "platform/URegistry.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using testsupport::TempHome;
using testsupport::WriteAll;

namespace {
// Each call gets its own TempHome, so every case starts from a config.ini holding only the given
// text. The loaded settings are static and stay until the next Load.
int ReadBufferFor(const QByteArray& configText) {
    TempHome home;
    WriteAll(home.FilePath("config.ini"), configText);
    TDBReadSettings::Load(TIniFile(home.FilePath("config.ini")));
    return TDBReadSettings::EffectiveReadBuffer();
}
}  // namespace

TEST(StartupSettings, ReadBufferRules) {
    // From these cases, a valid [DBRead] ReadBuffer other than 50 wins; otherwise [Unload]
    // ReadBuffer is used. Values outside 1..65535, or not numbers, fall back to 50. Section and
    // key names ignore case, and quotes around a value are dropped. For example, DBRead=50 with
    // Unload=200 gives 200, while DBRead=70 with Unload=200 gives 70.
    struct Case { const char* config; int expected; } cases[] = {
        {"", 50},
        {"[DBRead]\nReadBuffer=50\n[Unload]\nReadBuffer=200\n", 200},
        {"[Unload]\nReadBuffer=200\n", 200},  // absent counts as 50
        {"[DBRead]\nReadBuffer=70\n[Unload]\nReadBuffer=200\n", 70},
        {"[DBRead]\nReadBuffer=0\n", 50},
        {"[DBRead]\nReadBuffer=70000\n", 50},
        {"[DBRead]\nReadBuffer=-3\n", 50},
        {"[DBRead]\nReadBuffer=65535\n", 65535},
        {"[dbread]\nreadbuffer=\"300\"\n", 300},
        {"[DBRead]\nReadBuffer=lots\n", 50},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadBufferFor(c.config), c.expected) << c.config;
}

// A value that is not used is said so, once, for the run's log.
TEST(StartupSettings, ReadBufferOutOfRangeLeavesAWarning) {
    // An empty warning means the value was used or nothing was set. Otherwise the text names the
    // section, the raw value and the fallback 50. The [Unload] case shows the range check also
    // catches numbers too large for an int.
    struct Case { const char* config; const char* warning; } cases[] = {
        {"[DBRead]\nReadBuffer=500\n", ""},
        {"", ""},
        {"[DBRead]\nReadBuffer=0\n", "config.ini: [DBRead] ReadBuffer=0 is not a number from 1 to 65535; 50 is used."},
        {"[DBRead]\nReadBuffer=70000\n", "config.ini: [DBRead] ReadBuffer=70000 is not a number from 1 to 65535; 50 is used."},
        {"[DBRead]\nReadBuffer=lots\n", "config.ini: [DBRead] ReadBuffer=lots is not a number from 1 to 65535; 50 is used."},
        {"[Unload]\nReadBuffer=99999999999\n",
         "config.ini: [Unload] ReadBuffer=99999999999 is not a number from 1 to 65535; 50 is used."},
    };
    for (const auto& c : cases) {
        ReadBufferFor(c.config);
        EXPECT_EQ(TDBReadSettings::Warning(), QString::fromLatin1(c.warning)) << c.config;
    }
    // A final load of an empty config leaves the static warning empty for later tests.
    ReadBufferFor("");
}

TEST(StartupSettings, DefaultFieldTypeAndLaunchFlag) {
    TempHome home;
    WriteAll(home.FilePath("config.ini"), "[DBImport]\nDefaultFieldType=varchar2(4000)\n");
    TDBImportSettings::Load(TIniFile(home.FilePath("config.ini")));
    EXPECT_EQ(TDBImportSettings::DefaultFieldType(), "varchar2(4000)");
    TDBImportSettings::Load(TIniFile(home.FilePath("absent.ini")));
    EXPECT_EQ(TDBImportSettings::DefaultFieldType(), "");

    TAppSettings::Load();  // a missing value is created empty and means "show"
    EXPECT_TRUE(TAppSettings::ShowLaunch());
    // The registry is read directly, which shows that Load writes the missing entry.
    EXPECT_TRUE(TRegistry("Software\\Velmora\\Tarnlight").ValueExists("NotShowLaunch"));
    TAppSettings::SetNotShowLaunch(true);
    // SetNotShowLaunch(true) stores the text "-1", and the next Load reads it back as "don't
    // show".
    EXPECT_EQ(TRegistry("Software\\Velmora\\Tarnlight").ReadString("NotShowLaunch"), "-1");
    TAppSettings::Load();
    EXPECT_FALSE(TAppSettings::ShowLaunch());
}

// Only a lower-case ".exe" is dropped, and only one of them: an upper-case ".EXE" stays, and
// "a.exe.exe" loses just the last suffix.
TEST(ApplicationObject, AppNameDropsFirstLowerCaseExe) {
    EXPECT_EQ(TApp::AppNameFromPath("/opt/tarnlight/bin/tarnlight"), "tarnlight");
    EXPECT_EQ(TApp::AppNameFromPath("C:/Program Files/Tarnlight.exe"), "Tarnlight");
    EXPECT_EQ(TApp::AppNameFromPath("/x/TARNLIGHT.EXE"), "TARNLIGHT.EXE");
    EXPECT_EQ(TApp::AppNameFromPath("/x/a.exe.exe"), "a.exe");
}

TEST(ApplicationObject, LifecycleAndStores) {
    TempHome home;
    // Before any application object exists, both accessors throw with a message naming the class.
    EXPECT_THROW(TApp::GetInstance(), Exception);
    try {
        TApp::GetInstance();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "TApp not create.");
    }
    try {
        TDBConvertApp::Instance();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "TDBConvertApp not create.");
    }
    TAppStartup startup;
    // logfile= sends the run's log to a file in the temp home. Creation accepts the unrelated
    // second argument, and with these arguments the object reports command-line mode.
    startup.Arguments = {"logfile=" + home.FilePath("run.log"), "anything=1"};
    startup.ExecutablePath = "/usr/bin/tarnlight";
    {
        auto app = TTarnlight::Create(startup);
        EXPECT_EQ(&TApp::GetInstance(), app.get());
        EXPECT_TRUE(app->IsCmdLineMode());
        EXPECT_EQ(app->SourceDBType(), "Postgres");
        EXPECT_EQ(app->DestDBType(), "Oracle");
        // Creation fills the global stores, and the source factory stored there is the same object
        // the app exposes.
        EXPECT_EQ(TDBGlobalStore::SourceFactory, app->SourceDBFactory());
        EXPECT_NE(TDBGlobalStore::DestFactory, nullptr);
        EXPECT_TRUE(TConvertGlobalStore::DateTimeAsText);
        EXPECT_NE(TConvertGlobalStore::SessionObjectFactory, nullptr);
        // The system info is three lines joined by CRLF.
        EXPECT_EQ(app->GetSystemInfo().split("\r\n").size(), 3);
        EXPECT_THROW(TTarnlight::Create(startup), Exception);  // never a second one
        // Nothing to log on with: bad input (exit code 2), in the log file too.
        EXPECT_EQ(app->Run(), 2);
        EXPECT_TRUE(testsupport::ReadAll(home.FilePath("run.log"))
                        .contains("[error]\tCan not logon Source DB, no cmd params, no ini values."));
    }
    // After destruction no instance remains and the global factories are null again, so a later
    // Create starts from empty stores.
    EXPECT_FALSE(TApp::HasInstance());
    EXPECT_EQ(TDBGlobalStore::SourceFactory, nullptr);
    EXPECT_EQ(TConvertGlobalStore::SessionObjectFactory, nullptr);
}
