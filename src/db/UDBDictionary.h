#pragma once

#include "platform/UObject.h"

class TDBConnection;

// Reads table, column and index metadata of one database over a connection (not owned).
class TDBDictionary : public TObject {
public:
    ~TDBDictionary() override = default;
    void Bind(TDBConnection* connection) { FConnection = connection; }
    TDBConnection* Connection() const { return FConnection; }

protected:
    TDBConnection* FConnection = nullptr;
};
