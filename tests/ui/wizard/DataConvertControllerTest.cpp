/*
 * Google tests for data-convert controllers, their views and their UI packages. Fake controllers
 * write "name.Load", "name.Save" and "name.Validate" into one shared trace, and TTree wires a
 * parent to two children, so each test can check the order of calls across the tree. TNameForm,
 * TNameUIPackage and TNameController are real Qt controls, a binder and a controller, used to test
 * event registration, suspension while loading, and change forwarding. TErrorLog and
 * TCountingModel capture error-log lines and AfterLoad calls, which the error and notification
 * tests check.
 */
#include "base/ULog.h"
#include "base/ULogAppender.h"
#include "session/UDataConvertModel.h"
#include "ui/common/UFormUtil.h"
#include "ui/wizard/UDataConvertController.h"
#include "ui/wizard/UDataConvertView.h"
#include "ui/wizard/UPartUIPackage.h"

#include "UiTestSupport.h"

#include <QComboBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Keeps every appended line in memory, so tests can read what the logger wrote.
class TCollectingAppender : public TLogAppender {
public:
    void Append(const QString& text) override { Lines.append(text); }
    QStringList Lines;
};

// Collects the error lines of the "Global" logger while it lives.
class TErrorLog {
public:
    // The level is set before the appender is added, so lines below Error are filtered out from
    // the start.
    TErrorLog() {
        FAppender.Level = TLogLevel::Error;
        TLog::GetLogger().AddAppender(&FAppender);
    }
    // The destructor body runs before FAppender is destroyed, so the logger stops using the
    // appender while it still exists.
    ~TErrorLog() { TLog::GetLogger().RemoveAppender(&FAppender); }
    const QStringList& Lines() const { return FAppender.Lines; }

private:
    TCollectingAppender FAppender;
};

// A model whose save and load do nothing and whose Equals always matches; AfterLoads counts how
// often the options were rebuilt.
class TCountingModel : public TDataConvertModel {
public:
    int AfterLoads = 0;
    void Save(const QString&, const QString&) override {}
    void Load(const QString&, const QString&) override {}
    bool Equals(const TDataConvertModel&) const override { return true; }
    void AfterLoad() override { ++AfterLoads; }
};

// Writes what it is asked to do into a shared trace, under its name.
class TTraceController : public TDataConvertController {
public:
    // FTrace is a reference, so the list must outlive the controller; TTree declares Trace before
    // its controllers for this reason.
    TTraceController(QString name, QStringList& trace) : FName(std::move(name)), FTrace(trace) {}

    bool Valid = true;
    QString FailOn;  // "Load" or "Save": throws "<name> failed" there

    // Public wrapper around AddSubController, so TTree can attach children from outside the class.
    void Adopt(TDataConvertController& sub) { AddSubController(sub); }
    void SaveToOptions() override {
        // The trace entry is written before the throw, so a failing controller still appears in
        // the trace.
        FTrace << FName + ".Save";
        if (FailOn == QLatin1String("Save")) throw Exception(FName + QStringLiteral(" failed"));
    }
    void LoadFromOptions() override {
        FTrace << FName + ".Load";
        if (FailOn == QLatin1String("Load")) throw Exception(FName + QStringLiteral(" failed"));
    }
    bool Validate() override {
        FTrace << FName + ".Validate";
        return Valid;
    }

private:
    QString FName;
    QStringList& FTrace;
};

// Overrides InitUIForSubControllers with a no-op, so a parent with children can take a package
// without the error tested at the end. Its class name also tells the parent's log line apart from
// the children's.
class TTraceParentController : public TTraceController {
public:
    using TTraceController::TTraceController;
    void InitUIForSubControllers() override {}
};

// A view stub whose CheckInput result comes from InputOk and whose calls are counted in Checks.
class TNameView : public TDataConvertView {
public:
    bool InputOk = true;
    int Checks = 0;
    bool CheckInput() override {
        ++Checks;
        return InputOk;
    }
};

// A page part with one line edit and one combo box, loaded from and saved to a text.
class TNameUIPackage : public TPartUIPackage {
public:
    QLineEdit* Name = nullptr;
    QComboBox* Kind = nullptr;
    // Looks both controls up by object name; a missing one throws an error that names the control
    // and the form, as the last test expects.
    void BindControls(QWidget& form) override {
        Name = FindControl<QLineEdit>(form, QStringLiteral("edtName"));
        Kind = FindControl<QComboBox>(form, QStringLiteral("cbbKind"));
    }
};

class TNameController : public TDataConvertController {
public:
    QString Value;
    TNameView* NameView = nullptr;

