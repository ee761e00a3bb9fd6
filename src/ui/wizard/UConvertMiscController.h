#pragma once

#include "ui/wizard/UDataConvertController.h"

#include <QMetaObject>
#include <QPointer>

class QAction;
class QLineEdit;
class QSpinBox;
class TConvertMiscOptions;

// How many rejected rows a run tolerates, and the log file it appends to. The log file is
// chosen with the edit's browse button, never typed; every new name is tried at once, so a
// file that cannot be written is refused before the run.
class TConvertMiscController : public TDataConvertController {
public:
    ~TConvertMiscController() override;

    void SetOptions(TDataConvertModel* options) override;
    // Takes the controls, gives the log edit its browse button and sets the default log
    // file: the data folder + today as yyyymmdd + ".log".
    void InitUI() override;
    void SaveToOptions() override;
    void LoadFromOptions() override;

    // Opens the file dialog; a chosen name replaces the log file.
    void BrowseLogFile();
    // A non-empty name must be a file that can be appended to (created when missing, its
    // content kept); otherwise the user is told and the name emptied. Whether it passed.
    bool CheckLogFile();
    static QString DefaultLogFile();

private:
    TConvertMiscOptions* FMisc = nullptr;
    QPointer<QSpinBox> FErrorsToAllow;
    QPointer<QLineEdit> FLogFile;
    QPointer<QAction> FBrowse;
    QMetaObject::Connection FLogFileChanged;
};
