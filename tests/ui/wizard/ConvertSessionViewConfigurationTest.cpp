/*
 * Checks how the session's view configuration connects wizard controllers to the session's option
 * objects and to the UI package's parts, and in what order it calls them. Traced controller
 * subclasses write every call into one string list owned by the tracing factory, so a test
 * compares that list with the sequence it expects. The factory also keeps raw pointers to the
 * controllers it made, so a test can change their validity after construction. A scripted save
 * window and a recording notifier give the answers a user would give when closing or saving. Other
 * tests use the plain wizard factory to check the classes each convert type gets, class lookup
 * errors, and that a session file loaded and saved again keeps its options.
 */
#include "session/UConvertMiscOptions.h"
#include "session/UConvertRowsSelectOptions.h"
#include "session/UConvertSession.h"
#include "session/UConvertTypeOptions.h"
#include "session/UDBToDBSessionObjectFactory.h"
#include "session/UDestSetOptions.h"
#include "session/UItemMapOptions.h"
#include "session/USessionManager.h"
#include "session/USessionSaveDialog.h"
#include "session/USourceSetOptions.h"
#include "support/TestSupport.h"
#include "ui/wizard/UBatchConvertUIPackage.h"
#include "ui/wizard/UConvertSessionExecuteController.h"
#include "ui/wizard/UConvertSessionViewConfiguration.h"
#include "ui/wizard/UConvertUIPackage.h"
#include "ui/wizard/UDestSetController.h"
#include "ui/wizard/UFieldMapController.h"
#include "ui/wizard/UItemMapController.h"
#include "ui/wizard/UPartUIPackage.h"
#include "ui/wizard/UPreviewController.h"
#include "ui/wizard/USourceSetController.h"
#include "ui/wizard/UWizardObjectFactory.h"

#include "UiTestSupport.h"

#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Notes what the configuration asks of a controller as "<role>.<operation>".
template <class Base>
class TTraced : public Base {
public:
    // Prefix of every trace entry; the factory's Make sets it before it hands the controller out.
    QString Role;
    // Points at the factory's shared list and is null until Make sets it, so only controllers made
    // through Make may call Note.
    QStringList* Trace = nullptr;
    // The answer Validate gives; tests set it to false to see a page block a save or a close.
    bool Valid = true;

    // For Role "destSet" and operation "Validate" this appends "destSet.Validate".
    void Note(const char* operation) const { *Trace << Role + u'.' + QString::fromLatin1(operation); }
    void InitUI() override { Note("InitUI"); }
    void LoadFromOptions() override { Note("Load"); }
    void SaveToOptions() override { Note("Save"); }
    // The call is noted before the answer is returned, so a test can tell that validation was
    // asked even when it fails.
    bool Validate() override {
        Note("Validate");
        return Valid;
    }
};

class TTracedSourceSet : public TTraced<TSourceSetController> {};

// Also notes the source-change notice and the view-target request, the two extra hooks the
// configuration routes to this role.
class TTracedDestSet : public TTraced<TDestSetController> {
public:
    void SourceChanged() override { Note("SourceChanged"); }
    void ViewTargetData() override { Note("ViewTargetData"); }
};

// Notes source and destination changes and the after-run hook, so the change-routing and run tests
// can see which of them arrived.
class TTracedItemMap : public TTraced<TItemMapController> {
public:
    void SourceChanged() override { Note("SourceChanged"); }
    void DestChanged() override { Note("DestChanged"); }
    void AfterRun() override { Note("AfterRun"); }
};

class TTracedFieldMap : public TTraced<TFieldMapController> {
public:
    void SourceChanged() override { Note("SourceChanged"); }
    void DestChanged() override { Note("DestChanged"); }
};

class TTracedPreview : public TTraced<TPreviewController> {
public:
    // The column number is ignored; only the call itself is noted.
    void FocusColumn(int) override { Note("FocusColumn"); }
    void SourceChanged() override { Note("SourceChanged"); }
    void FieldMapChanged() override { Note("FieldMapChanged"); }
};

class TTracedExecute : public TTraced<TConvertSessionExecuteController> {
public:
    // Notes the call and reports success without converting anything, so RunConversion's result
    // can be checked.
    bool RunConvert() override {
        Note("RunConvert");
        return true;
    }
    void StopConvert() override { Note("StopConvert"); }
};

