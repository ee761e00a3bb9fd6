/*
 * Drives the conversion wizard through its pages as a user would, clicking buttons from inside the
 * wizard's own event loop. Scripted controllers note every load, save, validation and run into the
 * factory's shared trace. They also let a test decide each page's validity, a failing load and the
 * run's result, so page order, blocking on invalid pages and save-before-run ordering can be
 * checked without a database. RunScript queues a script for when the wizard's loop starts and
 * cancels a wizard the script left open. The last fixture uses the session kind's real pages on a
 * temporary PostgreSQL server and counts the rows a conversion writes.
 */
#include "base/UConvertGlobalStore.h"
#include "base/ULog.h"
#include "base/ULogAppender.h"
#include "db/UDBDictionary.h"
#include "dbaccess/UDBQuery.h"
#include "session/UConvertSession.h"
#include "session/UConvertTypeOptions.h"
#include "session/UDBToDBSessionObjectFactory.h"
#include "session/UDestOptions.h"
#include "session/UDestSetOptions.h"
#include "support/TestSupport.h"
#include "ui/common/UFormUtil.h"
#include "ui/wizard/U1To1Wizard.h"
#include "ui/wizard/UConvertDlg.h"
#include "ui/wizard/UConvertSessionExecuteController.h"
#include "ui/wizard/UConvertSessionViewConfiguration.h"
#include "ui/wizard/UConvertWizard.h"
#include "ui/wizard/UDestSetController.h"
#include "ui/wizard/UFieldMapController.h"
#include "ui/wizard/UItemMapController.h"
#include "ui/wizard/UPreviewController.h"
#include "ui/wizard/USourceSetController.h"
#include "ui/wizard/UStepImage.h"
#include "ui/wizard/USummaryDlg.h"
#include "ui/wizard/UWizardDlg.h"
#include "ui/wizard/UWizardObjectFactory.h"

#include "DestPagesTestSupport.h"
#include "UiTestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

using namespace uitest;

namespace {

// Controllers whose validity the test decides; each notes what the wizard asks of it as
// "<role>.<operation>".
template <class Base>
class TScripted : public Base {
public:
    // Prefix of every trace entry, set by the factory's Make.
    QString Role;
    // Points at the factory's shared list once Make has set it.
    QStringList* Trace = nullptr;
    // What Validate answers; a test sets it to false to keep the user on a page.
    bool Valid = true;
    // Makes the load throw after noting it, to test a session file that cannot be loaded.
    bool FailLoad = false;

    void Note(const char* operation) const { *Trace << Role + u'.' + QString::fromLatin1(operation); }
    // The call is noted before any throw, so the trace still shows which controller failed.
    void LoadFromOptions() override {
        Note("Load");
        if (FailLoad) throw Exception(QStringLiteral("table gone"));
    }
    void SaveToOptions() override { Note("Save"); }
    bool Validate() override {
        Note("Validate");
        return Valid;
    }
};

class TScriptedSourceSet : public TScripted<TSourceSetController> {};

class TScriptedDestSet : public TScripted<TDestSetController> {
public:
    // Only the view-target request is noted beyond the common hooks.
    void ViewTargetData() override { Note("ViewTargetData"); }
};

class TScriptedItemMap : public TScripted<TItemMapController> {
public:
    // Change notices are ignored here, so the trace holds only loads, saves, validations and the
    // after-run hook.
    void SourceChanged() override {}
    void DestChanged() override {}
    void AfterRun() override { Note("AfterRun"); }
};

class TScriptedFieldMap : public TScripted<TFieldMapController> {
public:
    void SourceChanged() override {}
    void DestChanged() override {}
};

class TScriptedPreview : public TScripted<TPreviewController> {
public:
    // All three hooks are ignored; the preview is never scripted.
    void FocusColumn(int) override {}
    void SourceChanged() override {}
    void FieldMapChanged() override {}
};

// A run that lets the test act while it is going (the Stop click arrives while the run's
// loop takes window events).
class TScriptedExecute : public TScripted<TConvertSessionExecuteController> {
public:
    // Called from inside RunConvert, while the convert page shows the run as going, so the test
    // can press Stop and Close in the middle of the run.
    std::function<void()> DuringRun;
    // What RunConvert reports. The run test tries both values and expects the page idle afterwards
    // either way.
    bool Result = true;
    bool RunConvert() override {
        Note("RunConvert");
        if (DuringRun) DuringRun();
        return Result;
    }
    void StopConvert() override { Note("StopConvert"); }
};

class TScriptedPlain : public TScripted<TDataConvertController> {};

class TScriptedFactory : public TWizardObjectFactory {
public:
    using TWizardObjectFactory::TWizardObjectFactory;

