#pragma once

class TDBConvertObjectFactory;

// The convert object factories (readers, writers, date parsers) of both sides, owned by the
// application object.
class TDBConvertGlobalStore {
public:
    static TDBConvertObjectFactory* SourceFactory;
    static TDBConvertObjectFactory* DestFactory;
};