// Used for the rowsSelect and misc roles, which have only the base controller's hooks.
class TTracedPlain : public TTraced<TDataConvertController> {};

// Makes traced controllers instead of the session kind's own, and keeps them at hand.
class TTracingFactory : public TWizardObjectFactory {
public:
    using TWizardObjectFactory::TWizardObjectFactory;

    // Mutable because the New... overrides are const. A single list is shared by all controllers,
    // so it shows the order of calls across roles.
    mutable QStringList Trace;
    // These pointers do not own anything, because ownership goes to the caller through the
    // returned unique_ptr. Each one is valid only while the configuration that holds its
    // controller lives, and a later call for the same role replaces it.
    mutable TTracedSourceSet* SourceSet = nullptr;
    mutable TTracedDestSet* DestSet = nullptr;
    mutable TTracedItemMap* ItemMap = nullptr;
    mutable TTracedFieldMap* FieldMap = nullptr;
    mutable TTracedPreview* Preview = nullptr;
    mutable TTracedPlain* RowsSelect = nullptr;
    mutable TTracedExecute* Execute = nullptr;
    mutable TTracedPlain* Misc = nullptr;

    std::unique_ptr<TSourceSetController> NewSourceSetController(const TConvertTypeOptions&) const override {
        return Make(SourceSet, "sourceSet");
    }
    std::unique_ptr<TDestSetController> NewDestSetController(const TConvertTypeOptions&) const override {
        return Make(DestSet, "destSet");
    }
    std::unique_ptr<TItemMapController> NewItemMapController(const TConvertTypeOptions&) const override {
        return Make(ItemMap, "itemMap");
    }
    std::unique_ptr<TFieldMapController> NewFieldMapController(const TConvertTypeOptions&) const override {
        return Make(FieldMap, "fieldMap");
    }
    std::unique_ptr<TPreviewController> NewPreviewController(const TConvertTypeOptions&) const override {
        return Make(Preview, "preview");
    }
    std::unique_ptr<TDataConvertController> NewRowsSelectController() const override {
        return Make(RowsSelect, "rowsSelect");
    }
    std::unique_ptr<TConvertSessionExecuteController> NewExecuteController(
        const TConvertTypeOptions&) const override {
        return Make(Execute, "execute");
    }
    std::unique_ptr<TDataConvertController> NewMiscController() const override { return Make(Misc, "misc"); }

private:
    // Makes a T, gives it its role and the shared trace, remembers its address in keep, and
    // returns ownership to the caller.
    template <class T>
    std::unique_ptr<T> Make(T*& keep, const char* role) const {
        auto controller = std::make_unique<T>();
        controller->Role = QString::fromLatin1(role);
        controller->Trace = &Trace;
        keep = controller.get();
        return controller;
    }
};

// The "Save Session" window, answering with a name the test chose.
class TScriptedSaveDialog : public TSessionSaveDialog {
public:
    QString EnteredName;
    int Shown = 0;
    // Counts every showing. An empty EnteredName answers Cancel and leaves path untouched.
    // Otherwise path becomes whatever the validator returns for the entered name, and the answer
    // is Ok.
    TButton Execute(const TRequest&, const TValidator& validate, QString& path) override {
        ++Shown;
        if (EnteredName.isEmpty()) return TButton::Cancel;
        path = validate(EnteredName);
        return TButton::Ok;
    }
    // The batch-file window is never shown here; the call does nothing.
    void ShowBatchFileWindow(const QString&, TLogonBatchFileCreator*) override {}
};

QString Example(const char* name) {
    // The directory comes from the build macro, so for "customers.uld" the result is that
    // directory followed by "/customers.uld".
    return QStringLiteral(TARNLIGHT_EXAMPLES_DIR "/") + QString::fromLatin1(name);
}

class ViewConfigurationTest : public ::testing::Test {
protected:
    // A temporary home directory. Files the tests write go under it through FilePath.
    testsupport::TempHome Home;
    TDBToDBSessionObjectFactory SessionFactory;

    std::unique_ptr<TConvertSession> NewSession(const QString& convertType) {
        return SessionFactory.NewSession(TConvertTypeOptions::FromConvertType(convertType));
    }
};

