#pragma once

#include "ui/wizard/UDataConvertController.h"

class TNToNItemMapOptions;
class TItemMapUIPackage;

// One column of the item map grid (source items, destination items, column maps). The item
// map controller hands every column the same package and options and passes the page's
// changes on to each column in order; a column reacts to those that concern it.
class TItemMapColumnController : public TDataConvertController {
public:
    // The item map options of the many-to-many kind.
    void SetOptions(TDataConvertModel* options) override;

    // The chosen source items changed.
    virtual void SourceChanged() {}
    // The destination schema or its tables changed.
    virtual void DestChanged() {}
    // A run has ended.
    virtual void AfterRun() {}

    TNToNItemMapOptions* ItemMapOptions() const { return FItemMap; }
    // False while no page has bound the package's controls; the column then does nothing.
    bool HasGrid() const;

protected:
    TItemMapUIPackage& Package() const;

private:
    TNToNItemMapOptions* FItemMap = nullptr;
};
