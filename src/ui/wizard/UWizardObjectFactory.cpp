/*
 * Creates the wizard's packages and controllers by class name. The names come from the convert
 * session object factory, chosen either by convert type options or by source and destination kind.
 * CreateObject looks each name up first in the lock-guarded table that registration objects fill,
 * then in a fixed fallback table of generic base or null implementations, and throws if neither
 * has it. Each New* method picks the class name for one role and casts the result to that role's
 * type through Create. StandInClassNames lists, sorted, the fallback names that no registration
 * has claimed.
 */
#include "ui/wizard/UWizardObjectFactory.h"

#include "base/ULog.h"
#include "session/UConvertTypeOptions.h"
#include "ui/wizard/UBatchConvertUIPackage.h"
#include "ui/wizard/UConvertSessionExecuteController.h"
#include "ui/wizard/UConvertSessionViewConfiguration.h"
#include "ui/wizard/UConvertUIPackage.h"
#include "ui/wizard/UDestSetController.h"
#include "ui/wizard/UNullFieldMapController.h"
#include "ui/wizard/UNullItemMapController.h"
#include "ui/wizard/UNullPreviewController.h"
#include "ui/wizard/UPartUIPackage.h"
#include "ui/wizard/USourceSetController.h"

#include <QHash>
#include <mutex>

namespace {
// The mutex is held for every read and write of Classes.
struct TClassTable {
    std::mutex Lock;
    QHash<QString, TWizardObjectFactory::TConstructor> Classes;
};

// Never freed, so lookups made while static objects are destroyed still find the table.
TClassTable& Registered() {
    // Filled by static objects of other files, so it must exist before any of them runs.
    static TClassTable* table = new TClassTable;
    return *table;
}

// Builds a constructor that ignores the class choice's arguments and default-constructs T.
template <class T>
TWizardObjectFactory::TConstructor Make() {
    return [](const QStringList&) -> std::unique_ptr<TObject> { return std::make_unique<T>(); };
}

// The wizard classes whose pages are not built yet, each made as the do-nothing object of
// its role: packages bind no controls, controllers take none and change nothing. A class
// registered under the same name takes the place of its stand-in.
const QHash<QString, TWizardObjectFactory::TConstructor>& StandIns() {
    // Built once, on first call, by a function-local static, which C++ initialises thread-safely.
    // The packages map to TPartUIPackage and the source and destination set controllers to their
    // base classes. Item map, field map and preview map to null controllers, the N-item execute
    // controller to TConvertSessionExecuteController, and rows-select and misc to plain
    // TDataConvertController.
    static const QHash<QString, TWizardObjectFactory::TConstructor> standIns = [] {
        QHash<QString, TWizardObjectFactory::TConstructor> table;
        for (const char* name :
             {"TShowDataSourceUIPackage", "TTableSourceUIPackage", "TQuerySourceUIPackage", "TNItemSourceSetUIPackage",
              "TSchemaChoiceUIPackage", "TTableDestUIPackage", "TNItemDestSetUIPackage", "TSchemaContainUIPackage",
              "TItemMapUIPackage", "TFieldMapUIPackage", "TGridPreviewUIPackage", "TConvertRowsSelectUIPackage",
              "TConvertExecuteUIPackage", "TNItemConvertExecuteUIPackage", "TConvertMiscUIPackage"})
            table.insert(QString::fromLatin1(name), Make<TPartUIPackage>());
        for (const char* name : {"T1ItemSourceSetController", "TNItemSourceSetController"})
            table.insert(QString::fromLatin1(name), Make<TSourceSetController>());
        for (const char* name : {"T1ItemDestSetController", "TNItemDestSetController"})
            table.insert(QString::fromLatin1(name), Make<TDestSetController>());
        table.insert(QStringLiteral("TNToNItemMapController"), Make<TNullItemMapController>());
        table.insert(QStringLiteral("TTableFieldMapController"), Make<TNullFieldMapController>());
        table.insert(QStringLiteral("TGridPreviewController"), Make<TNullPreviewController>());
        table.insert(QStringLiteral("TNItemConvertSessionExecuteController"),
                     Make<TConvertSessionExecuteController>());
        for (const char* name : {"TConvertRowsSelectController", "TConvertMiscController"})
            table.insert(QString::fromLatin1(name), Make<TDataConvertController>());
        return table;
    }();
    return standIns;
}

// A class choice with no arguments, for roles whose class name is fixed rather than taken from the
// options.
TClassChoice Named(const char* className) {
    return {QString::fromLatin1(className), {}};
}
}  // namespace

TWizardObjectFactory::TWizardObjectFactory(const TConvertSessionObjectFactory& factory) : FFactory(factory) {}

// A later registration under the same name replaces the earlier one, because QHash::insert
// overwrites.
void TWizardObjectFactory::Register(const QString& className, TConstructor constructor) {
    TClassTable& table = Registered();
    std::lock_guard guard(table.Lock);
    table.Classes.insert(className, std::move(constructor));
}

