#pragma once

#include "ui/wizard/UDataConvertController.h"

class TConvertRowsSelectOptions;
class TConvertRowsSelectView;

// Which rows the conversion takes: all, or a number of rows after some skipped ones.
class TConvertRowsSelectController : public TDataConvertController {
public:
    void SetOptions(TDataConvertModel* options) override;
    void InitUI() override;
    // LoadRowsType := the list's text; LoadRows := the row count for "Part", else 0;
    // SkipRows := the rows to skip.
    void SaveToOptions() override;
    // Chooses the entry equal to LoadRowsType (any case) and shows the row controls for
    // "Part"; then the row count and the rows to skip.
    void LoadFromOptions() override;

private:
    TConvertRowsSelectView& RowsView() const;
    TConvertRowsSelectOptions* FRowsSelect = nullptr;
};