    // Casts the attached package to TNameUIPackage, which throws if it is of another class. It
    // keeps raw pointers to the controls and registers both change events on a new view before
    // handing the view over.
    void InitUI() override {
        TNameUIPackage& package = PackageAs<TNameUIPackage>(QStringLiteral("TNameUIPackage"));
        FName = package.Name;
        FKind = package.Kind;
        auto view = std::make_unique<TNameView>();
        view->RegisterTextChanged(FName);
        view->RegisterIndexChanged(FKind);
        // The pointer is taken before the move, because view is empty afterwards.
        NameView = view.get();
        SetView(std::move(view));
    }
    void LoadFromOptions() override {
        FName->setText(Value);
        // Index 1 is "Query" in TNameForm's combo; a change from the default index 0 would fire
        // currentIndexChanged if events were not suspended.
        FKind->setCurrentIndex(1);
    }
    void SaveToOptions() override { Value = FName->text(); }
    void SetEditText(const QString& text) { FName->setText(text); }

private:
    QLineEdit* FName = nullptr;
    QComboBox* FKind = nullptr;
};

// Form owns both controls through the Qt parent, so they are deleted with it. Their object names
// are the ones TNameUIPackage looks for.
struct TNameForm {
    QWidget Form;
    QLineEdit* Name = new QLineEdit(&Form);
    QComboBox* Kind = new QComboBox(&Form);
    TNameForm() {
        Form.setObjectName(QStringLiteral("TNameForm"));
        Name->setObjectName(QStringLiteral("edtName"));
        Kind->setObjectName(QStringLiteral("cbbKind"));
        Kind->addItems({QStringLiteral("Table"), QStringLiteral("Query")});
    }
};

struct TTree {
    QStringList Trace;
    TTraceParentController Parent{QStringLiteral("parent"), Trace};
    TTraceController First{QStringLiteral("first"), Trace};
    TTraceController Second{QStringLiteral("second"), Trace};
    TTree() {
        Parent.Adopt(First);
        Parent.Adopt(Second);
    }
};

}  // namespace

// Loading goes from the parent down to the children; saving goes from the children up to the
// parent.
TEST(DataConvertController, LoadsParentFirstAndSavesChildrenFirst) {
    TTree tree;
    tree.Parent.LoadSessionOptions();
    EXPECT_EQ(tree.Trace, QStringList({"parent.Load", "first.Load", "second.Load"}));
    tree.Trace.clear();
    tree.Parent.SaveSessionOptions();
    EXPECT_EQ(tree.Trace, QStringList({"first.Save", "second.Save", "parent.Save"}));
}

TEST(DataConvertController, IsValidStopsAtTheFirstFailure) {
    struct TCase {
        const char* Failing;
        bool Valid;
        QStringList Asked;
    };
    // Validation goes parent, first, second and stops at the first false. When "second" fails, all
    // three are asked but the result is still false; no controller fails in the first case.
    const TCase cases[] = {
        {"", true, {"parent.Validate", "first.Validate", "second.Validate"}},
        {"parent", false, {"parent.Validate"}},
        {"first", false, {"parent.Validate", "first.Validate"}},
        {"second", false, {"parent.Validate", "first.Validate", "second.Validate"}},
    };
    for (const TCase& c : cases) {
        TTree tree;
        const QString failing = QString::fromLatin1(c.Failing);
        tree.Parent.Valid = failing != QLatin1String("parent");
        tree.First.Valid = failing != QLatin1String("first");
        tree.Second.Valid = failing != QLatin1String("second");
        EXPECT_EQ(tree.Parent.IsValid(), c.Valid) << c.Failing;
        EXPECT_EQ(tree.Trace, c.Asked) << c.Failing;
    }
}

// A view whose CheckInput refuses its input makes IsValid false, and CheckInput is asked exactly
// once.
TEST(DataConvertController, ViewThatRefusesItsInputMakesTheControllerInvalidBeforeValidate) {
    TNameForm form;
    TNameUIPackage package;
    package.BindControls(form.Form);
    TNameController controller;
    controller.AttachUIPackage(&package);
    controller.NameView->InputOk = false;
    EXPECT_FALSE(controller.IsValid());
    EXPECT_EQ(controller.NameView->Checks, 1);
}

// With no OnChange set, NotifyChange leaves the model alone. Once a handler is set, AfterLoad runs
// once, before the handler, as the check inside the handler shows.
TEST(DataConvertController, NotifyChangeWithoutOnChangeDoesNotRebuildTheOptions) {
    TCountingModel model;
    TDataConvertController controller;
    controller.SetOptions(&model);
    controller.NotifyChange(&controller);
    EXPECT_EQ(model.AfterLoads, 0);

    QList<TObject*> senders;
    controller.OnChange = [&](TObject* sender) {
        EXPECT_EQ(model.AfterLoads, 1) << "the options are rebuilt before the change is reported";
        senders << sender;
    };
    controller.NotifyChange(&controller);
    EXPECT_EQ(model.AfterLoads, 1);
    EXPECT_EQ(senders, QList<TObject*>({&controller}));
}