// One session with traced controllers.
struct TTracedWizard {
    std::unique_ptr<TConvertSession> Session;
    TTracingFactory Factory;
    std::unique_ptr<TConvertUIPackage> Package;
    std::unique_ptr<TConvertSessionViewConfiguration> Configuration;

    // Members are set up in their declaration order: the session, then the factory, then the
    // package for the session's convert type, and last the configuration, which takes all three.
    // Reordering the members would pass unbuilt objects. The manager stays null for tests that
    // never save or close.
    TTracedWizard(TDBToDBSessionObjectFactory& sessionFactory, const QString& convertType,
                  TSessionManager* manager = nullptr)
        : Session(sessionFactory.NewSession(TConvertTypeOptions::FromConvertType(convertType))),
          Factory(sessionFactory),
          Package(Factory.NewConvertUIPackage(Session->ConvertTypeOptions())),
          Configuration(std::make_unique<TConvertSessionViewConfiguration>(Factory, *Session, *Package, manager)) {}
};

}  // namespace

TEST_F(ViewConfigurationTest, ConstructionBindsOptionsThenAttachesPackagesInRoleOrder) {
    TTracedWizard wizard(SessionFactory, QStringLiteral("TableToTable"));
    TTracingFactory& f = wizard.Factory;
    TConvertSession& session = *wizard.Session;
    TConvertUIPackage& package = *wizard.Package;

    // Construction calls InitUI exactly once per role, in the fixed role order from sourceSet to
    // misc, and calls nothing else.
    EXPECT_EQ(f.Trace, QStringList({"sourceSet.InitUI", "destSet.InitUI", "itemMap.InitUI", "fieldMap.InitUI",
                                    "preview.InitUI", "rowsSelect.InitUI", "execute.InitUI", "misc.InitUI"}));
    // The form mapper must hold the same controller list as the configuration.
    EXPECT_EQ(wizard.Configuration->FormMapper().Controllers(), wizard.Configuration->Controllers());

    // Each controller is bound by address to the session's own option objects, so what a page
    // saves lands in the session itself.
    EXPECT_EQ(f.SourceSet->Options(), &session.SourceSetOptions());
    EXPECT_EQ(f.DestSet->Options(), &session.DestSetOptions());
    EXPECT_EQ(f.DestSet->SourceSet(), &session.SourceSetOptions());
    EXPECT_EQ(f.ItemMap->Options(), &session.ItemMapOptions());
    // The field map and preview controllers take their source and destination options from inside
    // the set options, compared as pointers.
    EXPECT_EQ(f.FieldMap->SourceOptions(), session.SourceSetOptions().GetSourceOptions());
    EXPECT_EQ(f.FieldMap->DestOptions(), session.DestSetOptions().GetDestOptions());
    EXPECT_EQ(f.Preview->SourceOptions(), session.SourceSetOptions().GetSourceOptions());
    EXPECT_EQ(f.Preview->DestOptions(), session.DestSetOptions().GetDestOptions());
    EXPECT_EQ(f.RowsSelect->Options(), &session.RowsSelectOptions());
    EXPECT_EQ(f.Execute->Session(), &session);
    EXPECT_EQ(f.Misc->Options(), &session.MiscOptions());

    // Each controller is bound to its own part of the package, again compared by address.
    EXPECT_EQ(f.SourceSet->UIPackage(), &package.SourceAreaPackage());
    EXPECT_EQ(f.DestSet->UIPackage(), &package.DestAreaPackage());
    EXPECT_EQ(f.ItemMap->UIPackage(), &package.ItemMapPackage());
    EXPECT_EQ(f.FieldMap->UIPackage(), &package.FieldMapPackage());
    EXPECT_EQ(f.Preview->UIPackage(), &package.PreviewPackage());
    EXPECT_EQ(f.RowsSelect->UIPackage(), &package.RowsSelectPackage());
    EXPECT_EQ(f.Execute->UIPackage(), &package.ExecutePackage());
    EXPECT_EQ(f.Misc->UIPackage(), &package.MiscPackage());
}