    mutable QStringList Trace;
    // Pointers are kept only for the roles tests script. Each new wizard made from this factory
    // replaces them, and the list in Trace keeps growing until a test clears it.
    mutable TScriptedSourceSet* SourceSet = nullptr;
    mutable TScriptedDestSet* DestSet = nullptr;
    mutable TScriptedItemMap* ItemMap = nullptr;
    mutable TScriptedFieldMap* FieldMap = nullptr;
    mutable TScriptedExecute* Execute = nullptr;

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
        // The local pointer takes the address and is then dropped, because no test scripts this
        // role.
        TScriptedPreview* unused = nullptr;
        return Make(unused, "preview");
    }
    std::unique_ptr<TDataConvertController> NewRowsSelectController() const override {
        TScriptedPlain* unused = nullptr;
        return Make(unused, "rowsSelect");
    }
    std::unique_ptr<TConvertSessionExecuteController> NewExecuteController(
        const TConvertTypeOptions&) const override {
        return Make(Execute, "execute");
    }
    std::unique_ptr<TDataConvertController> NewMiscController() const override {
        TScriptedPlain* unused = nullptr;
        return Make(unused, "misc");
    }

private:
    template <class T>
    std::unique_ptr<T> Make(T*& keep, const char* role) const {
        auto controller = std::make_unique<T>();
        controller->Role = QString::fromLatin1(role);
        controller->Trace = &Trace;
        keep = controller.get();
        return controller;
    }
};

class TCollectingAppender : public TLogAppender {
public:
    // Keeps each log line, so a test can count the lines that name a session file.
    void Append(const QString& text) override { Lines.append(text); }
    QStringList Lines;
};

QString Example(const char* name) {
    return QStringLiteral(TARNLIGHT_EXAMPLES_DIR "/") + QString::fromLatin1(name);
}

// The named control must exist on the page, because the result is dereferenced without a check.
QPushButton& Button(const QWidget& page, const char* name) {
    return *FindControl<QPushButton>(page, QString::fromLatin1(name));
}

// The names of the pages on show (exactly one while the wizard is open).
QStringList Shown(const TConvertWizard& wizard) {
    // Looks at every page, not just the expected one, so a test can catch two pages showing at the
    // same time.
    QStringList shown;
    for (TWizardDlg* page : wizard.Pages())
        if (page->isVisible()) shown << page->objectName();
    return shown;
}

// Runs script inside the wizard's loop once the wizard is open; the script ends the
// wizard. A script that fails to end it is ended here, so a fault cannot hang the tests.
void RunScript(TConvertWizard& wizard, const std::function<void()>& script, const QString& fileName = {}) {
    bool ended = false;
    // A zero delay fires only once RunWizard or RunSessionFile has started its loop, so the
    // script's clicks happen while the wizard is open.
    QTimer::singleShot(0, [&] {
        script();
        // A script that left a page visible is reported and cancelled, so the loop returns instead
        // of waiting for input.
        if (!ended && wizard.VisiblePage()) {
            ADD_FAILURE() << "the script left the wizard open";
            wizard.VisiblePage()->CancelButton().click();
        }
    });
    // An empty file name starts on the first page; otherwise the wizard opens from the session
    // file.
    if (fileName.isEmpty())
        wizard.RunWizard();
    else
        wizard.RunSessionFile(fileName);
    ended = true;
    // Once the loop has returned, no page may still be showing.
    EXPECT_EQ(wizard.VisiblePage(), nullptr);
}

class ConvertWizardTest : public ::testing::Test {
protected:
    testsupport::TempHome Home;
    TDBToDBSessionObjectFactory SessionFactory;
    // Declared after SessionFactory so that it is built from an already constructed session
    // factory.
    TScriptedFactory Objects{SessionFactory};
    TRecordingNotifier Notifier;
    // The kinds of the wizards made; each must outlive its wizard.
    std::vector<std::unique_ptr<TConvertTypeOptions>> Kinds;

