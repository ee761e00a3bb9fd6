/*
 * Keeps a process-wide map from qualified class name to an entry holding up to two constructors,
 * one without arguments and one taking an owner. Registering fills one slot of the entry and
 * leaves the other, so one class may offer both kinds. CreateObject and CreateComponent look the
 * name up under the registry's lock and prefer their own kind of constructor, falling back to the
 * other one; an unknown name is logged and thrown.
 */
#include "base/URttiUtil.h"

#include "base/ULog.h"

#include <QHash>
#include <mutex>

namespace {
struct Entry {
    TRttiUtil::TConstructor Plain;
    TRttiUtil::TComponentConstructor Component;
};

struct ClassRegistry {
    std::mutex Lock;
    QHash<QString, Entry> Classes;
};

ClassRegistry& ClassRegistryInstance() {
    // Filled by static objects of other files, so it must exist before any of them runs.
    static ClassRegistry* registry = new ClassRegistry;
    return *registry;
}

// Copies the entry while the lock is held and lets the lock go before logging and throwing, so the
// logger is not called with the registry locked.
Entry Find(const QString& qualifiedName) {
    {
        ClassRegistry& registry = ClassRegistryInstance();
        std::lock_guard guard(registry.Lock);
        auto it = registry.Classes.constFind(qualifiedName);
        if (it != registry.Classes.constEnd()) return *it;
    }
    const QString message = QStringLiteral("Can not find class type: ") + qualifiedName;
    TLog::GetLogger().Error(message);
    throw Exception(message);
}
}  // namespace

QString TRttiUtil::QualifiedName(const QString& className) {
    // Replaces only the first character, whatever it is: "TFoo" gives "UFoo.TFoo".
    return u'U' + className.mid(1) + u'.' + className;
}

void TRttiUtil::RegisterConstructor(const QString& className, TConstructor constructor) {
    ClassRegistry& registry = ClassRegistryInstance();
    std::lock_guard guard(registry.Lock);
    // operator[] adds an empty entry for a new name; registering the same kind under the same name
    // again replaces the earlier constructor.
    registry.Classes[QualifiedName(className)].Plain = std::move(constructor);
}

void TRttiUtil::RegisterComponentConstructor(const QString& className, TComponentConstructor constructor) {
    ClassRegistry& registry = ClassRegistryInstance();
    std::lock_guard guard(registry.Lock);
    registry.Classes[QualifiedName(className)].Component = std::move(constructor);
}

bool TRttiUtil::IsRegistered(const QString& qualifiedName) {
    ClassRegistry& registry = ClassRegistryInstance();
    std::lock_guard guard(registry.Lock);
    return registry.Classes.contains(qualifiedName);
}

std::unique_ptr<TObject> TRttiUtil::CreateObject(const QString& qualifiedName) {
    Entry entry = Find(qualifiedName);
    if (entry.Plain) return entry.Plain();
    return entry.Component(nullptr);
}

std::unique_ptr<TObject> TRttiUtil::CreateComponent(const QString& qualifiedName, QObject* owner) {
    Entry entry = Find(qualifiedName);
    if (entry.Component) return entry.Component(owner);
    return entry.Plain();
}