TEST_F(ViewConfigurationTest, ChangesReachOnlyThePagesThatDependOnThem) {
    struct TCase {
        const char* Changed;
        QStringList Reached;
    };
    // For example, a source change reaches four pages in order: destSet, itemMap, fieldMap and
    // preview. A destination change reaches itemMap and fieldMap, a field-map change reaches only
    // preview, and a change in any other role reaches nobody.
    const TCase cases[] = {
        {"sourceSet",
         {"destSet.SourceChanged", "itemMap.SourceChanged", "fieldMap.SourceChanged", "preview.SourceChanged"}},
        {"destSet", {"itemMap.DestChanged", "fieldMap.DestChanged"}},
        {"fieldMap", {"preview.FieldMapChanged"}},
        {"itemMap", {}},
        {"preview", {}},
        {"rowsSelect", {}},
        {"execute", {}},
        {"misc", {}},
    };
    TTracedWizard wizard(SessionFactory, QStringLiteral("TableToTable"));
    for (const TCase& c : cases) {
        // Cleared on each case so that the InitUI entries from construction and the previous
        // case's notices do not count.
        wizard.Factory.Trace.clear();
        TDataConvertController* changed = nullptr;
        const TTracingFactory& f = wizard.Factory;
        const QString role = QString::fromLatin1(c.Changed);
        if (role == "sourceSet") changed = f.SourceSet;
        if (role == "destSet") changed = f.DestSet;
        if (role == "fieldMap") changed = f.FieldMap;
        if (role == "itemMap") changed = f.ItemMap;
        if (role == "preview") changed = f.Preview;
        if (role == "rowsSelect") changed = f.RowsSelect;
        if (role == "execute") changed = f.Execute;
        if (role == "misc") changed = f.Misc;
        ASSERT_NE(changed, nullptr);
        // The controller names itself as the origin of the change.
        changed->NotifyChange(changed);
        // Equality rather than containment also proves that no other call, such as Validate or
        // Load, came with the notices.
        EXPECT_EQ(wizard.Factory.Trace, c.Reached) << c.Changed;
    }
}

TEST_F(ViewConfigurationTest, TheWizardOperationsGoToTheirControllers) {
    TTracedWizard wizard(SessionFactory, QStringLiteral("TableToTable"));
    wizard.Factory.Trace.clear();
    // Run and stop go to the execute role and view-target to destSet. Saving the options calls
    // Save on every role in role order, as the expected list shows.
    EXPECT_TRUE(wizard.Configuration->RunConversion());
    wizard.Configuration->StopConversion();
    wizard.Configuration->ViewTargetData();
    wizard.Configuration->SaveSessionOptions();
    EXPECT_EQ(wizard.Factory.Trace,
              QStringList({"execute.RunConvert", "execute.StopConvert", "destSet.ViewTargetData", "sourceSet.Save",
                           "destSet.Save", "itemMap.Save", "fieldMap.Save", "preview.Save", "rowsSelect.Save",
                           "execute.Save", "misc.Save"}));
}

TEST_F(ViewConfigurationTest, LoadingASessionFileFillsEveryPageAfterTheSessionIsRead) {
    TTracedWizard wizard(SessionFactory, QStringLiteral("TableToTable"));
    wizard.Factory.Trace.clear();
    // The trace was cleared after construction, so only the loads caused by the file remain.
    wizard.Configuration->LoadSessionFile(Example("customers.uld"));
    // The session remembers the file it was read from.
    EXPECT_EQ(wizard.Session->FileName(), Example("customers.uld"));
    EXPECT_EQ(wizard.Factory.Trace,
              QStringList({"sourceSet.Load", "destSet.Load", "itemMap.Load", "fieldMap.Load", "preview.Load",
                           "rowsSelect.Load", "execute.Load", "misc.Load"}));
}