    std::unique_ptr<TConvertWizard> NewWizard(const QString& convertType) {
        // Each kind is held by a unique_ptr, so its address stays valid when the vector grows.
        Kinds.push_back(TConvertTypeOptions::FromConvertType(convertType));
        // The services report through Notifier, and the object factory is the scripted one, so
        // every controller is traced.
        return TConvertWizard::New(*Kinds.back(), {SessionFactory, &Objects, nullptr, TWizardServices(Notifier), nullptr});
    }

};

}  // namespace

// Each shape makes its pages from the session object factory's classes in page order, shows
// every step on every page with the page's own step highlighted, and captions each page
// after its step; walking Next from the first page reaches the conversion page.
TEST_F(ConvertWizardTest, EveryShapeWalksItsPagesWithItsStepsAndCaptions) {
    struct TCase {
        const char* ConvertType;
        QStringList Pages;
        QStringList Steps;
        QStringList Texts;
        const char* ViewCaption;
    };
    // For example, TableSetToTableSet gets five pages, adding the item-map page and its "Map"
    // step, and its view button reads "View Last". The three other kinds have four pages each.
    const TCase cases[] = {
        {"TableToTable",
         {"TOpenTableDlg", "TSetTableDlg", "TPreviewSummaryDlg", "TOutputDlg"},
         {"Source", "Target", "Summary", "Convert"},
         {"Open Source", "Set Target", "Summary", "Convert Data"},
         "View"},
        {"QueryToTable",
         {"TOpenQueryDlg", "TSetTableDlg", "TPreviewSummaryDlg", "TOutputDlg"},
         {"Source", "Target", "Summary", "Convert"},
         {"Open Source", "Set Target", "Summary", "Convert Data"},
         "View"},
        {"TableSetToTable",
         {"TSelectSourceDBSchemaDlg", "TSetTableDlg", "TPreviewSummaryDlg", "TOutputAllDlg"},
         {"Open Source", "Target", "Summary", "Convert"},
         {"Open Source Set", "Set Target", "Summary", "Convert Data"},
         "View"},
        {"TableSetToTableSet",
         {"TSelectSourceDBSchemaDlg", "TSelectDestDBSchemaDlg", "TItemMapDlg", "TSimpleSummaryDlg", "TOutputAllDlg"},
         {"Open Source", "Target", "Map", "Summary", "Convert"},
         {"Open Source Set", "Set Target Set", "Map Items", "Summary", "Convert Data"},
         "View Last"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.ConvertType);
        auto wizard = NewWizard(QString::fromLatin1(c.ConvertType));
        const QList<TWizardDlg*> pages = wizard->Pages();
        QStringList names, captions;
        for (TWizardDlg* page : pages) {
            names << page->objectName();
            captions << page->windowTitle();
        }
        EXPECT_EQ(names, c.Pages);
        EXPECT_EQ(captions, c.Steps);
        // The second page is always the target page.
        EXPECT_EQ(pages.value(1)->windowTitle(), QStringLiteral("Target"));
        for (int i = 0; i < pages.size(); ++i) {
            const TStepImage& steps = pages[i]->StepImage();
            QStringList stepNames, stepTexts;
            for (int s = 0; s < steps.count(); ++s) {
                stepNames << steps.Caption(s);
                stepTexts << steps.Comment(s);
            }
            EXPECT_EQ(stepNames, c.Steps);
            EXPECT_EQ(stepTexts, c.Texts);
            // Each page shows all the steps and highlights its own: page index i highlights step
            // i.
            EXPECT_EQ(steps.HighlightedIndex(), i);
        }
        EXPECT_EQ(wizard->ConvertPage().ViewButton().text(), QString::fromLatin1(c.ViewCaption));

        QStringList walked;
        RunScript(*wizard, [&] {
            // Next is clicked on every page but the last. The shown page is recorded before each
            // click, so walked lists the pages in the order they were visited.
            for (int i = 0; i < pages.size() - 1; ++i) {
                walked << Shown(*wizard).join(u',');
                pages[i]->NextButton().click();
            }
            walked << Shown(*wizard).join(u',');
            // The summary shows the session's description with CRLF line ends turned into LF.
            EXPECT_EQ(wizard->SummaryPage().SummaryMemo().toPlainText(),
                      wizard->Session().Describe().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            wizard->ConvertPage().CloseButton().click();
        });
        EXPECT_EQ(walked, c.Pages);
        // The Next on the summary page starts a run.
        EXPECT_TRUE(Objects.Trace.contains(QStringLiteral("execute.RunConvert")));
    }
}

TEST_F(ConvertWizardTest, BackReturnsToTheEarlierPageWithItsChoicesIntact) {
    auto wizard = NewWizard(QStringLiteral("TableToTable"));
    auto& wizard1To1 = dynamic_cast<T1To1Wizard&>(*wizard);
    TWizardDlg& source = wizard1To1.SourcePage();
    // An extra control on the source page stands for a user's choice; after going forward and back
    // its text must be unchanged.
    auto* choice = new QLineEdit(&source);
    choice->setObjectName(QStringLiteral("edtChoice"));
    choice->setText(QStringLiteral("orders"));
    RunScript(*wizard, [&] {
        EXPECT_FALSE(Button(source, "btnBack").isVisible());
        // The next page takes the earlier page's position and size, as the expected geometry
        // shows.
        source.setGeometry(40, 30, 900, 600);  // moved and sized by the user
        source.NextButton().click();
        EXPECT_EQ(wizard->TargetPage().geometry(), QRect(40, 30, 900, 600));
        wizard->TargetPage().NextButton().click();
        EXPECT_EQ(Shown(*wizard), QStringList{"TPreviewSummaryDlg"});
        wizard->SummaryPage().BackButton().click();
        EXPECT_EQ(Shown(*wizard), QStringList{"TSetTableDlg"});
        wizard->TargetPage().BackButton().click();
        EXPECT_EQ(Shown(*wizard), QStringList{"TOpenTableDlg"});
        EXPECT_EQ(choice->text(), QStringLiteral("orders"));
        source.CancelButton().click();
    });
    // Cancel on the first page ends the wizard without running a conversion.
    EXPECT_FALSE(Objects.Trace.contains(QStringLiteral("execute.RunConvert")));
}

// Next asks the page's controllers; while one of them is not valid the user stays.
TEST_F(ConvertWizardTest, APageThatIsNotValidKeepsTheUserThere) {
    struct TCase {
        const char* ConvertType;
        int Page;
        const char* Controller;
    };
    const TCase cases[] = {
        {"TableToTable", 0, "sourceSet"}, {"TableSetToTable", 0, "sourceSet"}, {"TableToTable", 1, "destSet"},
        {"TableToTable", 1, "fieldMap"},  {"TableSetToTableSet", 2, "itemMap"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.ConvertType) + " " + c.Controller);
        auto wizard = NewWizard(QString::fromLatin1(c.ConvertType));
        const QString role = QString::fromLatin1(c.Controller);
        // A reference to the scripted controller's Valid flag, chosen by role. The pointers refer
        // to the wizard just made, because making it replaced them.
        bool& valid = role == QLatin1String("sourceSet") ? Objects.SourceSet->Valid
                      : role == QLatin1String("destSet") ? Objects.DestSet->Valid
                      : role == QLatin1String("fieldMap") ? Objects.FieldMap->Valid
                                                          : Objects.ItemMap->Valid;
        const QList<TWizardDlg*> pages = wizard->Pages();
        RunScript(*wizard, [&] {
            // Moves forward to the page under test.
            for (int i = 0; i < c.Page; ++i) pages[i]->NextButton().click();
            valid = false;
            // Cleared so the trace holds only what the blocked Next asked.
            Objects.Trace.clear();
            pages[c.Page]->NextButton().click();
            EXPECT_EQ(Shown(*wizard), QStringList{pages[c.Page]->objectName()});
            // The Next must have asked the role's controller, not merely stayed on the page.
            EXPECT_TRUE(Objects.Trace.contains(role + QStringLiteral(".Validate"))) << Objects.Trace.join(u' ').toStdString();
            valid = true;
            // Once the flag is true again, the same Next moves on to the following page.
            pages[c.Page]->NextButton().click();
            EXPECT_EQ(Shown(*wizard), QStringList{pages[c.Page + 1]->objectName()});
            pages[c.Page + 1]->CancelButton().click();
        });
    }
}

