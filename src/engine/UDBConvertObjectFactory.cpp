/*
 * Builds the reader, writer and date-format parser of one database side. The writer and parser
 * classes are found by name from the side's short type, and the reader and writer are bound to the
 * side's connection when there is one.
 */
#include "engine/UDBConvertObjectFactory.h"

#include "base/UDBReadSettings.h"
#include "base/URttiUtil.h"
#include "db/UDBUtil.h"
#include "dbaccess/UDBConnection.h"
#include "engine/UDateFormatParser.h"
#include "engine/UUniDBReader.h"
#include "engine/UUniDBWriter.h"

// The connection's provider takes precedence over the type given at creation.
QString TDBConvertObjectFactory::GetDBType() const {
    return GetShortDBType(FConnection ? FConnection->ProviderName() : FDBType);
}

std::unique_ptr<TUniDBReader> TDBConvertObjectFactory::NewReader() const {
    auto reader = std::make_unique<TUniDBReader>();
    reader->SetConnection(FConnection);
    // Fetch size comes from the read settings, not from the connection.
    reader->SetFetchRows(TDBReadSettings::EffectiveReadBuffer());
    return reader;
}

std::unique_ptr<TUniDBWriter> TDBConvertObjectFactory::NewWriter() const {
    // The class name is composed from the short type and "Writer", so each database type can
    // register its own writer.
    auto writer = CreateObjectAs<TUniDBWriter>(GetDBClassName(GetDBType(), QStringLiteral("Writer")),
                                               QStringLiteral("TUniDBWriter"));
    // Without a connection the writer is returned unbound.
    if (FConnection) writer->SetConnection(*FConnection);
    return writer;
}

std::unique_ptr<TDateFormatParser> TDBConvertObjectFactory::NewDateFormatParser(const QString& dbType) {
    return CreateObjectAs<TDateFormatParser>(GetDBClassName(dbType, QStringLiteral("DateFormatParser")),
                                             QStringLiteral("TDateFormatParser"));
}

// The same value NewReader applies to each reader.
int TDBConvertObjectFactory::ReaderReadBuffer() { return TDBReadSettings::EffectiveReadBuffer(); }
