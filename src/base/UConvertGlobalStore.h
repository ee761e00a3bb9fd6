#pragma once

class TConvertSessionObjectFactory;
class TConvertTypeOptions;

// Process-wide references to what the application object owns, for code that cannot reach
// it. They own nothing; the application object sets and clears them.
class TConvertGlobalStore {
public:
    static TConvertSessionObjectFactory* SessionObjectFactory;
    // Date, time and time-stamp fields are read as fixed-format text when set.
    static bool DateTimeAsText;
    // The kind of the session being loaded or run.
    static TConvertTypeOptions* ConvertTypeOptions;
};