// SaveAndNotify on a child saves only that child. The change is reported through the parent's
// OnChange and rebuilds the parent's model once.
TEST(DataConvertController, ASubControllerChangeIsReportedByItsParent) {
    TCountingModel parentModel;
    TTree tree;
    tree.Parent.SetOptions(&parentModel);
    int changes = 0;
    tree.Parent.OnChange = [&](TObject*) { ++changes; };
    tree.Second.SaveAndNotify();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(parentModel.AfterLoads, 1);
    EXPECT_EQ(tree.Trace, QStringList({"second.Save"}));
}

TEST(DataConvertController, LoadingOptionsIntoControlsFiresNoChange) {
    TNameForm form;
    TNameUIPackage package;
    package.BindControls(form.Form);
    TNameController controller;
    controller.AttachUIPackage(&package);
    EXPECT_EQ(controller.View()->RegisteredEvents(),
              QStringList({"edtName.textChanged", "cbbKind.currentIndexChanged"}));
    int controllerChanges = 0, viewChanges = 0;
    controller.OnChange = [&](TObject*) { ++controllerChanges; };
    // Wraps the view's existing OnChange, which forwards to the controller, so view-level changes
    // are counted without breaking the chain.
    auto viewChanged = controller.View()->OnChange;
    controller.View()->OnChange = [&](TObject* sender) {
        ++viewChanges;
        viewChanged(sender);
    };

    controller.Value = QStringLiteral("customers");
    // LoadSessionOptions suspends control events while LoadFromOptions sets the text and the
    // index. Neither handler fires, and the suspension has ended when it returns.
    controller.LoadSessionOptions();
    EXPECT_EQ(form.Name->text(), "customers");
    EXPECT_EQ(form.Kind->currentIndex(), 1);
    EXPECT_EQ(viewChanges, 0);
    EXPECT_EQ(controllerChanges, 0);
    EXPECT_FALSE(controller.View()->Updating());

    // After loading the controls report again, and the change is saved before it is told.
    controller.Value.clear();
    form.Name->setText(QStringLiteral("orders"));
    EXPECT_EQ(viewChanges, 1);
    EXPECT_EQ(controllerChanges, 1);
    EXPECT_EQ(controller.Value, "orders");
    // The combo moves from 1 to 0, so its registered event also reaches the view again.
    form.Kind->setCurrentIndex(0);
    EXPECT_EQ(viewChanges, 2);
}

// Suspensions are counted: two disables need two enables, and Updating stays true until the count
// is back to zero. Extra enables do not make the count negative, so events keep arriving
// afterwards.
TEST(DataConvertView, SuspensionsNestAndEventsComeBackWithTheOutermostEnable) {
    TNameForm form;
    TDataConvertView view;
    int changes = 0;
    view.OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, &view);
        ++changes;
    };
    view.RegisterTextChanged(form.Name);
    view.DisableControlEvents();
    view.DisableControlEvents();
    view.EnableControlEvents();
    form.Name->setText(QStringLiteral("a"));
    EXPECT_TRUE(view.Updating());
    EXPECT_EQ(changes, 0);
    view.EnableControlEvents();
    EXPECT_FALSE(view.Updating());
    form.Name->setText(QStringLiteral("b"));
    EXPECT_EQ(changes, 1);
    // An unmatched enable changes nothing.
    view.EnableControlEvents();
    form.Name->setText(QStringLiteral("c"));
    EXPECT_EQ(changes, 2);
}

// Registrations are keyed by object name and signal. A second registration for the same control
// and signal replaces the first, and its custom handler runs instead of OnChange.
TEST(DataConvertView, ACustomHandlerDecidesAndTheKeyIsRegisteredOnce) {
    TNameForm form;
    TDataConvertView view;
    int handled = 0, changes = 0;
    view.OnChange = [&](TObject*) { ++changes; };
    view.RegisterTextChanged(form.Name);
    view.RegisterTextChanged(form.Name, [&] { ++handled; });
    EXPECT_EQ(view.RegisteredEvents(), QStringList({"edtName.textChanged"}));
    form.Name->setText(QStringLiteral("x"));
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(changes, 0);
}

