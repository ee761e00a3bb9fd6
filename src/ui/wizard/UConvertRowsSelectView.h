#pragma once

#include "ui/wizard/UDataConvertView.h"

class TConvertRowsSelectUIPackage;

// Convert all rows or a part: choosing "Part" shows the number of rows and the rows to
// skip, "All" hides them. At creation "All" is chosen.
class TConvertRowsSelectView : public TDataConvertView {
public:
    explicit TConvertRowsSelectView(TConvertRowsSelectUIPackage& package);

    // Shows or hides the row controls for the chosen entry.
    void ShowRowControls();
    bool IsPartChosen() const;

private:
    TConvertRowsSelectUIPackage& FPackage;
};
