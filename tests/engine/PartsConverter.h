/*
 * Keeps references to a data reader, a writer and a rejected-rows file creator, plus an error
 * allowance, and its Init override passes all four to UseParts of the grid conversion loop. The
 * referenced objects must therefore outlive the converter.
 */
#pragma once

#include "engine/UBadFileCreator.h"
#include "engine/UDataReader.h"
#include "engine/UDataWriter.h"
#include "engine/UGridDataConverter.h"

#include <cstdint>

namespace testsupport {

// The conversion loop over given parts instead of a session's conversion item.
class TPartsConverter : public TGridDataConverter {
public:
    TPartsConverter(TDataReader& reader, TDataWriter& writer, TBadFileCreator& badFile, std::int64_t errorsToAllow)
        : FReader(reader), FWriter(writer), FBadFile(badFile), FErrorsToAllow(errorsToAllow) {}

protected:
    void Init() override { UseParts(FReader, FWriter, FBadFile, FErrorsToAllow); }

private:
    TDataReader& FReader;
    TDataWriter& FWriter;
    TBadFileCreator& FBadFile;
    std::int64_t FErrorsToAllow;
};

}  // namespace testsupport
