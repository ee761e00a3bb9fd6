#include "ui/wizard/UConvertMiscController.h"

#include "platform/UUserFolders.h"
#include "session/UConvertMiscOptions.h"
#include "ui/common/UMessageNotifier.h"
#include "ui/wizard/UConvertMiscUIPackage.h"
#include "ui/wizard/UWizardObjectFactory.h"
#include "ui/wizard/UWizardServices.h"

#include <QAction>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyle>
#include <limits>

static const TWizardClassRegistration<TConvertMiscController> kTConvertMiscControllerRegistration("TConvertMiscController");

TConvertMiscController::~TConvertMiscController() {
    // The text-changed connection captures this, so it is cut before the controller goes.
    QObject::disconnect(FLogFileChanged);
    // QPointer is null if the action was already deleted with the edit; deleting null does
    // nothing.
    delete FBrowse;
}

void TConvertMiscController::SetOptions(TDataConvertModel* options) {
    TDataConvertController::SetOptions(options);
    FMisc = OptionsAs<TConvertMiscOptions>(options, QStringLiteral("TConvertMiscOptions"));
}

QString TConvertMiscController::DefaultLogFile() {
    // yyyyMMdd puts the year first, so daily log names sort by day.
    return TUserFolders::DataFolder() + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) +
           QStringLiteral(".log");
}

void TConvertMiscController::InitUI() {
    auto& package = PackageAs<TConvertMiscUIPackage>(QStringLiteral("TConvertMiscUIPackage"));
    // A package no page has bound stays idle.
    if (!package.ErrorsToAllow() || !package.LogFile()) return;
    FErrorsToAllow = package.ErrorsToAllow();
    FLogFile = package.LogFile();
    // Any non-negative int is allowed; LoadFromOptions also clamps a negative stored value to 0.
    FErrorsToAllow->setRange(0, std::numeric_limits<int>::max());
    // Read-only leaves the browse action and setText calls as the only ways to change the name.
    FLogFile->setReadOnly(true);
    FBrowse = FLogFile->addAction(FLogFile->style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    FBrowse->setObjectName(QStringLiteral("actBrowseLogFile"));
    FBrowse->setToolTip(QStringLiteral("Browse"));
    QObject::connect(FBrowse, &QAction::triggered, FLogFile, [this] { BrowseLogFile(); });
    FLogFileChanged = QObject::connect(FLogFile, &QLineEdit::textChanged, FLogFile, [this] { CheckLogFile(); });
    // Set after the connection, so the default name is checked at once, like every later name.
    FLogFile->setText(DefaultLogFile());
}

void TConvertMiscController::BrowseLogFile() {
    if (!FLogFile) return;
    const QString chosen = ServicesOf(*FLogFile).Notifier.SaveFileName(
        FLogFile->window(), QStringLiteral("Log File"), FLogFile->text(),
        QStringLiteral("Log File (*.log)|*.log|All Files (*.*)|*.*"), QStringLiteral("log"));
    // An empty result, the dialog cancelled, keeps the current name.
    if (!chosen.isEmpty()) FLogFile->setText(chosen);
}

bool TConvertMiscController::CheckLogFile() {
    if (!FLogFile) return true;
    const QString name = FLogFile->text();
    // An empty name passes; it is also what a failed check leaves behind.
    if (name.isEmpty()) return true;
    QFile file(name);
    // Append: a run adds to the file, so the check must not cut what is there.
    if (file.open(QIODevice::WriteOnly | QIODevice::Append)) return true;
    const QString message = QStringLiteral("Can not create log file \"") + name + QStringLiteral("\": ") +
                            file.errorString() + QStringLiteral(", please select another file.");
    FLogFile->setFocus();
    ServicesOf(*FLogFile).Notifier.Message(FLogFile->window(), TMessageNotifier::TKind::Error,
                                           QStringLiteral("Tarnlight"), message);
    // Clearing fires textChanged again; the check reruns on the empty name and passes, so no
    // second message appears.
    FLogFile->clear();
    return false;
}

void TConvertMiscController::SaveToOptions() {
    if (!FMisc || !FLogFile) return;
    // Both controls exist here: InitUI sets FLogFile only together with FErrorsToAllow.
    FMisc->ErrorsToAllow = FErrorsToAllow->value();
    FMisc->LogFile = FLogFile->text();
}

void TConvertMiscController::LoadFromOptions() {
    if (!FMisc || !FLogFile) return;
    FErrorsToAllow->setValue(qMax(0, FMisc->ErrorsToAllow));
    // Setting the same text emits no textChanged, so an unchanged name is checked here explicitly;
    // a new name is checked through the connection.
    if (FLogFile->text() == FMisc->LogFile)
        CheckLogFile();
    else
        FLogFile->setText(FMisc->LogFile);
}