TEST_F(ViewConfigurationTest, EveryConvertTypeIsComposedOfItsParts) {
    struct TCase {
        const char* ConvertType;
        const char* Root;
        const char* ItemMapPackage;
        const char* ItemMapController;
        const char* FieldMapController;
        const char* PreviewController;
    };
    // The parts whose pages are not built yet are stand-ins; these are the classes of their own.
    const TCase cases[] = {
        {"TableToTable", "TConvertUIPackage", "TNullItemMapUIPackage", "TNullItemMapController", nullptr, nullptr},
        {"QueryToTable", "TConvertUIPackage", "TNullItemMapUIPackage", "TNullItemMapController", nullptr, nullptr},
        {"TableSetToTable", "TConvertUIPackage", "TNullItemMapUIPackage", "TNullItemMapController", nullptr, nullptr},
        {"TableSetToTableSet", "TBatchConvertUIPackage", nullptr, nullptr, "TNullFieldMapController",
         "TNullPreviewController"},
    };
    // The plain factory is used, not the traced one, so the real class chosen for each convert
    // type can be checked.
    TWizardObjectFactory factory(SessionFactory);
    for (const TCase& c : cases) {
        auto session = NewSession(QString::fromLatin1(c.ConvertType));
        auto package = factory.NewConvertUIPackage(session->ConvertTypeOptions());
        // The configuration is built because the controllers being checked exist only inside it.
        TConvertSessionViewConfiguration configuration(factory, *session, *package, nullptr);
        EXPECT_EQ(package->ClassName(), c.Root) << c.ConvertType;
        EXPECT_EQ(package->ConvertTypeOptions().ConvertType, c.ConvertType);
        // Every convert type has eight parts, one for each controller role.
        EXPECT_EQ(package->Parts().size(), 8);
        // A null entry in the case table skips that check for the type.
        if (c.ItemMapPackage) {
            EXPECT_EQ(package->ItemMapPackage().ClassName(), c.ItemMapPackage) << c.ConvertType;
        }
        if (c.ItemMapController) {
            EXPECT_EQ(configuration.ItemMapController().ClassName(), c.ItemMapController) << c.ConvertType;
        }
        if (c.FieldMapController) {
            EXPECT_EQ(configuration.FieldMapController().ClassName(), c.FieldMapController) << c.ConvertType;
        }
        if (c.PreviewController) {
            EXPECT_EQ(configuration.PreviewController().ClassName(), c.PreviewController) << c.ConvertType;
        }
    }
}

TEST_F(ViewConfigurationTest, ManyToManySessionsHaveFieldMapAndPreviewPartsThatBindNothing) {
    TWizardObjectFactory factory(SessionFactory);
    auto session = NewSession(QStringLiteral("TableSetToTableSet"));
    auto package = factory.NewConvertUIPackage(session->ConvertTypeOptions());
    EXPECT_EQ(package->FieldMapPackage().ClassName(), "TPartUIPackage");
    EXPECT_EQ(package->PreviewPackage().ClassName(), "TPartUIPackage");
    // An empty widget carrying a page's object name; binding these parts to it must not throw,
    // because they look up no controls on it.
    QWidget emptyForm;
    emptyForm.setObjectName(QStringLiteral("TSelectDestDBSchemaDlg"));
    EXPECT_NO_THROW(package->FieldMapPackage().BindControls(emptyForm));
    EXPECT_NO_THROW(package->PreviewPackage().BindControls(emptyForm));

    TConvertSessionViewConfiguration configuration(factory, *session, *package, nullptr);
    // Neither controller has a view, and both still report valid, so they cannot hold the wizard
    // back.
    EXPECT_EQ(configuration.FieldMapController().View(), nullptr);
    EXPECT_EQ(configuration.PreviewController().View(), nullptr);
    EXPECT_TRUE(configuration.FieldMapController().IsValid());
    EXPECT_TRUE(configuration.PreviewController().IsValid());
}

TEST_F(ViewConfigurationTest, ClassNotRegisteredByAnyoneIsReportedByItsQualifiedName) {
    try {
        // An unregistered name is reported with a unit prefix. Here "TNoSuchUIPackage" becomes
        // "UNoSuchUIPackage.TNoSuchUIPackage", as the expected message shows.
        TWizardObjectFactory::Create<TPartUIPackage>({QStringLiteral("TNoSuchUIPackage"), {}},
                                                     QStringLiteral("TPartUIPackage"));
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Can not find class type: UNoSuchUIPackage.TNoSuchUIPackage");
    }
    try {
        // A registered class that is not of the requested base type gives a cast error that names
        // its real type.
        TWizardObjectFactory::Create<TDataConvertController>({QStringLiteral("TPartUIPackage"), {}},
                                                             QStringLiteral("TDataConvertController"));
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Cast Error: TObject to TDataConvertController, Real type: TPartUIPackage");
    }
}

