#pragma once

#include <QString>

class TIniFile;

// How many rows a database reader fetches per round trip, from config.ini:
// [DBRead] ReadBuffer (default 50); when that yields exactly 50, [Unload] ReadBuffer, when
// present, replaces it. Read once at start-up. Stored tables of a PostgreSQL source are read
// in steps of at least 2,000 rows whatever the value; queries and views use it as it is.
class TDBReadSettings {
public:
    static void Load(const TIniFile& config);
    // The value as configured.
    static int ReadBuffer();
    // The value a reader uses: 0 or less, or above 65535, becomes 50.
    static int EffectiveReadBuffer();
    static int Clamp(int readBuffer);
    // Why the configured value is not used (not a number, or outside 1..65535), for the run's
    // log; empty when it is used.
    static QString Warning();

private:
    static int FReadBuffer;
    static QString FWarning;
};
