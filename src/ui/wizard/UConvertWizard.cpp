#include "ui/wizard/UConvertWizard.h"

#include "base/UConvertGlobalStore.h"
#include "base/UDBGlobalStore.h"
#include "base/ULog.h"
#include "platform/UException.h"
#include "session/UConvertSession.h"
#include "session/UConvertSessionObjectFactory.h"
#include "session/UConvertTypeOptions.h"
#include "session/URewrittenTables.h"
#include "ui/common/UBackgroundTask.h"
#include "ui/common/UMessageNotifier.h"
#include "session/USourceSetOptions.h"
#include "ui/wizard/U1To1Wizard.h"
#include "ui/wizard/UConvertDlg.h"
#include "ui/wizard/UConvertSessionViewConfiguration.h"
#include "ui/wizard/UConvertUIPackage.h"
#include "ui/wizard/UPartUIPackage.h"
#include "ui/wizard/UFieldMapController.h"
#include "ui/wizard/UDestSetController.h"
#include "ui/wizard/UItemMapController.h"
#include "ui/wizard/UNTo1Wizard.h"
#include "ui/wizard/UNToNWizard.h"
#include "ui/wizard/USourceSetController.h"
#include "ui/wizard/UStepImage.h"
#include "ui/wizard/USummaryDlg.h"
#include "ui/wizard/UWizardDlg.h"
#include "ui/wizard/UWizardObjectFactory.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>
#include <utility>

namespace {
// The conversion page until its own class is registered: the buttons and an output memo.
class TStandInConvertDlg : public TConvertDlg {
public:
    explicit TStandInConvertDlg(TWizardServices& services) : TConvertDlg(services) {
        auto* output = new QPlainTextEdit(&Body());
        output->setObjectName(QStringLiteral("memOutput"));
        output->setReadOnly(true);
        BodyLayout().addWidget(output, 1);
        AddButtonRow();
    }
};

// The page class for the role, or its base (summary, conversion) while nobody registered it.
template <class T, class TStandIn>
std::unique_ptr<T> NewTypedPage(const QString& className, const QString& expectedName, TWizardServices& services) {
    if (!TWizardPageFactory::IsRegistered(className)) {
        auto page = std::make_unique<TStandIn>(services);
        page->setObjectName(className);
        return page;
    }
    std::unique_ptr<TWizardDlg> page = TWizardPageFactory::Create(className, services);
    auto* typed = dynamic_cast<T*>(page.get());
    if (!typed)
        throw Exception(QStringLiteral("Cast Error: TWizardDlg to ") + expectedName + QStringLiteral(", Real type: ") +
                        QString::fromLatin1(page->metaObject()->className()));
    page.release();
    return std::unique_ptr<T>(typed);
}
}  // namespace

TConvertWizard::TConvertWizard(TConvertTypeOptions& options, const TContext& context)
    : FConvertType(options),
      FSessions(context.Sessions),
      FOwnObjects(context.Objects ? nullptr : std::make_unique<TWizardObjectFactory>(context.Sessions)),
      FObjects(context.Objects ? *context.Objects : *FOwnObjects),
      FSessionManager(context.SessionManager),
      FServices(context.Services),
      FParent(context.Parent) {}

TConvertWizard::~TConvertWizard() {
    if (TConvertGlobalStore::ConvertTypeOptions == &FConvertType) TConvertGlobalStore::ConvertTypeOptions = nullptr;
    // The controllers hold the pages' controls and the session's options: they go first.
    FConfiguration.reset();
    FSession.reset();
    FPackage.reset();
    FPages.clear();
}

std::unique_ptr<TConvertWizard> TConvertWizard::New(TConvertTypeOptions& options, const TContext& context) {
    if (options.IsOneToOne()) return std::make_unique<T1To1Wizard>(options, context);
    if (options.IsNToOne()) return std::make_unique<TNTo1Wizard>(options, context);
    if (options.IsNToN()) return std::make_unique<TNToNWizard>(options, context);
    throw Exception(QStringLiteral("Error ConvertTypeOptions: ") + options.ConvertType);
}