// The run: options saved, page running (only Stop), the run, the item map told and the page
// idle again, whatever the run's result. Close cannot be pressed while the run goes;
// after Stop it can at once, and the wizard then closes as soon as the run has ended.
TEST_F(ConvertWizardTest, WhileConvertingCloseWaitsForStopAndTheRunsEnd) {
    for (const bool result : {true, false}) {
        SCOPED_TRACE(result);
        auto wizard = NewWizard(QStringLiteral("TableToTable"));
        TConvertDlg& convert = wizard->ConvertPage();
        Objects.Execute->Result = result;
        QStringList duringRun;
        // While the run is going, Close and Back are disabled, and closing the window does not
        // hide the page. Stop enables Close at once, and the page stays shown after that Close
        // until the run returns.
        Objects.Execute->DuringRun = [&] {
            EXPECT_TRUE(convert.Running());
            EXPECT_FALSE(convert.CloseButton().isEnabled());
            EXPECT_FALSE(convert.BackButton().isEnabled());
            convert.close();  // Esc or the title bar
            EXPECT_EQ(Shown(*wizard), QStringList{"TOutputDlg"});
            convert.StopButton().click();
            EXPECT_TRUE(convert.CloseButton().isEnabled());
            convert.CloseButton().click();
            duringRun = Shown(*wizard);
        };
        RunScript(*wizard, [&] {
            // Three Nexts reach the convert page and start the run. The Close inside DuringRun
            // ends the wizard once the run has returned.
            for (int i = 0; i < 3; ++i) wizard->Pages()[i]->NextButton().click();
        });
        EXPECT_EQ(duringRun, QStringList{"TOutputDlg"});
        EXPECT_FALSE(convert.Running());
        EXPECT_TRUE(convert.CloseButton().isEnabled());
        const qsizetype run = Objects.Trace.indexOf(QStringLiteral("execute.RunConvert"));
        ASSERT_GE(run, 0);
        // Every page is saved into the options before the run, misc last among them.
        EXPECT_TRUE(Objects.Trace.mid(0, run).contains(QStringLiteral("misc.Save")));
        // The item map hears of the run before the waiting Close saves the pages into the
        // options (to ask whether to save the session), so what is saved is what the run left.
        const QStringList afterRun = Objects.Trace.mid(run);
        // Right after the run come the stop and then the item map's after-run hook, before any
        // later saving.
        EXPECT_EQ(afterRun.mid(0, 3), (QStringList{"execute.RunConvert", "execute.StopConvert", "itemMap.AfterRun"}));
        EXPECT_TRUE(afterRun.mid(3).contains(QStringLiteral("itemMap.Save"))) << afterRun.join(u' ').toStdString();
        // The pattern matches any entry that does not end in "Save", so an empty result means the
        // waiting Close only saved pages.
        EXPECT_TRUE(afterRun.mid(3).filter(QRegularExpression(QStringLiteral("^(?!.*Save$)"))).isEmpty());
        Objects.Trace.clear();
    }
}

