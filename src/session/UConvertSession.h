#pragma once

#include "session/UTaskSession.h"

#include <memory>
#include <vector>

class TConvertItem;
class TConvertMiscOptions;
class TConvertRowsSelectOptions;
class TConvertSessionObjectFactory;
class TConvertTypeOptions;
class TDataConvertModel;
class TDestSetOptions;
class TItemMapOptions;
class TSourceSetOptions;

// One complete conversion: six option objects, always in this order, which is also the
// order of saving, loading, comparing and describing: convert type, source set,
// destination set, item map, rows select, misc. The session owns them and the
// configuration of the item being converted; the factory it was made by must outlive it.
class TConvertSession : public TTaskSession {
public:
    // Asks the factory for the option objects of the kind the convert type options name.
    TConvertSession(TConvertSessionObjectFactory& factory, std::unique_ptr<TConvertTypeOptions> convertType);
    ~TConvertSession() override;

    void SaveToFile(const QString& fileName) override;
    // Reads every option object from the file, then lets each rebuild what it derives.
    // A ConvertType the file does not name is taken from its extension.
    void LoadFromFile(const QString& fileName) override;
    bool Equals(const TTaskSession& other) const override;
    // All keys are written, or, when an option object refuses its settings, none: the file
    // is left as it was.
    void SaveContent(const QString& fileName) override;
    bool IsBlank() const override;
    std::unique_ptr<TTaskSession> NewEmptyLike() const override;
    // "From : " + the source set + CRLF + "To : " + the destination set.
    QString Describe() const override;

    int GetItemCount() const;
    // Before a run reads any row: refuses items that cannot all be read as chosen (raises,
    // naming them) and settles how each item is read.
    void PrepareRun();
    // Points the session at item index and fills the item configuration for it.
    void ConfigItem(int index);
    bool IsItemToConvert() const;
    // The current item writes only the table statements of its offline script.
    bool WritesStructureOnly() const;
    void AfterConvertItem(int index);
    // After the last item: the foreign keys between the run's tables. The messages of what failed.
    QStringList FinishRun();
    QString GetItemSourceName() const;
    QString GetItemDestName() const;

    TConvertTypeOptions& ConvertTypeOptions() const { return *FConvertType; }
    TSourceSetOptions& SourceSetOptions() const { return *FSourceSet; }
    TDestSetOptions& DestSetOptions() const { return *FDestSet; }
    TItemMapOptions& ItemMapOptions() const { return *FItemMap; }
    TConvertRowsSelectOptions& RowsSelectOptions() const { return *FRowsSelect; }
    TConvertMiscOptions& MiscOptions() const { return *FMisc; }
    const std::vector<std::unique_ptr<TDataConvertModel>>& Models() const { return FModels; }
    TConvertItem& ConvertItem() const { return *FConvertItem; }

private:
    TConvertSessionObjectFactory& FFactory;
    std::vector<std::unique_ptr<TDataConvertModel>> FModels;
    TConvertTypeOptions* FConvertType = nullptr;
    TSourceSetOptions* FSourceSet = nullptr;
    TDestSetOptions* FDestSet = nullptr;
    TItemMapOptions* FItemMap = nullptr;
    TConvertRowsSelectOptions* FRowsSelect = nullptr;
    TConvertMiscOptions* FMisc = nullptr;
    std::unique_ptr<TConvertItem> FConvertItem;
};