void TConvertWizard::Build() {
    // The kind being edited is the process-wide current one while the wizard lives.
    TConvertGlobalStore::ConvertTypeOptions = &FConvertType;

    // Pages, then their events.
    CreateSourcePages();
    FTargetPage = &AddPage(FConvertType.DestType, FConvertType.IsNToN() ? QStringLiteral("DestSet")
                                                                        : QStringLiteral("Dest"));
    CreateItemMapPage();
    auto summary = NewTypedPage<TSummaryDlg, TSummaryDlg>(PageClass(FConvertType.DestType, QStringLiteral("Summary")),
                                                          QStringLiteral("TSummaryDlg"), FServices);
    FSummaryPage = summary.get();
    Append(std::move(summary));
    auto convert = NewTypedPage<TConvertDlg, TStandInConvertDlg>(
        PageClass(FConvertType.SourceType, QStringLiteral("Convert")), QStringLiteral("TConvertDlg"), FServices);
    FConvertPage = convert.get();
    Append(std::move(convert));

    FTargetPage->OnNext = [this](TWizardDlg& page) { TargetNext(page); };
    FSummaryPage->OnNext = [this](TWizardDlg& page) { StartConversion(page); };
    for (const auto& page : FPages) {
        page->OnBack = [this](TWizardDlg& from) { GoBack(from); };
        page->OnWizardClose = [this](TWizardDlg& from, bool& accept) { CloseAll(from, accept); };
    }
    FConvertPage->OnStop = [this] { FConfiguration->StopConversion(); };
    FConvertPage->OnSaveSession = [this] { FConfiguration->SaveSessionFile(); };
    FConvertPage->OnCanClose = [this] { return FCloseAsked = FConfiguration->AskSaveOnClose(); };
    FSummaryPage->OnSaveSession = [this] { SaveSessionFromSummary(); };
    FConvertPage->OnView = [this] { FConfiguration->ViewTargetData(); };

    // The root package, bound part by part on the pages that hold the controls.
    FPackage = FObjects.NewConvertUIPackage(FConvertType);
    AfterPackageCreated();
    BindPages();

    // The session; its options read the servers' metadata as they are made.
    TBackgroundTask::Run(nullptr, [this] { FSession = FSessions.NewSession(TConvertTypeOptions::Clone(FConvertType)); });
    AfterSessionCreated();

    // The controllers, which find their controls already bound.
    FConfiguration = FObjects.NewViewConfiguration(*FSession, *FPackage, FSessionManager);

    // Every page shows all steps with its own highlighted, and is captioned after it.
    FSteps.clear();
    FillSteps();
    for (int i = 0; i < int(FPages.size()); ++i) {
        TWizardDlg& page = *FPages[size_t(i)];
        TStepImage& image = page.StepImage();
        image.Clear();
        for (const auto& step : FSteps) image.AddItem(step.first, step.second);
        image.Highlight(i);
        page.setWindowTitle(FSteps.value(i).first);
    }
}

void TConvertWizard::BindCommonParts(TWizardDlg& source) {
    TConvertUIPackage& package = *FPackage;
    package.SourceAreaPackage().BindControls(source);
    package.DestAreaPackage().BindControls(*FTargetPage);
    package.FieldMapPackage().BindControls(*FTargetPage);
    package.RowsSelectPackage().BindControls(*FSummaryPage);
    package.MiscPackage().BindControls(*FSummaryPage);
    package.ExecutePackage().BindControls(*FConvertPage);
}

QString TConvertWizard::PageClass(const QString& itemKind, const QString& role) const {
    return FSessions.WizardDlgClass(itemKind, role).ClassName;
}

TWizardDlg& TConvertWizard::AddPage(const QString& itemKind, const QString& role) {
    return AddNamedPage(PageClass(itemKind, role));
}

TWizardDlg& TConvertWizard::AddNamedPage(const QString& className) {
    return Append(TWizardPageFactory::Create(className, FServices));
}