bool TWizardObjectFactory::IsRegistered(const QString& className) {
    TClassTable& table = Registered();
    std::lock_guard guard(table.Lock);
    return table.Classes.contains(className);
}

// Calls IsRegistered once per name, taking the lock each time. The result is sorted because QHash
// iteration order is unspecified.
QStringList TWizardObjectFactory::StandInClassNames() {
    QStringList names;
    for (auto it = StandIns().cbegin(); it != StandIns().cend(); ++it)
        if (!IsRegistered(it.key())) names << it.key();
    names.sort();
    return names;
}

// Registered classes win over the fallback table. The constructor is copied out under the lock and
// run after the lock is released, so it may use the factory itself. An unknown name is logged as
// an error and thrown with its qualified name. Example: "TItemMapUIPackage" yields the registered
// class if there is one, and a TPartUIPackage otherwise.
std::unique_ptr<TObject> TWizardObjectFactory::CreateObject(const TClassChoice& choice) {
    TConstructor constructor;
    {
        TClassTable& table = Registered();
        std::lock_guard guard(table.Lock);
        constructor = table.Classes.value(choice.ClassName);
    }
    if (!constructor) constructor = StandIns().value(choice.ClassName);
    if (!constructor) {
        const QString message = QStringLiteral("Can not find class type: ") + TRttiUtil::QualifiedName(choice.ClassName);
        TLog::GetLogger().Error(message);
        throw Exception(message);
    }
    return constructor(choice.Arguments);
}

// The configuration gets this factory, so the parts it builds come from the same lookups.
std::unique_ptr<TConvertSessionViewConfiguration> TWizardObjectFactory::NewViewConfiguration(
    TConvertSession& session, TConvertUIPackage& package, TSessionManager* sessionManager) const {
    return std::make_unique<TConvertSessionViewConfiguration>(*this, session, package, sessionManager);
}

// Only the exact name TBatchConvertUIPackage picks the batch package. Any other name, unknown ones
// included, gets the plain TConvertUIPackage, and neither case goes through CreateObject.
std::unique_ptr<TConvertUIPackage> TWizardObjectFactory::NewConvertUIPackage(const TConvertTypeOptions& options) const {
    if (FFactory.ConvertUIPackageClass(options).ClassName == QLatin1String("TBatchConvertUIPackage"))
        return std::make_unique<TBatchConvertUIPackage>(*this, options);
    return std::make_unique<TConvertUIPackage>(*this, options);
}

// The area and part packages all come from CreateObject and are passed through Create with
// TPartUIPackage named as the expected type.
std::unique_ptr<TPartUIPackage> TWizardObjectFactory::NewSourceAreaUIPackage(const TConvertTypeOptions& options) const {
    return Create<TPartUIPackage>(FFactory.SourceAreaUIPackageClass(options), QStringLiteral("TPartUIPackage"));
}

std::unique_ptr<TPartUIPackage> TWizardObjectFactory::NewDestAreaUIPackage(const TConvertTypeOptions& options) const {
    return Create<TPartUIPackage>(FFactory.DestAreaUIPackageClass(options), QStringLiteral("TPartUIPackage"));
}

std::unique_ptr<TPartUIPackage> TWizardObjectFactory::NewItemMapUIPackage(const TConvertTypeOptions& options) const {
    return Create<TPartUIPackage>(FFactory.ItemMapUIPackageClass(options), QStringLiteral("TPartUIPackage"));
}

std::unique_ptr<TPartUIPackage> TWizardObjectFactory::NewFieldMapUIPackage(const TConvertTypeOptions& options) const {
    return Create<TPartUIPackage>(FFactory.FieldMapUIPackageClass(options), QStringLiteral("TPartUIPackage"));
}

std::unique_ptr<TPartUIPackage> TWizardObjectFactory::NewPreviewUIPackage(const TConvertTypeOptions& options) const {
    return Create<TPartUIPackage>(FFactory.PreviewUIPackageClass(options), QStringLiteral("TPartUIPackage"));
}

std::unique_ptr<TPartUIPackage> TWizardObjectFactory::NewExecuteUIPackage(const TConvertTypeOptions& options) const {
    return Create<TPartUIPackage>(FFactory.ExecuteUIPackageClass(options), QStringLiteral("TPartUIPackage"));
}

// Rows-select and misc use fixed names, so their class depends only on what is registered under
// those names; with no registration they come from the fallback table.
std::unique_ptr<TPartUIPackage> TWizardObjectFactory::NewRowsSelectUIPackage() const {
    return Create<TPartUIPackage>(Named("TConvertRowsSelectUIPackage"), QStringLiteral("TPartUIPackage"));
}

std::unique_ptr<TPartUIPackage> TWizardObjectFactory::NewMiscUIPackage() const {
    return Create<TPartUIPackage>(Named("TConvertMiscUIPackage"), QStringLiteral("TPartUIPackage"));
}

