/*
 * Builds the batch-file window over batch options it owns: three name fields with browse buttons,
 * plus the OK and create-and-schedule buttons. Both accepting buttons go through CreateFromFields,
 * which copies the trimmed names into the options, validates them and writes the files. If that
 * fails, the window stays open. Browse buttons fill the fields through the notifier's file
 * dialogs, and a session chosen into an empty window fills the other two names. The folder opener
 * can be injected and falls back to the desktop.
 */
#include "ui/main/UBatchFileCreateDlg.h"

#include "platform/UException.h"
#include "ui/common/UMessageNotifier.h"
#include "ui/main/UScheduleTaskDlg.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
const QString kCaption = QStringLiteral("Create Batch File");
// Pipe-separated pairs of description and pattern, which the notifier converts for Qt.
const QString kSessionFilter = QStringLiteral(
    "Session files (*.uld *.ulq *.uls *.ula)|*.uld;*.ulq;*.uls;*.ula|All files (*)|*");
const QString kLogFilter = QStringLiteral("Log files (*.log)|*.log");
}  // namespace

void TBatchFileCreateDlg::OpenWithDesktop(const QString& folder) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

TBatchFileCreateDlg::TBatchFileCreateDlg(std::unique_ptr<TBatchOptions> options, TMessageNotifier& notifier,
                                         QWidget* parent, TFileOpener openFile)
    : QDialog(parent),
      FOptions(std::move(options)),
      FNotifier(notifier),
      FOpenFile(openFile ? std::move(openFile) : TFileOpener(&TBatchFileCreateDlg::OpenWithDesktop)) {
    setObjectName(QStringLiteral("TBatchFileCreateDlg"));
    setWindowTitle(kCaption);
    setMinimumWidth(560);

    auto* layout = new QVBoxLayout(this);
    // This layout is added before the name grid, so panels a subclass puts here sit above the
    // names.
    FPanelLayout = new QVBoxLayout;
    layout->addLayout(FPanelLayout);

    auto* names = new QGridLayout;
    // Column 1 holds the edits, which take all the spare width.
    names->setColumnStretch(1, 1);
    // Adds one row of label, edit and browse button. Object names are "ed" or "btn" plus name,
    // e.g. "edLogFile", by which the controls can be found.
    const auto addName = [&](int row, const QString& caption, const QString& name, const QString& value,
                             void (TBatchFileCreateDlg::*browse)()) {
        auto* edit = new QLineEdit(value, this);
        edit->setObjectName(QStringLiteral("ed") + name);
        auto* label = new QLabel(caption, this);
        label->setBuddy(edit);
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("btn") + name);
        button->setText(QStringLiteral("..."));
        button->setToolTip(QStringLiteral("Browse"));
        connect(button, &QToolButton::clicked, this, browse);
        names->addWidget(label, row, 0);
        names->addWidget(edit, row, 1);
        names->addWidget(button, row, 2);
        return edit;
    };
    FSessionFile = addName(0, QStringLiteral("Session File"), QStringLiteral("SessionFile"), FOptions->SessionFile,
                           &TBatchFileCreateDlg::BrowseSessionFile);
    FLogFile = addName(1, QStringLiteral("Log File"), QStringLiteral("LogFile"), FOptions->LogFile,
                       &TBatchFileCreateDlg::BrowseLogFile);
    FBatchFile = addName(2, QStringLiteral("Batch File"), QStringLiteral("BatchFile"), FOptions->BatchFile,
                         &TBatchFileCreateDlg::BrowseBatchFile);
    layout->addLayout(names);
    layout->addStretch();

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    // A doubled ampersand shows a single "&" instead of marking a shortcut letter.
    auto* schedule = buttons->addButton(QStringLiteral("Create && Schedule Task"), QDialogButtonBox::ActionRole);
    schedule->setObjectName(QStringLiteral("btnSchedule"));
    auto* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(ok, &QPushButton::clicked, this, &TBatchFileCreateDlg::AcceptCreate);
    connect(schedule, &QPushButton::clicked, this, &TBatchFileCreateDlg::AcceptCreateAndSchedule);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);

    FSessionFile->setFocus();
}

TBatchFileCreateDlg::~TBatchFileCreateDlg() = default;

void TBatchFileCreateDlg::ShowModal() {
    // The dialog's result is not passed on; the effect lies in the files written.
    exec();
}