TWizardDlg& TConvertWizard::Append(std::unique_ptr<TWizardDlg> page) {
    // Shown over the window that opened the wizard, which takes no input meanwhile.
    if (FParent) page->setParent(FParent, page->windowFlags() | Qt::Dialog);
    page->setWindowModality(Qt::ApplicationModal);
    FPages.push_back(std::move(page));
    return *FPages.back();
}

QList<TWizardDlg*> TConvertWizard::Pages() const {
    QList<TWizardDlg*> pages;
    for (const auto& page : FPages) pages << page.get();
    return pages;
}

TWizardDlg* TConvertWizard::VisiblePage() const {
    for (const auto& page : FPages)
        if (page->isVisible()) return page.get();
    return nullptr;
}

void TConvertWizard::RunWizard() {
    RunFrom(FirstPage());
}

void TConvertWizard::RunSessionFile(const QString& fileName) {
    TLog::GetLogger().Debug(QStringLiteral("Load session file: ") + fileName);
    FConfiguration->LoadSessionFile(fileName);
    ShowLoadedSession();
}

void TConvertWizard::ShowLoadedSession() {
    FSummaryPage->ShowSummary(*FSession);
    RunFrom(*FSummaryPage);
}

void TConvertWizard::RunFrom(TWizardDlg& page) {
    // What the pages set up by themselves is no choice of the user's.
    FConfiguration->ResetChanges();
    page.show();
    page.activateWindow();
    // Ends when any page closes the wizard (CloseAll).
    FLoop.exec();
}

void TConvertWizard::ShowInstead(TWizardDlg& to, TWizardDlg& from) {
    // The next page takes the place of this one, where the user has moved or sized it.
    if (from.isVisible()) to.setGeometry(from.geometry());
    to.show();
    to.activateWindow();
    from.hide();
}

void TConvertWizard::OneItemSourceNext(TWizardDlg& page) {
    // A query typed since "Show Data" is what the later pages and the run work with.
    try {
        FConfiguration->SourceSetController().TakePendingInput();
    } catch (const std::exception& error) {
        FServices.Notifier.Message(&page, TMessageNotifier::TKind::Error, QStringLiteral("Tarnlight"),
                                   QString::fromUtf8(error.what()));
        return;
    }
    if (!FConfiguration->SourceSetController().IsValid()) return;
    ShowInstead(*FTargetPage, page);
}

void TConvertWizard::ManyItemSourceNext(TWizardDlg& page) {
    TSourceSetController& sourceSet = FConfiguration->SourceSetController();
    // The chosen schema and items reach the options before they are checked.
    if (!sourceSet.SubControllers().isEmpty()) sourceSet.SubControllers().constFirst()->SaveAndNotify();
    if (!sourceSet.IsValid()) return;
    // The first chosen item stands for the set on the target and mapping pages.
    TSourceSetOptions& options = FSession->SourceSetOptions();
    if (options.GetItemCount() > 0) options.SelectItem(0);
    sourceSet.SaveAndNotify();
    ShowInstead(*FTargetPage, page);
}

bool TConvertWizard::TargetPageDone() {
    if (!FConfiguration->DestSetController().IsValid() || !FConfiguration->FieldMapController().IsValid())
        return false;
    FConfiguration->FieldMapController().SaveAndNotify();
    return true;
}

void TConvertWizard::GoToSummary(TWizardDlg& from) {
    FSummaryPage->ShowSummary(*FSession);
    ShowInstead(*FSummaryPage, from);
}

void TConvertWizard::GoBack(TWizardDlg& page) {
    for (size_t i = 1; i < FPages.size(); ++i)
        if (FPages[i].get() == &page) {
            ShowInstead(*FPages[i - 1], page);
            return;
        }
}