TEST_F(ViewConfigurationTest, SessionFileLoadedAndSavedAgainKeepsItsOptions) {
    TWizardObjectFactory factory(SessionFactory);
    for (const char* name : {"customers.uld", "order_report.ulq", "returns.uls", "everything.ula"}) {
        const QString original = Example(name);
        // The session read straight from the file is the reference copy, and its convert type
        // chooses what kind of session to build.
        auto kind = SessionFactory.LoadSession(original);
        auto session = NewSession(kind->ConvertTypeOptions().ConvertType);
        auto package = factory.NewConvertUIPackage(session->ConvertTypeOptions());
        TConvertSessionViewConfiguration configuration(factory, *session, *package, nullptr);

        // The file is loaded through the configuration, so the controllers fill from it; the
        // controls are saved back into the options; and the session is written to a copy in the
        // temporary home.
        configuration.LoadSessionFile(original);
        configuration.SaveSessionOptions();
        const QString copy = Home.FilePath(QString::fromLatin1(name));
        session->SaveToFile(copy);

        auto reloaded = SessionFactory.LoadSession(copy);
        // The copy, read back, must equal the session read from the original file.
        EXPECT_TRUE(reloaded->Equals(*kind)) << name;
    }
}

namespace {
// Notifier and Dialog are declared before Manager, so they are built before it and destroyed after
// it, which keeps the pointers the manager holds valid for its lifetime.
struct TSaving {
    uitest::TRecordingNotifier Notifier;
    TScriptedSaveDialog Dialog;
    TSessionManager Manager;
    TSaving() {
        Manager.SetPrompt(&Notifier);
        Manager.SetSaveDialog(&Dialog);
    }
};
}  // namespace

TEST_F(ViewConfigurationTest, ClosingAskToSaveOnlyAChangedSessionAndStaysWhenAPageIsNotValid) {
    struct TCase {
        const char* Name;
        bool Edit;
        bool Answer;
        bool Valid;
        bool MayClose;
        int Questions;
        int Dialogs;
    };
    // Each row lists edit, answer, validity, expected close result, questions asked and windows
    // shown. An unchanged session asks nothing; a decline closes without a window; a yes saves
    // through one window; and a yes with an invalid destination page shows no window and keeps the
    // wizard open.
    const TCase cases[] = {
        {"unchanged", false, true, true, true, 0, 0},
        {"declined", true, false, true, true, 1, 0},
        {"saved", true, true, true, true, 1, 1},
        {"invalid", true, true, false, false, 1, 0},
    };
    const QString file = Home.FilePath(QStringLiteral("customers.uld"));
    for (const TCase& c : cases) {
        // A fresh copy for each case, because the "saved" case writes over the file.
        QFile::remove(file);
        ASSERT_TRUE(QFile::copy(Example("customers.uld"), file));
        TSaving saving;
        TTracedWizard wizard(SessionFactory, QStringLiteral("TableToTable"), &saving.Manager);
        wizard.Configuration->LoadSessionFile(file);
        // Changing one option after the load makes the session differ from its file.
        if (c.Edit) wizard.Session->MiscOptions().ErrorsToAllow = 7;
        // Exactly one answer is queued; it is used only if the question is asked.
        saving.Notifier.Answers.enqueue(c.Answer ? TMessageNotifier::TAnswer::Yes : TMessageNotifier::TAnswer::No);
        wizard.Factory.DestSet->Valid = c.Valid;
        // The window answers with the same path, so a save overwrites the copy.
        saving.Dialog.EnteredName = file;

        EXPECT_EQ(wizard.Configuration->AskSaveOnClose(), c.MayClose) << c.Name;
        EXPECT_EQ(saving.Notifier.Entries.size(), c.Questions) << c.Name;
        EXPECT_EQ(saving.Dialog.Shown, c.Dialogs) << c.Name;
        if (c.Questions > 0) {
            EXPECT_TRUE(saving.Notifier.Last().Text.startsWith("Save changed session now?")) << c.Name;
        }
        // Even the unchanged case saves the controls into the options first, because only then can
        // the session be compared with its file.
        EXPECT_TRUE(wizard.Factory.Trace.contains("misc.Save")) << "the controls are saved first: " << c.Name;
    }
}