// Opened from a session file: the summary page first, the earlier pages filled from the
// file behind it; Cancel there ends the wizard without running.
TEST_F(ConvertWizardTest, SessionFileOpensOnTheSummaryAndCancelEndsWithoutRunning) {
    // Collects log lines to count how often the session-file load is logged.
    TCollectingAppender log;
    TLog::GetLogger().AddAppender(&log);
    auto wizard = NewWizard(QStringLiteral("TableToTable"));
    const QString file = Example("customers.uld");
    RunScript(
        *wizard,
        [&] {
            EXPECT_EQ(Shown(*wizard), QStringList{"TPreviewSummaryDlg"});
            // The summary page is third, so step index 2 is highlighted.
            EXPECT_EQ(wizard->SummaryPage().StepImage().HighlightedIndex(), 2);
            EXPECT_TRUE(wizard->SummaryPage().SummaryMemo().toPlainText().contains(QStringLiteral("customers")));
            wizard->SummaryPage().BackButton().click();
            wizard->TargetPage().BackButton().click();
            EXPECT_EQ(Shown(*wizard), QStringList{"TOpenTableDlg"});
            // Walks forward again to the summary and cancels there.
            wizard->Pages()[0]->NextButton().click();
            wizard->TargetPage().NextButton().click();
            wizard->SummaryPage().CancelButton().click();
        },
        file);
    TLog::GetLogger().RemoveAppender(&log);
    EXPECT_EQ(wizard->Session().FileName(), file);
    EXPECT_TRUE(Objects.Trace.contains(QStringLiteral("sourceSet.Load")));
    EXPECT_FALSE(Objects.Trace.contains(QStringLiteral("execute.RunConvert")));
    EXPECT_FALSE(Objects.Trace.contains(QStringLiteral("itemMap.AfterRun")));
    // Exactly one log line names the loaded file.
    EXPECT_TRUE(log.Lines.filter(QStringLiteral("Load session file: ") + file).size() == 1) << log.Lines.join(u'\n').toStdString();
}

