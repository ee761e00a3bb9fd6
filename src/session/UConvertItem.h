#pragma once

#include "engine/UItemToConvert.h"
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
// the reader and writer prepared from them, and its rejected-rows file. It is the glue between
// a session's options and the engine's reader and writer, handed to the conversion loop.
class TConvertItem : public TObject, public TItemToConvert {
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
    void Prepare() override;
    // After the reader opened: hands it to the rejected-rows file and checks the column
    // counts of both sides.
    void DoAfterDataReaderOpen() override;
    // Wraps the reader to skip and limit rows when the session asks for part of them.
    void ConfigDataReaderWithConvertRowsSelectOptions();
    std::int64_t ErrorsToAllow() const override;
    bool HasDataToConvert() const override;

    // Several items writing into one destination table through one writer.
    bool IsSharedWriter() const override;
    bool IsFirstOfGroup() const override;
    bool IsLastOfGroup() const override;

    TDataReader* DataReader() const override { return FReader; }
    TDataWriter* DataWriter() const override { return FWriter; }
    TBadFileCreator& BadFileCreator() const override { return *FBadFile; }

private:
    // The rejected-rows file's name without folder and "_bad.csv"; empty when the item names
    // no destination table.
    QString BadFileBaseName() const;
    // "Error: Skip rows (…) >= Total rows (…)" when the rows to skip leave none.
    void CheckSkipRows(std::int64_t recordCount) const;

    TDataReader* FReader = nullptr;
    TDataWriter* FWriter = nullptr;
    std::unique_ptr<TPartRowDataReader> FPartRows;
    std::unique_ptr<TBadFileCreator> FBadFile;
};