// TControlEventsSuspension suspends events for its scope, covering a toggled button and a model's
// dataChanged alike. After the block, each of the two later changes is reported once.
TEST(DataConvertView, ControlsAndModelsOfEveryKindAreSuspendedAlike) {
    QWidget form;
    auto* button = new QPushButton(&form);
    button->setObjectName(QStringLiteral("chkShowViews"));
    button->setCheckable(true);
    QStandardItemModel model(2, 2);
    model.setObjectName(QStringLiteral("grdFields"));
    TDataConvertView view;
    int changes = 0;
    view.OnChange = [&](TObject*) { ++changes; };
    view.RegisterToggled(button);
    view.RegisterDataChanged(&model);
    EXPECT_EQ(view.RegisteredEvents(), QStringList({"chkShowViews.toggled", "grdFields.dataChanged"}));
    {
        TControlEventsSuspension suspension(&view);
        button->setChecked(true);
        model.setData(model.index(0, 0), QStringLiteral("id"));
    }
    EXPECT_EQ(changes, 0);
    button->setChecked(false);
    model.setData(model.index(1, 1), QStringLiteral("name"));
    EXPECT_EQ(changes, 2);
}

// The first half checks that a view destroyed before its control gets no later events. The second
// deletes the control while events are suspended, so the enable has nothing to reconnect.
TEST(DataConvertView, ControlsMayGoBeforeTheViewAndTheViewBeforeTheControls) {
    TNameForm form;
    int changes = 0;
    {
        TDataConvertView view;
        view.OnChange = [&](TObject*) { ++changes; };
        view.RegisterTextChanged(form.Name);
    }
    form.Name->setText(QStringLiteral("after the view"));
    EXPECT_EQ(changes, 0);

    TDataConvertView view;
    view.RegisterTextChanged(form.Name);
    view.DisableControlEvents();
    delete form.Name;
    form.Name = nullptr;
    view.EnableControlEvents();  // nothing to reconnect to, and no crash
    EXPECT_FALSE(view.Updating());
}

// The child logs its own message, and the parent then logs and throws "Can not load session". Only
// line endings are compared, because the logger's prefix is not part of the check.
TEST(DataConvertController, LoadErrorIsLoggedOncePerLevelInnermostFirst) {
    TErrorLog log;
    TTree tree;
    tree.Second.FailOn = QStringLiteral("Load");
    try {
        tree.Parent.LoadSessionOptions();
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Can not load session");
    }
    ASSERT_EQ(log.Lines().size(), 2) << log.Lines().join(u'\n').toStdString();
    EXPECT_TRUE(log.Lines()[0].endsWith("Class: TTraceController.LoadSessionOptions, second failed")) << log.Lines()[0].toStdString();
    EXPECT_TRUE(log.Lines()[1].endsWith("Class: TTraceParentController.LoadSessionOptions, Can not load session"))
        << log.Lines()[1].toStdString();
}

// The failing first child stops the save, so the trace holds only "first.Save": neither second nor
// the parent is saved.
TEST(DataConvertController, SaveErrorBecomesCanNotSaveSession) {
    TErrorLog log;
    TTree tree;
    tree.First.FailOn = QStringLiteral("Save");
    try {
        tree.Parent.SaveSessionOptions();
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Can not save session");
    }
    ASSERT_EQ(log.Lines().size(), 2);
    EXPECT_TRUE(log.Lines()[0].endsWith("Class: TTraceController.SaveSessionOptions, first failed")) << log.Lines()[0].toStdString();
    EXPECT_TRUE(log.Lines()[1].endsWith("Class: TTraceParentController.SaveSessionOptions, Can not save session"))
        << log.Lines()[1].toStdString();
    EXPECT_EQ(tree.Trace, QStringList({"first.Save"})) << "the parent is not saved after a child failed";
}

// Without children, the base InitUIForSubControllers accepts the package. Once a child is adopted,
// it throws an error naming the class, because the class does not override that method.
TEST(DataConvertController, ControllerWithSubControllersMustHandThemTheirPackages) {
    QStringList trace;
    TTraceController parent(QStringLiteral("parent"), trace);
    TTraceController child(QStringLiteral("child"), trace);
    TPartUIPackage package;
    EXPECT_NO_THROW(parent.AttachUIPackage(&package));
    parent.Adopt(child);
    try {
        parent.AttachUIPackage(&package);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Should inherited InitUIForSubControllers for TTraceController");
    }
}

// The message names the type found, the type wanted and the real type of the package.
TEST(DataConvertController, PackageOfAnotherClassIsACastError) {
    TPartUIPackage package;
    TNameController controller;
    try {
        controller.AttachUIPackage(&package);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Cast Error: TPartUIPackage to TNameUIPackage, Real type: TPartUIPackage");
    }
}

// edtName exists, so binding fails on cbbKind, and the message names that control and the form's
// object name.
TEST(UIPackage, FormWithoutANamedControlNamesBoth) {
    QWidget form;
    form.setObjectName(QStringLiteral("TSetTableDlg"));
    (new QLineEdit(&form))->setObjectName(QStringLiteral("edtName"));
    TNameUIPackage package;
    try {
        package.BindControls(form);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Can not find 'cbbKind' in 'TSetTableDlg'");
    }
}
