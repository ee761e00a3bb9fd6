#pragma once

#include "base/URttiUtil.h"
#include "session/UConvertSessionObjectFactory.h"

#include <QStringList>
#include <concepts>
#include <functional>
#include <memory>

class TConvertSession;
class TConvertSessionViewConfiguration;
class TConvertTypeOptions;
class TSessionManager;
class TConvertUIPackage;
class TDataConvertController;
class TDestSetController;
class TFieldMapController;
class TItemMapController;
class TPartUIPackage;
class TPreviewController;
class TSourceSetController;
class TConvertSessionExecuteController;

// The window side of the session object factory: the session object factory chooses the
// wizard classes of a session kind by name (with the texts they are set up with), this one
// creates them. Wizard classes register themselves by class name; a created object is
// checked against the role it is made for.
class TWizardObjectFactory {
public:
    using TConstructor = std::function<std::unique_ptr<TObject>(const QStringList& arguments)>;

    explicit TWizardObjectFactory(const TConvertSessionObjectFactory& factory);
    virtual ~TWizardObjectFactory() = default;

    // Registers a wizard class under its class name ("TTableDestController").
    static void Register(const QString& className, TConstructor constructor);
    static bool IsRegistered(const QString& className);

    // Not registered: "Can not find class type: " + the qualified name. Of another class
    // than T: "Cast Error: TObject to " + expectedName + ", Real type: " + its class.
    template <class T>
    static std::unique_ptr<T> Create(const TClassChoice& choice, const QString& expectedName) {
        return CheckedCast<T>(CreateObject(choice), QStringLiteral("TObject"), expectedName);
    }

    const TConvertSessionObjectFactory& SessionFactory() const { return FFactory; }

    // The controllers of a session bound to the root package (see
    // TConvertSessionViewConfiguration); the session manager may be null.
    std::unique_ptr<TConvertSessionViewConfiguration> NewViewConfiguration(TConvertSession& session,
                                                                           TConvertUIPackage& package,
                                                                           TSessionManager* sessionManager) const;

    // Root package and part packages of a convert type.
    std::unique_ptr<TConvertUIPackage> NewConvertUIPackage(const TConvertTypeOptions& options) const;
    std::unique_ptr<TPartUIPackage> NewSourceAreaUIPackage(const TConvertTypeOptions& options) const;
    std::unique_ptr<TPartUIPackage> NewDestAreaUIPackage(const TConvertTypeOptions& options) const;
    std::unique_ptr<TPartUIPackage> NewItemMapUIPackage(const TConvertTypeOptions& options) const;
    std::unique_ptr<TPartUIPackage> NewFieldMapUIPackage(const TConvertTypeOptions& options) const;
    std::unique_ptr<TPartUIPackage> NewPreviewUIPackage(const TConvertTypeOptions& options) const;
    std::unique_ptr<TPartUIPackage> NewExecuteUIPackage(const TConvertTypeOptions& options) const;
    std::unique_ptr<TPartUIPackage> NewRowsSelectUIPackage() const;
    std::unique_ptr<TPartUIPackage> NewMiscUIPackage() const;

    // The eight top-level controllers of a convert type.
    virtual std::unique_ptr<TSourceSetController> NewSourceSetController(const TConvertTypeOptions& options) const;
    virtual std::unique_ptr<TDestSetController> NewDestSetController(const TConvertTypeOptions& options) const;
    virtual std::unique_ptr<TItemMapController> NewItemMapController(const TConvertTypeOptions& options) const;
    virtual std::unique_ptr<TFieldMapController> NewFieldMapController(const TConvertTypeOptions& options) const;
    virtual std::unique_ptr<TPreviewController> NewPreviewController(const TConvertTypeOptions& options) const;
    virtual std::unique_ptr<TDataConvertController> NewRowsSelectController() const;
    virtual std::unique_ptr<TConvertSessionExecuteController> NewExecuteController(const TConvertTypeOptions& options) const;
    virtual std::unique_ptr<TDataConvertController> NewMiscController() const;

    // The packages and controllers of one source or destination kind, for the page parts
    // that hold them.
    std::unique_ptr<TPartUIPackage> NewSourceUIPackage(const QString& sourceKind) const;
    std::unique_ptr<TDataConvertController> NewSourceController(const QString& sourceKind) const;
    std::unique_ptr<TPartUIPackage> NewSourceSetChoiceUIPackage(const QString& sourceKind) const;
    std::unique_ptr<TDataConvertController> NewSourceSetChoiceController(const QString& sourceKind) const;
    std::unique_ptr<TPartUIPackage> NewDestUIPackage(const QString& destKind) const;
    std::unique_ptr<TDataConvertController> NewDestController(const QString& destKind) const;
    std::unique_ptr<TPartUIPackage> NewDestSetContainUIPackage(const QString& destKind) const;
    std::unique_ptr<TDataConvertController> NewDestSetContainController(const QString& destKind) const;

    // The names of the classes that are still made by stand-ins (registered by nobody).
    static QStringList StandInClassNames();

private:
    static std::unique_ptr<TObject> CreateObject(const TClassChoice& choice);

    const TConvertSessionObjectFactory& FFactory;
};

// Registers a wizard class from a static object in its source file:
//   static const TWizardClassRegistration<TTableDestController> reg("TTableDestController");
// The class is made with the choice's texts when it has a constructor taking them.
template <class T>
struct TWizardClassRegistration {
    explicit TWizardClassRegistration(const char* className) {
        TWizardObjectFactory::Register(QString::fromLatin1(className),
                                       [](const QStringList& arguments) -> std::unique_ptr<TObject> {
                                           if constexpr (std::constructible_from<T, const QStringList&>)
                                               return std::make_unique<T>(arguments);
                                           else
                                               return std::make_unique<T>();
                                       });
    }
};
