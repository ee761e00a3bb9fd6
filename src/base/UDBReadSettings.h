#pragma once

class TIniFile;

// How many rows a database reader fetches per round trip, from config.ini:
// [DBRead] ReadBuffer (default 50); when that yields exactly 50, [Unload] ReadBuffer, when
// present, replaces it. Read once at start-up.
class TDBReadSettings {
public:
    static void Load(const TIniFile& config);
    // The value as configured.
    static int ReadBuffer();
    // The value a reader uses: 0 or less, or above 65535, becomes 50.
    static int EffectiveReadBuffer();
    static int Clamp(int readBuffer);

private:
    static int FReadBuffer;
};