TEST_F(ConvertWizardTest, SessionFileThatCannotBeLoadedShowsNoPage) {
    auto wizard = NewWizard(QStringLiteral("TableToTable"));
    // The destination page throws while loading. The wizard reports a general message in its place
    // and shows no page.
    Objects.DestSet->FailLoad = true;
    try {
        wizard->RunSessionFile(Example("customers.uld"));
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Can not load session"));
    }
    EXPECT_EQ(wizard->VisiblePage(), nullptr);
}

// The wizard's kind is the current one while it lives; the many-to-one session writes every
// item into its one destination.
TEST_F(ConvertWizardTest, WizardMakesItsKindCurrentAndTheManyToOneSessionSharesItsDestination) {
    for (const char* type : {"TableSetToTable", "TableToTable"}) {
        auto wizard = NewWizard(QString::fromLatin1(type));
        // While the wizard lives, the global store points at that wizard's kind.
        EXPECT_EQ(TConvertGlobalStore::ConvertTypeOptions, Kinds.back().get());
        // The destination is multi-item exactly when the kind is many-to-one: true for
        // TableSetToTable, false for TableToTable.
        EXPECT_EQ(wizard->Session().DestSetOptions().GetDestOptions()->MultiItem, Kinds.back()->IsNToOne()) << type;
    }
    // Both wizards are gone by now, and the store has gone back to null.
    EXPECT_EQ(TConvertGlobalStore::ConvertTypeOptions, nullptr);
    try {
        // A kind the wizard cannot build throws with its name in the message.
        NewWizard(QStringLiteral("TableToTableSet"));
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Error ConvertTypeOptions: TableToTableSet"));
    }
}

// The session kind's own pages and controllers on the throwaway PostgreSQL: Next stays where
// a choice is missing (the page says which and focuses it), and Back finds the choices made.
class ConvertWizardPagesTest : public DestPagesTest {
protected:
    TRecordingNotifier Notifier;
    std::unique_ptr<TConvertTypeOptions> Kind;

    std::unique_ptr<TConvertWizard> NewWizard(const QString& convertType) {
        // Kind holds the latest kind; each test here makes only one wizard.
        Kind = TConvertTypeOptions::FromConvertType(convertType);
        // No object factory is passed, so the session kind's own controllers and pages are used.
        return TConvertWizard::New(*Kind, {SessionFactory, nullptr, nullptr, TWizardServices(Notifier), nullptr});
    }
    static void Choose(const QWidget& page, const char* combo, const QString& text) {
        auto* box = FindControl<QComboBox>(page, QString::fromLatin1(combo));
        // A missing text gives findText -1, and setting that index clears the selection. An
        // editable box also keeps typed text, so an empty choice clears that text as well.
        box->setCurrentIndex(box->findText(text));
        if (text.isEmpty() && box->isEditable()) box->clearEditText();
    }
};

