#pragma once

#include "platform/UException.h"
#include "platform/UObject.h"

#include <QString>
#include <functional>
#include <memory>

class QObject;

// The process-wide registry of classes that are created by name. A class is known by its
// qualified name: unit name, a point, class name ("UPostgresDBHelper.TPostgresDBHelper"),
// where the unit name is the class name with its leading T replaced by U.
class TRttiUtil {
public:
    using TConstructor = std::function<std::unique_ptr<TObject>()>;
    using TComponentConstructor = std::function<std::unique_ptr<TObject>(QObject* owner)>;

    // "UPostgresDBHelper.TPostgresDBHelper" for "TPostgresDBHelper".
    static QString QualifiedName(const QString& className);

    template <class T>
    static void Register(const QString& className) {
        RegisterConstructor(className, [] { return std::unique_ptr<TObject>(std::make_unique<T>()); });
    }
    template <class T>
    static void RegisterComponent(const QString& className) {
        RegisterComponentConstructor(className,
                                     [](QObject* owner) { return std::unique_ptr<TObject>(std::make_unique<T>(owner)); });
    }
    static void RegisterConstructor(const QString& className, TConstructor constructor);
    static void RegisterComponentConstructor(const QString& className, TComponentConstructor constructor);

    static bool IsRegistered(const QString& qualifiedName);

    // Not registered: logs and throws "Can not find class type: " + qualifiedName.
    static std::unique_ptr<TObject> CreateObject(const QString& qualifiedName);
    static std::unique_ptr<TObject> CreateComponent(const QString& qualifiedName, QObject* owner);
};

// Checks that obj is a T. Otherwise throws "Cast Error: " + declaredType + " to " +
// expectedName + ", Real type: " + the object's class name.
template <class T>
std::unique_ptr<T> CheckedCast(std::unique_ptr<TObject> obj, const QString& declaredType, const QString& expectedName) {
    if (auto* typed = dynamic_cast<T*>(obj.get())) {
        obj.release();
        return std::unique_ptr<T>(typed);
    }
    throw Exception(QStringLiteral("Cast Error: ") + declaredType + QStringLiteral(" to ") + expectedName +
                    QStringLiteral(", Real type: ") + (obj ? obj->ClassName() : QStringLiteral("nil")));
}

// Creates the class registered under qualifiedName and checks that it is a T.
template <class T>
std::unique_ptr<T> CreateObjectAs(const QString& qualifiedName, const QString& expectedName) {
    return CheckedCast<T>(TRttiUtil::CreateObject(qualifiedName), QStringLiteral("TObject"), expectedName);
}

// Registers a class from a static object in its source file:
//   static const TClassRegistration<TPostgresDBHelper> reg("TPostgresDBHelper");
template <class T>
struct TClassRegistration {
    explicit TClassRegistration(const char* className) { TRttiUtil::Register<T>(QString::fromLatin1(className)); }
};
