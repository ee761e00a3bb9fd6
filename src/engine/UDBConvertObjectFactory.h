#pragma once

#include "platform/UObject.h"

#include <QString>
#include <memory>

class TDBConnection;
class TDateFormatParser;
class TUniDBReader;
class TUniDBWriter;

// Creates the readers, writers and date-format parsers of one side, bound to that side's
// connection (a reference; not owned).
class TDBConvertObjectFactory : public TObject {
public:
    explicit TDBConvertObjectFactory(QString dbType) : FDBType(std::move(dbType)) {}

    void SetConnection(TDBConnection* connection) { FConnection = connection; }
    TDBConnection* Connection() const { return FConnection; }

    // The short type name of the side ("Postgres", "Oracle"): of the connection's provider
    // when there is a connection, else of the type given at creation.
    QString GetDBType() const;

    // A reader bound to the side's connection, fetching the configured rows per round trip.
    std::unique_ptr<TUniDBReader> NewReader() const;
    // A writer of the side's type; throws when none is registered or it is no TUniDBWriter.
    std::unique_ptr<TUniDBWriter> NewWriter() const;
    static std::unique_ptr<TDateFormatParser> NewDateFormatParser(const QString& dbType);

    // Rows a reader made here fetches per round trip (config.ini, clamped).
    static int ReaderReadBuffer();

private:
    QString FDBType;
    TDBConnection* FConnection = nullptr;
};
