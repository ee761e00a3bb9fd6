#pragma once

#include "platform/UObject.h"

#include <cstdint>
#include <memory>

class TBadFileCreator;
class TConvertMiscOptions;
class TConvertRowsSelectOptions;
class TConvertTypeOptions;
class TDataReader;
class TDataWriter;
class TDestOptions;
class TPartRowDataReader;
class TSourceOptions;

// The item being converted: its options (filled by the session for each item; not owned),
// the reader and writer prepared from them, and its rejected-rows file.
class TConvertItem : public TObject {
public:
    TConvertItem();
    ~TConvertItem() override;

    bool MultiItem = false;
    TConvertTypeOptions* ConvertTypeOptions = nullptr;
    TSourceOptions* SourceOptions = nullptr;
    TDestOptions* DestOptions = nullptr;
    TConvertRowsSelectOptions* RowsSelectOptions = nullptr;
    TConvertMiscOptions* MiscOptions = nullptr;

    // Prepares source and destination, then the rows selection and the writer's date
    // formats from the source sample.
    void Prepare();
    // After the reader opened: hands it to the rejected-rows file and checks the column
    // counts of both sides.
    void DoAfterDataReaderOpen();
    // Wraps the reader to skip and limit rows when the session asks for part of them.
    void ConfigDataReaderWithConvertRowsSelectOptions();
    std::int64_t ErrorsToAllow() const;
    bool HasDataToConvert() const;

    // Several items writing into one destination table through one writer.
    bool IsSharedWriter() const;
    bool IsFirstOfGroup() const;
    bool IsLastOfGroup() const;

    TDataReader* DataReader() const { return FReader; }
    TDataWriter* DataWriter() const { return FWriter; }
    TBadFileCreator& BadFileCreator() const { return *FBadFile; }

private:
    TDataReader* FReader = nullptr;
    TDataWriter* FWriter = nullptr;
    std::unique_ptr<TPartRowDataReader> FPartRows;
    std::unique_ptr<TBadFileCreator> FBadFile;
};