QLineEdit* TBatchFileCreateDlg::FieldOf(TBatchOptions::TField field) const {
    switch (field) {
        case TBatchOptions::TField::SessionFile: return FSessionFile;
        case TBatchOptions::TField::LogFile: return FLogFile;
        case TBatchOptions::TField::BatchFile: return FBatchFile;
        // None means no field is at fault, so null is returned and the focus stays put.
        case TBatchOptions::TField::None: break;
    }
    return nullptr;
}

bool TBatchFileCreateDlg::CreateFromFields(QString* crontabLine) {
    // A name of blanks only would write a file called "  " in the working folder.
    FOptions->SessionFile = FSessionFile->text().trimmed();
    FOptions->LogFile = FLogFile->text().trimmed();
    FOptions->BatchFile = FBatchFile->text().trimmed();
    // On failure the options give ErrorField and ErrorMessage. The named field gets the focus with
    // its text selected for retyping.
    if (!FOptions->Validate()) {
        if (QLineEdit* field = FieldOf(FOptions->ErrorField)) {
            field->setFocus();
            field->selectAll();
        }
        FNotifier.Message(this, TMessageNotifier::TKind::Warning, kCaption, FOptions->ErrorMessage);
        return false;
    }
    // Errors writing the files leave the window open, so another name can be tried.
    try {
        // The crontab line is worked out before the write, so a failure here leaves no batch file
        // behind.
        if (crontabLine) *crontabLine = FOptions->GetCrontabLine();
        FOptions->CreateBatchFile();
    } catch (const Exception& e) {
        FNotifier.Message(this, TMessageNotifier::TKind::Error, kCaption, e.Message());
        return false;
    }
    return true;
}

void TBatchFileCreateDlg::AcceptCreate() {
    if (!CreateFromFields(nullptr)) return;
    // Opening the script through the desktop may run it: its folder is offered instead.
    const int choice = FNotifier.Choose(this, kCaption, FOptions->GetCreatedMessage(),
                                        {QStringLiteral("Open Folder"), QStringLiteral("OK")}, 1, 1);
    // Escape and default are both index 1 (OK), so closing the message leaves the folder unopened.
    // A relative batch name resolves against the working folder.
    if (choice == 0) FOpenFile(QFileInfo(FOptions->BatchFile).absolutePath());
    // The window closes whatever was chosen, since the files are already written.
    accept();
}

void TBatchFileCreateDlg::AcceptCreateAndSchedule() {
    QString crontabLine;
    if (!CreateFromFields(&crontabLine)) return;
    // A modal child given the crontab line; this window accepts once it closes, whatever its
    // result.
    TScheduleTaskDlg schedule(crontabLine, this);
    schedule.exec();
    accept();
}

void TBatchFileCreateDlg::BrowseSessionFile() {
    const QString file = FNotifier.OpenFileName(this, QStringLiteral("Session File"), FSessionFile->text(),
                                                kSessionFilter, QString());
    // An empty name means cancelled, and the field keeps what it had.
    if (file.isEmpty()) return;
    FSessionFile->setText(file);
    // A session chosen into an empty window brings the usual names of the other two.
    if (FLogFile->text().trimmed().isEmpty() && FBatchFile->text().trimmed().isEmpty()) {
        FLogFile->setText(TBatchOptions::LogFileFor(file));
        // LogFileFor and BatchFileFor derive the names from the chosen session; the batch name
        // also depends on the options' format.
        FBatchFile->setText(TBatchOptions::BatchFileFor(file, FOptions->Format));
    }
}

void TBatchFileCreateDlg::BrowseLogFile() {
    // A save dialog, so a new log name can be typed; a name without a suffix gets ".log".
    const QString file =
        FNotifier.SaveFileName(this, QStringLiteral("Log File"), FLogFile->text(), kLogFilter, QStringLiteral("log"));
    if (!file.isEmpty()) FLogFile->setText(file);
}

void TBatchFileCreateDlg::BrowseBatchFile() {
    // setDefaultSuffix takes the suffix without a leading dot, so mid(1) cuts the first character
    // of what BatchFileExtension returns.
    const QString file = FNotifier.SaveFileName(this, QStringLiteral("Batch File"), FBatchFile->text(),
                                                TBatchOptions::BatchFileFilter(FOptions->Format),
                                                TBatchOptions::BatchFileExtension(FOptions->Format).mid(1));
    if (!file.isEmpty()) FBatchFile->setText(file);
}
