#pragma once

class TDBObjectFactory;

// The database object factories of both sides, owned by the application object.
class TDBGlobalStore {
public:
    static TDBObjectFactory* SourceFactory;
    static TDBObjectFactory* DestFactory;
};