TEST_F(ViewConfigurationTest, AFailedSaveOnCloseIsShownAndKeepsTheWizardOpen) {
    const QString file = Home.FilePath(QStringLiteral("customers.uld"));
    ASSERT_TRUE(QFile::copy(Example("customers.uld"), file));
    TSaving saving;
    TTracedWizard wizard(SessionFactory, QStringLiteral("TableToTable"), &saving.Manager);
    wizard.Configuration->LoadSessionFile(file);
    wizard.Session->MiscOptions().ErrorsToAllow = 7;
    // A folder that cannot be written: the save the user asked for fails.
    saving.Dialog.EnteredName = QStringLiteral("/proc/no-such-folder/s.uld");
    saving.Notifier.Answers.enqueue(TMessageNotifier::TAnswer::Yes);
    EXPECT_FALSE(wizard.Configuration->AskSaveOnClose());
    // Two entries: the question, then the error raised by the failed write.
    ASSERT_EQ(saving.Notifier.Entries.size(), 2);
    EXPECT_EQ(saving.Notifier.Last().Kind, TMessageNotifier::TKind::Error);
    EXPECT_TRUE(saving.Notifier.Last().Text.startsWith("Can not create Session file \"/proc/no-such-folder/s.uld\""))
        << saving.Notifier.Last().Text.toStdString();

    // Closing again and declining closes.
    saving.Notifier.Answers.enqueue(TMessageNotifier::TAnswer::No);
    // The second close is answered No and closes, although the edit is still unsaved.
    EXPECT_TRUE(wizard.Configuration->AskSaveOnClose());
}

TEST_F(ViewConfigurationTest, ACancelledSaveWindowIsNotReportedAsSaved) {
    const QString file = Home.FilePath(QStringLiteral("had.uld"));
    TSaving saving;
    TTracedWizard wizard(SessionFactory, QStringLiteral("TableToTable"), &saving.Manager);
    // The session is first written to a file of its own; even so, the save window is shown, and
    // its Cancel makes the save report false.
    wizard.Session->SaveToFile(file);
    saving.Dialog.EnteredName.clear();  // the window is cancelled
    EXPECT_FALSE(wizard.Configuration->SaveSessionFile());
    EXPECT_EQ(saving.Dialog.Shown, 1);
}

TEST_F(ViewConfigurationTest, SavingASessionFileNeedsValidPagesAndReportsWhetherTheFileExists) {
    for (const bool valid : {false, true}) {
        TSaving saving;
        TTracedWizard wizard(SessionFactory, QStringLiteral("TableToTable"), &saving.Manager);
        const QString file = Home.FilePath(valid ? QStringLiteral("valid.uld") : QStringLiteral("invalid.uld"));
        saving.Dialog.EnteredName = file;
        wizard.Factory.SourceSet->Valid = valid;
        wizard.Factory.Trace.clear();

        // With an invalid source page, the save returns false without showing the window, writing
        // the file or saving any controls. Validation therefore comes before the controls are
        // saved.
        EXPECT_EQ(wizard.Configuration->SaveSessionFile(), valid);
        EXPECT_EQ(saving.Dialog.Shown, valid ? 1 : 0);
        EXPECT_EQ(QFile::exists(file), valid);
        EXPECT_EQ(wizard.Factory.Trace.contains("misc.Save"), valid);
    }
}

namespace {
class TArgumentsProbeUIPackage : public TPartUIPackage {
public:
    // Keeps the texts it was constructed with, so the test can see what Create passed on.
    explicit TArgumentsProbeUIPackage(const QStringList& arguments) : Arguments(arguments) {}
    QStringList Arguments;
};
// Registers the probe under its class name during static initialisation, before any test runs.
const TWizardClassRegistration<TArgumentsProbeUIPackage> probeRegistration("TArgumentsProbeUIPackage");
}  // namespace

TEST(WizardObjectFactory, RegisteredClassIsMadeWithTheTextsTheSessionFactoryChose) {
    // The texts in the request's second member reach the class's constructor unchanged and in
    // order.
    auto package = TWizardObjectFactory::Create<TArgumentsProbeUIPackage>(
        {QStringLiteral("TArgumentsProbeUIPackage"), {QStringLiteral("Table"), QStringLiteral("SetTypeNTo1")}},
        QStringLiteral("TArgumentsProbeUIPackage"));
    EXPECT_EQ(package->Arguments, QStringList({"Table", "SetTypeNTo1"}));
    EXPECT_FALSE(TWizardObjectFactory::StandInClassNames().contains("TArgumentsProbeUIPackage"));
    EXPECT_FALSE(TWizardObjectFactory::StandInClassNames().contains("TNullPreviewController"));
}
