/*
 * Maps backslash-separated key paths onto a user-scoped QSettings store, one group per level. Each
 * level and value name is matched case-insensitively against the names already stored, so lookups
 * reuse the stored spelling while new names keep the caller's. Names are escaped before they reach
 * QSettings and unescaped when listed, and each write or delete syncs at once, throwing on error.
 */
#include "platform/URegistry.h"

#include "platform/UException.h"

#include <QSettings>

namespace {

// QSettings reads "/" and "\" in names as group separators, so every name is escaped
// before it reaches it. "%" is escaped first so the escape itself round-trips.
QString Escape(const QString& name) {
    QString out = name;
    out.replace(u'%', QLatin1String("%25"));
    out.replace(u'/', QLatin1String("%2F"));
    out.replace(u'\\', QLatin1String("%5C"));
    return out;
}

// Undoes Escape with %25 last, so "%252F", an escaped literal "%2F", comes back as %2F and not as
// "/".
QString Unescape(const QString& name) {
    QString out = name;
    out.replace(QLatin1String("%2F"), QLatin1String("/"), Qt::CaseInsensitive);
    out.replace(QLatin1String("%5C"), QLatin1String("\\"), Qt::CaseInsensitive);
    out.replace(QLatin1String("%25"), QLatin1String("%"));
    return out;
}

std::unique_ptr<QSettings> OpenStore() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Velmora"),
                                       QStringLiteral("Tarnlight"));
}

// Finds the stored (escaped) name among existing ones without regard to case.
QString Match(const QStringList& stored, const QString& wanted) {
    const QString escaped = Escape(wanted);
    // The first stored name whose unescaped form matches wins; with none, the escaped requested
    // name is returned, so a new entry keeps the caller's spelling.
    for (const QString& s : stored)
        if (Unescape(s).compare(wanted, Qt::CaseInsensitive) == 0) return s;
    return escaped;
}

}  // namespace

TRegistry::TRegistry(const QString& keyPath) : FSettings(OpenStore()) {
    // Resolve each level to the spelling already stored, so "software\velmora" and
    // "Software\Velmora" address the same key.
    const QStringList names = keyPath.split(u'\\', Qt::SkipEmptyParts);
    FKeyPath = names.join(u'\\');
    for (const QString& name : names) {
        // Group() grows as segments are appended, so each level is looked up among the children of
        // the levels already resolved; a level not yet stored gets its escaped requested name.
        FSettings->beginGroup(Group());
        const QString stored = Match(FSettings->childGroups(), name);
        FSettings->endGroup();
        FSegments << stored;
    }
}

// Takes segments already resolved, so OpenKey does not search the parent levels again.
TRegistry::TRegistry(QString keyPath, QStringList storedSegments)
    : FKeyPath(std::move(keyPath)), FSegments(std::move(storedSegments)), FSettings(OpenStore()) {}

TRegistry::~TRegistry() = default;
TRegistry::TRegistry(TRegistry&&) noexcept = default;
TRegistry& TRegistry::operator=(TRegistry&&) noexcept = default;

QString TRegistry::Group() const { return FSegments.join(u'/'); }

QString TRegistry::StoredValueName(const QString& name) const {
    FSettings->beginGroup(Group());
    const QString stored = Match(FSettings->childKeys(), name);
    FSettings->endGroup();
    // Gives the full group/name path that QSettings calls take; the spelling is matched within
    // this key only.
    return Group() + u'/' + stored;
}

QString TRegistry::StoredKeyName(const QString& subKey) const {
    FSettings->beginGroup(Group());
    const QString stored = Match(FSettings->childGroups(), subKey);
    FSettings->endGroup();
    return stored;
}

void TRegistry::Sync() {
    FSettings->sync();
    // status() is read after sync, so a failed write to the backing store throws here.
    if (FSettings->status() != QSettings::NoError)
        throw Exception(QStringLiteral("Cannot write the settings store \"%1\"").arg(FSettings->fileName()));
}

bool TRegistry::ValueExists(const QString& name) const { return FSettings->contains(StoredValueName(name)); }

QString TRegistry::ReadString(const QString& name, const QString& defaultValue) const {
    const QVariant v = FSettings->value(StoredValueName(name));
    return v.isValid() ? v.toString() : defaultValue;
}

int TRegistry::ReadInteger(const QString& name, int defaultValue) const {
    bool ok = false;
    // A missing value, or one that is not an integer, gives the default.
    const int value = FSettings->value(StoredValueName(name)).toInt(&ok);
    return ok ? value : defaultValue;
}

void TRegistry::WriteString(const QString& name, const QString& value) {
    FSettings->setValue(StoredValueName(name), value);
    Sync();
}

void TRegistry::WriteInteger(const QString& name, int value) {
    FSettings->setValue(StoredValueName(name), value);
    Sync();
}

void TRegistry::DeleteValue(const QString& name) {
    FSettings->remove(StoredValueName(name));
    Sync();
}

QStringList TRegistry::GetValueNames() const {
    FSettings->beginGroup(Group());
    QStringList names;
    for (const QString& s : FSettings->childKeys()) names << Unescape(s);
    FSettings->endGroup();
    return names;
}

bool TRegistry::KeyExists(const QString& subKey) const {
    FSettings->beginGroup(Group());
    const QStringList groups = FSettings->childGroups();
    FSettings->endGroup();
    // Match returns a stored name only when one matches; otherwise its escaped fallback is absent
    // from groups and the answer is false.
    const QString stored = Match(groups, subKey);
    return groups.contains(stored);
}

QStringList TRegistry::GetKeyNames() const {
    FSettings->beginGroup(Group());
    QStringList names;
    for (const QString& s : FSettings->childGroups()) names << Unescape(s);
    FSettings->endGroup();
    return names;
}

TRegistry TRegistry::OpenKey(const QString& subKey) const {
    // Only the new level is resolved; the child opens its own QSettings from OpenStore.
    return TRegistry(FKeyPath + u'\\' + subKey, FSegments + QStringList{StoredKeyName(subKey)});
}

void TRegistry::DeleteKey(const QString& subKey) {
    FSettings->remove(Group() + u'/' + StoredKeyName(subKey));
    Sync();
}