TEST_F(ConvertWizardPagesTest, TableToTableStopsWhereAChoiceIsMissing) {
    // The source schema gets a customers table with two rows, and the target schema an empty table
    // of the same shape.
    Sql(QStringLiteral("create table \"%1\".customers (id int primary key, name text); "
                       "insert into \"%1\".customers values (1, 'Ada'), (2, 'Alan'); "
                       "create table \"%2\".customers (id int primary key, name text)")
            .arg(Src, Dst));
    // The dictionary browses the source schema, so the source page lists its tables.
    Db->GetDictionary()->BrowsedSchema = Src;
    auto wizard = NewWizard(QStringLiteral("TableToTable"));
    TWizardDlg& source = *wizard->Pages().first();
    TWizardDlg& target = wizard->TargetPage();
    RunScript(*wizard, [&] {
        Choose(source, "cbbSourceTable", QString());
        source.NextButton().click();
        EXPECT_EQ(Shown(*wizard), QStringList{"TOpenTableDlg"});
        ASSERT_FALSE(Notifier.Entries.isEmpty());
        // The notifier records both the message and the control to focus.
        EXPECT_EQ(Notifier.Last().Text, QStringLiteral("choice or input table name"));
        EXPECT_EQ(Notifier.Last().Focus, QStringLiteral("cbbSourceTable"));
        Choose(source, "cbbSourceTable", QStringLiteral("customers"));
        source.NextButton().click();
        EXPECT_EQ(Shown(*wizard), QStringList{"TSetTableDlg"});

        Choose(target, "cbbDestSchema", Dst);
        Choose(target, "cbbDestTable", QString());
        target.NextButton().click();
        EXPECT_EQ(Shown(*wizard), QStringList{"TSetTableDlg"});
        EXPECT_EQ(Notifier.Last().Text, QStringLiteral("select table name"));
        EXPECT_EQ(Notifier.Last().Focus, QStringLiteral("cbbDestTable"));
        Choose(target, "cbbDestTable", QStringLiteral("customers"));
        EXPECT_EQ(target.StepImage().HighlightedIndex(), 1);
        Screenshot(target, QStringLiteral("wizard-steps"));
        target.NextButton().click();
        ASSERT_EQ(Shown(*wizard), QStringList{wizard->SummaryPage().objectName()});
        const QString summary = wizard->SummaryPage().SummaryMemo().toPlainText();
        // The summary names both schema-qualified tables.
        EXPECT_TRUE(summary.contains(Src + QStringLiteral(".customers"))) << summary.toStdString();
        EXPECT_TRUE(summary.contains(Dst + QStringLiteral(".customers"))) << summary.toStdString();

        wizard->SummaryPage().BackButton().click();
        target.BackButton().click();
        // Going back keeps the source table chosen earlier.
        EXPECT_EQ(FindControl<QComboBox>(source, QStringLiteral("cbbSourceTable"))->currentText(),
                  QStringLiteral("customers"));
        source.CancelButton().click();
    });
}

// The whole road of the one-table wizard: choices on the source and target pages, Next on
// the summary runs the conversion beside the page, the rows arrive, Close ends the wizard.
TEST_F(ConvertWizardPagesTest, TableToTableRunsFromTheSummaryAndTheRowsArrive) {
    // Twenty-five source rows from generate_series, and an empty target table of the same shape.
    Sql(QStringLiteral("create table \"%1\".customers (id int primary key, name text); "
                       "insert into \"%1\".customers select g, 'name ' || g from generate_series(1, 25) g; "
                       "create table \"%2\".customers (id int primary key, name text)")
            .arg(Src, Dst));
    // The target on a connection of its own, as in the program.
    TDBObjectFactory targetDb(QStringLiteral("Postgres"));
    // The target gets a separate connection, and both global destination factories point at it
    // during the run.
    ASSERT_TRUE(uitest::LogOnToTestServer(targetDb));
    TDBConvertObjectFactory targetConvert(QStringLiteral("Postgres"));
    targetConvert.SetConnection(&targetDb.GetConnection());
    TDBGlobalStore::DestFactory = &targetDb;
    TDBConvertGlobalStore::DestFactory = &targetConvert;
    Db->GetDictionary()->BrowsedSchema = Src;

    auto wizard = NewWizard(QStringLiteral("TableToTable"));
    TWizardDlg& source = *wizard->Pages().first();
    TWizardDlg& target = wizard->TargetPage();
    TConvertDlg& convert = wizard->ConvertPage();
    QString output;
    RunScript(*wizard, [&] {
        Choose(source, "cbbSourceTable", QStringLiteral("customers"));
        source.NextButton().click();
        Choose(target, "cbbDestSchema", Dst);
        Choose(target, "cbbDestTable", QStringLiteral("customers"));
        target.NextButton().click();
        // The click returns only when the run has ended, so the page can be checked at once.
        wizard->SummaryPage().NextButton().click();  // returns when the run has ended
        EXPECT_EQ(Shown(*wizard), QStringList{convert.objectName()});
        EXPECT_FALSE(convert.Running());
        EXPECT_TRUE(convert.ViewButton().isEnabled());
        output = FindControl<QPlainTextEdit>(convert, QStringLiteral("memOutput"))->toPlainText();
        convert.CloseButton().click();
    });
    // The output box starts with the conversion's opening line.
    EXPECT_TRUE(output.startsWith(QStringLiteral("Converting..."))) << output.toStdString();
    TDBQuery count(Db->GetConnection());
    count.SetSQL(QStringLiteral("select count(*) from \"%1\".customers").arg(Dst));
    count.Open();
    // All twenty-five source rows arrived in the target table.
    EXPECT_EQ(count.Value(0).toLongLong(), 25);
}