void TConvertWizard::StartConversion(TWizardDlg& summary) {
    FConfiguration->SaveSessionOptions();
    if (!ConfirmRewrites(summary)) return;
    ShowInstead(*FConvertPage, summary);
    FConvertPage->BeginRun();
    std::exception_ptr failure;
    try {
        FConfiguration->RunConversion();
    } catch (...) {
        failure = std::current_exception();
    }
    // Whatever the outcome the item map hears of the run (tables it created take the place
    // of "To Be Created"), then the page is idle again. In this order, because a Close
    // clicked while the run was ending closes the wizard as soon as the page is idle, and
    // closing offers to save the session: it must save what the run left.
    try {
        FConfiguration->ItemMapController().AfterRun();
    } catch (...) {
        if (!failure) failure = std::current_exception();
    }
    FConvertPage->EndRun();
    if (failure) std::rethrow_exception(failure);
}

void TConvertWizard::CloseAll(TWizardDlg& page, bool& accept) {
    if (FClosing) return;
    if (FConvertPage->Running()) {
        // The run still uses the session and the pages; the conversion page closes the
        // wizard once the run has ended when Close was clicked meanwhile.
        accept = false;
        return;
    }
    if (!std::exchange(FCloseAsked, false) && !MayDiscardChoices(page)) {
        accept = false;
        return;
    }
    FClosing = true;
    for (const auto& other : FPages)
        if (other.get() != &page) other->close();
    FClosing = false;
    FLoop.quit();
}

bool TConvertWizard::ConfirmRewrites(TWizardDlg& summary) {
    TDBObjectFactory* destination = TDBGlobalStore::DestFactory;
    QList<TRewrittenTable> tables;
    try {
        TBackgroundTask::Run(&summary, [&] { tables = TRewrittenTables::Of(*FSession, destination); });
    } catch (const std::exception& error) {
        FServices.Notifier.Message(&summary, TMessageNotifier::TKind::Error, QStringLiteral("Tarnlight"),
                                   QString::fromUtf8(error.what()));
        return false;
    }
    if (tables.isEmpty()) return true;
    QStringList lines;
    for (const TRewrittenTable& table : tables) lines << TRewrittenTables::Describe(table, *destination);
    const QString text = QStringLiteral("This run changes tables that exist already:\r\n") + lines.join(QStringLiteral("\r\n")) +
                         QStringLiteral("\r\nReplace empties a table before its first row; Update and Upsert change "
                                        "its rows by the update key.\r\nRun the conversion?");
    return FServices.Notifier.Choose(&summary, QStringLiteral("Tarnlight"), text,
                                     {QStringLiteral("Run"), QStringLiteral("Cancel")}, 1, 1) == 0;
}

bool TConvertWizard::MayDiscardChoices(TWizardDlg& page) {
    // Without a session manager nothing could be saved: such a wizard asks nothing.
    if (!FSessionManager) return true;
    bool changed = true;
    try {
        FConfiguration->SaveSessionOptions();
        // A session from a file is compared with its file; a new one counts the choices made.
        changed = FSession->FileName().isEmpty() ? FConfiguration->ChangeCount() > 0 : FSession->IsChanged();
    } catch (const std::exception&) {
        // Choices that cannot even be compared are asked about rather than lost.
    }
    if (!changed) return true;
    const int choice = FServices.Notifier.Choose(
        &page, QStringLiteral("Tarnlight"),
        QStringLiteral("Save the choices of this wizard as a session before closing?\r\n") + FSession->GetDisplayName(),
        {QStringLiteral("Save"), QStringLiteral("Discard"), QStringLiteral("Cancel")}, 0, 2);
    if (choice == 1) return true;
    if (choice != 0) return false;
    try {
        // A page that is not valid, or a Save Session window cancelled, keeps the wizard open.
        return FConfiguration->SaveSessionFile();
    } catch (const std::exception& error) {
        FServices.Notifier.Message(&page, TMessageNotifier::TKind::Error, QStringLiteral("Tarnlight"),
                                   QString::fromUtf8(error.what()));
        return false;
    }
}

void TConvertWizard::SaveSessionFromSummary() {
    try {
        FConfiguration->SaveSessionFile();
    } catch (const std::exception& error) {
        FServices.Notifier.Message(FSummaryPage, TMessageNotifier::TKind::Error, QStringLiteral("Tarnlight"),
                                   QString::fromUtf8(error.what()));
    }
}
