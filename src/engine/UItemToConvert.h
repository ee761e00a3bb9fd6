#pragma once

#include <cstdint>

class TBadFileCreator;
class TDataReader;
class TDataWriter;

// What the conversion loop needs of the item it converts: a reader and a writer made ready,
// the rejected-rows file, the error limit, and whether the writer is shared with the items
// around it. The session side supplies it; the engine never sees the session's options.
class TItemToConvert {
public:
    virtual ~TItemToConvert() = default;

    // Makes the reader and writer ready; errors pass to the caller.
    virtual void Prepare() = 0;
    // After the reader opened: lets the item check the reader against the writer.
    virtual void DoAfterDataReaderOpen() = 0;
    virtual std::int64_t ErrorsToAllow() const = 0;
    virtual bool HasDataToConvert() const = 0;

    // Several items writing into one destination table through one writer.
    virtual bool IsSharedWriter() const = 0;
    virtual bool IsFirstOfGroup() const = 0;
    virtual bool IsLastOfGroup() const = 0;

    virtual TDataReader* DataReader() const = 0;
    virtual TDataWriter* DataWriter() const = 0;
    virtual TBadFileCreator& BadFileCreator() const = 0;
};
