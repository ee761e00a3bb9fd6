#pragma once

#include "platform/UObject.h"
#include "ui/wizard/UConvertSessionFormMapper.h"

#include <QList>
#include <QString>
#include <memory>

class TConvertSession;
class TConvertSessionExecuteController;
class TConvertUIPackage;
class TDataConvertController;
class TDestSetController;
class TFieldMapController;
class TItemMapController;
class TPreviewController;
class TSessionManager;
class TSourceSetController;
class TWizardObjectFactory;

// The controllers of one conversion session's wizard: it creates the eight top-level
// controllers for the session's convert type, binds each to its options object and to its
// part of the root package, and routes their changes to one another. The wizard only tells
// it when to load, save, validate and run.
class TConvertSessionViewConfiguration : public TObject {
public:
    // The session and the package are not owned and must outlive the configuration; the
    // package's controls should already be bound. Without a session manager nothing is
    // asked and nothing is saved.
    TConvertSessionViewConfiguration(const TWizardObjectFactory& factory, TConvertSession& session,
                                     TConvertUIPackage& package, TSessionManager* sessionManager);
    ~TConvertSessionViewConfiguration() override;

    // Writes every controller's controls into the session's options.
    void SaveSessionOptions();
    // The session loads the file, then every controller fills its controls from it.
    void LoadSessionFile(const QString& fileName);
    // Whether the wizard may close: waits for a conversion still ending, then a changed
    // session is offered for saving; when the user wants it saved but a page is not valid,
    // the wizard stays. An error is shown; it keeps the wizard open only when it was the
    // save the user asked for that failed.
    bool AskSaveOnClose();
    // When every page is valid, saves the controls into the options and shows the save
    // window. Whether the session was saved (a cancelled window: false).
    bool SaveSessionFile();
    bool RunConversion();
    void StopConversion();
    void ViewTargetData();

    // Changes the source set, destination set and field map reported since the last
    // ResetChanges: the choices made on the pages.
    int ChangeCount() const { return FChanges; }
    void ResetChanges() { FChanges = 0; }

    TConvertSession& Session() const { return FSession; }
    TConvertUIPackage& Package() const { return FPackage; }
    TConvertSessionFormMapper& FormMapper() { return FFormMapper; }
    // The eight controllers in the order source set, destination set, item map, field map,
    // preview, rows select, execute, misc.
    QList<TDataConvertController*> Controllers() const;

    TSourceSetController& SourceSetController() const { return *FSourceSet; }
    TDestSetController& DestSetController() const { return *FDestSet; }
    TItemMapController& ItemMapController() const { return *FItemMap; }
    TFieldMapController& FieldMapController() const { return *FFieldMap; }
    TPreviewController& PreviewController() const { return *FPreview; }
    TDataConvertController& RowsSelectController() const { return *FRowsSelect; }
    TConvertSessionExecuteController& ExecuteController() const { return *FExecute; }
    TDataConvertController& MiscController() const { return *FMisc; }

private:
    void SourceSetChanged();
    void DestSetChanged();
    void FieldMapChanged();

    TConvertSession& FSession;
    TConvertUIPackage& FPackage;
    TSessionManager* FSessionManager;
    TConvertSessionFormMapper FFormMapper;
    std::unique_ptr<TSourceSetController> FSourceSet;
    std::unique_ptr<TDestSetController> FDestSet;
    std::unique_ptr<TItemMapController> FItemMap;
    std::unique_ptr<TFieldMapController> FFieldMap;
    std::unique_ptr<TPreviewController> FPreview;
    std::unique_ptr<TDataConvertController> FRowsSelect;
    std::unique_ptr<TConvertSessionExecuteController> FExecute;
    std::unique_ptr<TDataConvertController> FMisc;
    int FChanges = 0;
};
