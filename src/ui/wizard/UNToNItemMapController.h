#pragma once

#include "ui/wizard/UItemMapController.h"

#include <QList>
#include <QStringList>
#include <memory>

class TItemMapColumnController;

// The item map of the many-to-many kind: three column controllers over one grid, made for
// the session's source and destination kinds (source items, destination items, column
// maps). Every change of the source or destination page and the end of a run reach the
// columns in that order.
class TNToNItemMapController : public TItemMapController {
public:
    // arguments: the convert type ("TableSetToTableSet").
    explicit TNToNItemMapController(const QStringList& arguments);
    ~TNToNItemMapController() override;

    void InitUI() override;
    void InitUIForSubControllers() override;
    void SetOptions(TDataConvertModel* options) override;
    void SourceChanged() override;
    void DestChanged() override;
    void AfterRun() override;

    TItemMapColumnController& SourceColumn() const { return *FSourceColumn; }
    TItemMapColumnController& DestColumn() const { return *FDestColumn; }
    TItemMapColumnController& FieldsColumn() const { return *FFieldsColumn; }

private:
    QList<TItemMapColumnController*> Columns() const;

    std::unique_ptr<TItemMapColumnController> FSourceColumn;
    std::unique_ptr<TItemMapColumnController> FDestColumn;
    std::unique_ptr<TItemMapColumnController> FFieldsColumn;
};