// The session factory chooses the class name for these options, and the object must be a
// TSourceSetController.
std::unique_ptr<TSourceSetController> TWizardObjectFactory::NewSourceSetController(
    const TConvertTypeOptions& options) const {
    return Create<TSourceSetController>(FFactory.SourceSetControllerClass(options),
                                        QStringLiteral("TSourceSetController"));
}

std::unique_ptr<TDestSetController> TWizardObjectFactory::NewDestSetController(
    const TConvertTypeOptions& options) const {
    return Create<TDestSetController>(FFactory.DestSetControllerClass(options), QStringLiteral("TDestSetController"));
}

// When nothing registered TNToNItemMapController, that name yields a TNullItemMapController.
std::unique_ptr<TItemMapController> TWizardObjectFactory::NewItemMapController(
    const TConvertTypeOptions& options) const {
    return Create<TItemMapController>(FFactory.ItemMapControllerClass(options), QStringLiteral("TItemMapController"));
}

std::unique_ptr<TFieldMapController> TWizardObjectFactory::NewFieldMapController(
    const TConvertTypeOptions& options) const {
    return Create<TFieldMapController>(FFactory.FieldMapControllerClass(options),
                                       QStringLiteral("TFieldMapController"));
}

std::unique_ptr<TPreviewController> TWizardObjectFactory::NewPreviewController(
    const TConvertTypeOptions& options) const {
    return Create<TPreviewController>(FFactory.PreviewControllerClass(options), QStringLiteral("TPreviewController"));
}

std::unique_ptr<TDataConvertController> TWizardObjectFactory::NewRowsSelectController() const {
    return Create<TDataConvertController>(Named("TConvertRowsSelectController"),
                                          QStringLiteral("TDataConvertController"));
}

// When nothing registered TNItemConvertSessionExecuteController, that name yields the base
// TConvertSessionExecuteController.
std::unique_ptr<TConvertSessionExecuteController> TWizardObjectFactory::NewExecuteController(
    const TConvertTypeOptions& options) const {
    return Create<TConvertSessionExecuteController>(FFactory.ExecuteControllerClass(options),
                                                    QStringLiteral("TConvertSessionExecuteController"));
}

std::unique_ptr<TDataConvertController> TWizardObjectFactory::NewMiscController() const {
    return Create<TDataConvertController>(Named("TConvertMiscController"), QStringLiteral("TDataConvertController"));
}

// The source part is chosen by a kind string rather than by convert type options.
std::unique_ptr<TPartUIPackage> TWizardObjectFactory::NewSourceUIPackage(const QString& sourceKind) const {
    return Create<TPartUIPackage>(FFactory.SourceUIPackageClass(sourceKind), QStringLiteral("TPartUIPackage"));
}

std::unique_ptr<TDataConvertController> TWizardObjectFactory::NewSourceController(const QString& sourceKind) const {
    return Create<TDataConvertController>(FFactory.SourceControllerClass(sourceKind),
                                          QStringLiteral("TDataConvertController"));
}

// The role string picks which of the kind's classes is meant; the choice controller below asks the
// same kind for its controller role.
std::unique_ptr<TPartUIPackage> TWizardObjectFactory::NewSourceSetChoiceUIPackage(const QString& sourceKind) const {
    return Create<TPartUIPackage>(FFactory.SourceSetChoiceClass(sourceKind, QStringLiteral("SourceSetChoiceUIPackage")),
                                  QStringLiteral("TPartUIPackage"));
}

std::unique_ptr<TDataConvertController> TWizardObjectFactory::NewSourceSetChoiceController(
    const QString& sourceKind) const {
    return Create<TDataConvertController>(
        FFactory.SourceSetChoiceClass(sourceKind, QStringLiteral("SourceSetChoiceController")),
        QStringLiteral("TDataConvertController"));
}

// The destination kind's package, controller and contain package are three lookups of the same
// kind that differ only in the role string.
std::unique_ptr<TPartUIPackage> TWizardObjectFactory::NewDestUIPackage(const QString& destKind) const {
    return Create<TPartUIPackage>(FFactory.DestClass(destKind, QStringLiteral("DestUIPackage")),
                                  QStringLiteral("TPartUIPackage"));
}

std::unique_ptr<TDataConvertController> TWizardObjectFactory::NewDestController(const QString& destKind) const {
    return Create<TDataConvertController>(FFactory.DestClass(destKind, QStringLiteral("DestController")),
                                          QStringLiteral("TDataConvertController"));
}

std::unique_ptr<TPartUIPackage> TWizardObjectFactory::NewDestSetContainUIPackage(const QString& destKind) const {
    return Create<TPartUIPackage>(FFactory.DestClass(destKind, QStringLiteral("DestSetContainUIPackage")),
                                  QStringLiteral("TPartUIPackage"));
}

// Like the other kind-based controllers, the result must be a TDataConvertController.
std::unique_ptr<TDataConvertController> TWizardObjectFactory::NewDestSetContainController(
    const QString& destKind) const {
    return Create<TDataConvertController>(FFactory.DestClass(destKind, QStringLiteral("DestSetContainController")),
                                          QStringLiteral("TDataConvertController"));
}
