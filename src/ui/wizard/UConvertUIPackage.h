#pragma once

#include "ui/wizard/UUIPackage.h"

#include <QList>
#include <memory>

class TConvertTypeOptions;
class TPartUIPackage;
class TWizardObjectFactory;

// The root package of one conversion session: the convert type and the eight part
// packages of its pages, made for the convert type at construction and owned.
class TConvertUIPackage : public TUIPackage {
public:
    // The convert type options are copied.
    TConvertUIPackage(const TWizardObjectFactory& factory, const TConvertTypeOptions& options);
    ~TConvertUIPackage() override;

    // Binds the eight parts on the same form, in the order source area, destination area,
    // item map, field map, preview, rows select, execute, misc.
    void BindControls(QWidget& form) override;

    const TConvertTypeOptions& ConvertTypeOptions() const { return *FConvertType; }
    TPartUIPackage& SourceAreaPackage() const { return *FSourceArea; }
    TPartUIPackage& DestAreaPackage() const { return *FDestArea; }
    TPartUIPackage& ItemMapPackage() const { return *FItemMap; }
    TPartUIPackage& FieldMapPackage() const { return *FFieldMap; }
    TPartUIPackage& PreviewPackage() const { return *FPreview; }
    TPartUIPackage& RowsSelectPackage() const { return *FRowsSelect; }
    TPartUIPackage& MiscPackage() const { return *FMisc; }
    TPartUIPackage& ExecutePackage() const { return *FExecute; }
    // The eight parts in the order they are held: source area, destination area, item map,
    // field map, preview, rows select, misc, execute.
    QList<TPartUIPackage*> Parts() const;

private:
    std::unique_ptr<TConvertTypeOptions> FConvertType;
    std::unique_ptr<TPartUIPackage> FSourceArea;
    std::unique_ptr<TPartUIPackage> FDestArea;
    std::unique_ptr<TPartUIPackage> FItemMap;
    std::unique_ptr<TPartUIPackage> FFieldMap;
    std::unique_ptr<TPartUIPackage> FPreview;
    std::unique_ptr<TPartUIPackage> FRowsSelect;
    std::unique_ptr<TPartUIPackage> FMisc;
    std::unique_ptr<TPartUIPackage> FExecute;
};
