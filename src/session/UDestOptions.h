#pragma once

#include "session/UDataConvertModel.h"

class TDataWriter;

// The destination of the current item as the session sees it: the options of one
// destination kind, pointed at each item in turn by their destination set.
class TDestOptions : public TDataConvertModel {
public:
    // False when the item only prepares its table and converts no rows ("Struct Only").
    virtual bool IsItemToConvert() const { return true; }
    virtual QString DescribeDest() const = 0;
    virtual QString GetItemDestName() const = 0;

    // Readies the destination of the current item and chooses its writer (a database
    // writer, or the SQL file writer when the session names a SQL file).
    virtual void PrepareConvert() {}
    // The writer chosen by the last PrepareConvert; null before.
    virtual TDataWriter* GetDataWriter() const { return nullptr; }

    // Several items write into one destination table through one writer: the table is
    // prepared for the first item and finished after the last.
    bool MultiItem = false;
    bool FirstItem = false;
    bool LastItem = false;
};
