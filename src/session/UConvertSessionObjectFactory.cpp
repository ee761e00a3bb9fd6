/*
 * Maps conversion settings to class names kept in tables and creates session option objects from
 * those names by run-time type lookup. InitTables fills the tables through the Add methods. The
 * Get*TypeClass lookups then turn a kind and a role into a short class name that most creators
 * prefix with 'T'. The shape of a convert type (one to one, N to one, N to N) picks the set, map,
 * controller and UI classes, and any other shape raises with the options' text. LoadSession checks
 * the file, reads or infers its convert type, builds a session, warns of duplicate keys and loads
 * the options.
 */
#include "session/UConvertSessionObjectFactory.h"

#include "base/ULog.h"
#include "base/URttiUtil.h"
#include "platform/UException.h"
#include "platform/UIniFile.h"
#include "session/UConvertSession.h"
#include "session/UConvertTypeOptions.h"
#include "session/UDestOptions.h"
#include "session/UDestSetOptions.h"
#include "session/UItemMapOptions.h"
#include "session/USessionFileCheck.h"
#include "session/USourceOptions.h"
#include "session/USourceSetOptions.h"

#include <QFileInfo>

namespace {
const QString kFactory = QStringLiteral("TConvertSessionObjectFactory.");

// The dot is kept. "dir/a.tar.csv" gives ".csv", a name without a dot gives an empty string, and
// ".ini" gives ".ini" because the dot sits at index 0.
QString ExtensionOf(const QString& fileName) {
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot);
}

enum class TShape { OneToOne, NToOne, NToN, Other };

TShape ShapeOf(const TConvertTypeOptions& options) {
    // Checked in this order, so the first test that holds decides the shape.
    if (options.IsOneToOne()) return TShape::OneToOne;
    if (options.IsNToOne()) return TShape::NToOne;
    if (options.IsNToN()) return TShape::NToN;
    return TShape::Other;
}

// Being noreturn, it lets the switches below leave a case without assigning or returning.
[[noreturn]] void RefuseShape(const QString& operation, const TConvertTypeOptions& options) {
    throw Exception(kFactory + operation + QStringLiteral(" Error ConvertTypeOptions: ") + options.ToText());
}

QString ItemKindOf(const QString& kind) {
    return TConvertTypeOptions::GetItemTypeOfSet(kind);
}

template <class T>
std::unique_ptr<T> CreateByName(const QString& className, const QString& expected) {
    return CreateObjectAs<T>(TRttiUtil::QualifiedName(className), expected);
}

TClassChoice Choice(const QString& className, QStringList arguments = {}) {
    return {className, std::move(arguments)};
}
}  // namespace

bool TConvertSessionObjectFactory::IsSessionFile(const QString& fileName) const {
    const QString extension = ExtensionOf(fileName);
    // Compared exactly, dot included, so case must match the registered extension.
    for (const auto& [ext, type] : FExtensions)
        if (ext == extension) return true;
    return false;
}

// Throws before the file is opened at all when the check reports a problem.
std::unique_ptr<TConvertSession> TConvertSessionObjectFactory::LoadSession(const QString& fileName) {
    // Before anything reads it: a folder, a FIFO or a huge file is refused with its reason.
    const QString problem = TSessionFileCheck::FileProblem(fileName);
    if (!problem.isEmpty()) throw Exception(problem);
    std::unique_ptr<TConvertTypeOptions> options = TConvertTypeOptions::LoadFromSessionFile(fileName);
    // A file that names no convert type falls back to the one registered for its extension. An
    // unknown extension yields an empty type.
    if (!options) options = TConvertTypeOptions::FromConvertType(ConvertTypeOfExtension(ExtensionOf(fileName)));
    std::unique_ptr<TConvertSession> session = NewSession(std::move(options));
    // Warnings only; loading goes on with the first values.
    WarnOfDuplicateKeys(fileName);
    session->LoadFromFile(fileName);
    return session;
}

void TConvertSessionObjectFactory::WarnOfDuplicateKeys(const QString& fileName) {
    // A profile file reads the first of two same keys; a later one, often the edit meant to
    // count, would be ignored without a word.
    const TIniFile ini(fileName);
    // Each duplicated key of each section gets its own warning on the "cmdline" logger.
    for (const QString& section : ini.ReadSections())
        for (const QString& key : ini.DuplicateKeys(section))
            TLog::GetLogger(QStringLiteral("cmdline"))
                .Warn(QStringLiteral("The session file %1 holds the key \"%2\" more than once in section [%3]: the "
                                     "first value is used.")
                          .arg(fileName, key, section));
}

QString TConvertSessionObjectFactory::GetSourceTypeClass(const QString& kind, const QString& role) const {
    const auto list = FSourceClasses.constFind(role);
    // Two failures raise: an unregistered role, and a kind with no or an empty entry for that
    // role.
    if (list == FSourceClasses.constEnd())
        throw Exception(kFactory + QStringLiteral("GetSourceTypeClass TryGetValue False Error SourceType/ClassType: ") +
                        kind + u'/' + role);
    // Csv and Tsv share the "Txt" entry. ("Csv", "SourceOptions") looks up "Txt" under
    // "SourceOptions".
    const bool text = kind == QLatin1String("Csv") || kind == QLatin1String("Tsv");
    const QString result = list->value(text ? QStringLiteral("Txt") : kind);
    if (result.isEmpty())
        throw Exception(kFactory + QStringLiteral("GetSourceTypeClass Result Empty Error SourceType/ClassType: ") +
                        kind + u'/' + role);
    return result;
}

QString TConvertSessionObjectFactory::GetDestTypeClass(const QString& kind, const QString& role) const {
    const auto list = FDestClasses.constFind(role);
    if (list == FDestClasses.constEnd())
        throw Exception(kFactory + QStringLiteral("GetDestTypeClass TryGetValue False Error DestType/ClassType: ") +
                        kind + u'/' + role);
    const bool text = kind == QLatin1String("Csv") || kind == QLatin1String("Tsv");
    const QString result = list->value(text ? QStringLiteral("Txt") : kind);
    if (result.isEmpty())
        throw Exception(kFactory + QStringLiteral("GetDestTypeClass Result Empty Error DestType/ClassType: ") + kind +
                        u'/' + role);
    return result;
}

TSessionFileSetting TConvertSessionObjectFactory::GetFileSetting(const QString& convertType) const {
    // An unregistered convert type gives a default-constructed setting.
    return FFileSettings.value(convertType);
}

QString TConvertSessionObjectFactory::ConvertTypeOfExtension(const QString& extension) const {
    // Returns the first registration for the extension, or empty when there is none.
    for (const auto& [ext, type] : FExtensions)
        if (ext == extension) return type;
    return {};
}

QString TConvertSessionObjectFactory::PluralNoun(const QString& setKind) {
    // Only "TableSet" counts as tables; every other set kind is reported as files.
    return setKind == QLatin1String("TableSet") ? QStringLiteral("tables") : QStringLiteral("files");
}

std::unique_ptr<TSourceOptions> TConvertSessionObjectFactory::NewSourceOptions(const QString& sourceKind) {
    // The table holds short names, so 'T' is prefixed before creation.
    return CreateByName<TSourceOptions>(u'T' + GetSourceTypeClass(sourceKind, QStringLiteral("SourceOptions")),
                                        QStringLiteral("TSourceOptions"));
}

std::unique_ptr<TDataConvertModel> TConvertSessionObjectFactory::NewSourceSetChoiceOptions(const QString& sourceKind) {
    return CreateByName<TDataConvertModel>(
        u'T' + GetSourceTypeClass(sourceKind, QStringLiteral("SourceSetChoiceOptions")),
        QStringLiteral("TSourceSetChoiceOptions"));
}

std::unique_ptr<TDestOptions> TConvertSessionObjectFactory::NewDestOptions(const QString& destKind) {
    return CreateByName<TDestOptions>(u'T' + GetDestTypeClass(destKind, QStringLiteral("DestOptions")),
                                      QStringLiteral("TDestOptions"));
}

std::unique_ptr<TDataConvertModel> TConvertSessionObjectFactory::NewDestSetContainOptions(const QString& destKind) {
    return CreateByName<TDataConvertModel>(
        u'T' + GetDestTypeClass(destKind, QStringLiteral("DestSetContainOptions")),
        QStringLiteral("TDestSetContainOptions"));
}

std::unique_ptr<TSourceSetOptions> TConvertSessionObjectFactory::NewSourceSetOptions(
    const TConvertTypeOptions& options) {
    // One to one passes the source type itself; N shapes pass the item kind of the set type.
    QString className, kind, setType;
    switch (ShapeOf(options)) {
        case TShape::OneToOne:
            className = QStringLiteral("T1ItemSourceSetOptions");
            kind = options.SourceType;
            setType = QStringLiteral("SetType1To1");
            break;
        case TShape::NToOne:
        case TShape::NToN:
            className = QStringLiteral("TNItemSourceSetOptions");
            kind = ItemKindOf(options.SourceType);
            setType = options.IsNToN() ? QStringLiteral("SetTypeNToN") : QStringLiteral("SetTypeNTo1");
            break;
        case TShape::Other:
            RefuseShape(QStringLiteral("NewSourceSetOptions"), options);
    }
    auto sourceSet = CreateByName<TSourceSetOptions>(className, QStringLiteral("TSourceSetOptions"));
    // Init runs only after creation succeeded and must precede any use of the set.
    sourceSet->Init(*this, kind, setType);
    return sourceSet;
}

std::unique_ptr<TDestSetOptions> TConvertSessionObjectFactory::NewDestSetOptions(const TConvertTypeOptions& options) {
    QString className, kind;
    switch (ShapeOf(options)) {
        case TShape::OneToOne:
        // N to one still writes one item, so it shares the single-item destination set with one to
        // one.
        case TShape::NToOne:
            className = QStringLiteral("T1ItemDestSetOptions");
            kind = options.DestType;
            break;
        case TShape::NToN:
            className = QStringLiteral("TNItemDestSetOptions");
            kind = ItemKindOf(options.DestType);
            break;
        case TShape::Other:
            RefuseShape(QStringLiteral("NewDestSetOptions"), options);
    }
    auto destSet = CreateByName<TDestSetOptions>(className, QStringLiteral("TDestSetOptions"));
    destSet->Init(*this, kind);
    return destSet;
}

std::unique_ptr<TItemMapOptions> TConvertSessionObjectFactory::NewItemMapOptions(const TConvertTypeOptions& options) {
    QString className;
    switch (ShapeOf(options)) {
        case TShape::OneToOne: className = QStringLiteral("T1To1ItemMapOptions"); break;
        case TShape::NToOne: className = QStringLiteral("TNTo1ItemMapOptions"); break;
        case TShape::NToN: className = QStringLiteral("TNToNItemMapOptions"); break;
        case TShape::Other: RefuseShape(QStringLiteral("NewItemMapOptions"), options);
    }
    auto itemMap = CreateByName<TItemMapOptions>(className, QStringLiteral("TItemMapOptions"));
    itemMap->Init(*this, options);
    return itemMap;
}

std::unique_ptr<TConvertSession> TConvertSessionObjectFactory::NewSession(std::unique_ptr<TConvertTypeOptions> options) {
    // Copied before the options are moved into the session.
    const QString convertType = options->ConvertType;
    auto session = std::make_unique<TConvertSession>(*this, std::move(options));
    session->SetFileSetting(GetFileSetting(convertType));
    return session;
}

TClassChoice TConvertSessionObjectFactory::SourceUIPackageClass(const QString& sourceKind) const {
    const QString name = GetSourceTypeClass(sourceKind, QStringLiteral("SourceUIPackage"));
    // The show-data package is the only one created with an argument: the kind plus "_Origin".
    if (name == QLatin1String("ShowDataSourceUIPackage"))
        return Choice(QStringLiteral("TShowDataSourceUIPackage"), {sourceKind + QStringLiteral("_Origin")});
    return Choice(u'T' + name);
}

TClassChoice TConvertSessionObjectFactory::SourceControllerClass(const QString& sourceKind) const {
    const QString name = GetSourceTypeClass(sourceKind, QStringLiteral("SourceController"));
    if (name == QLatin1String("ShowDataSourceController"))
        return Choice(QStringLiteral("TShowDataSourceController"), {sourceKind + QStringLiteral("_Origin")});
    return Choice(u'T' + name);
}

TClassChoice TConvertSessionObjectFactory::SourceSetChoiceClass(const QString& sourceKind, const QString& role) const {
    return Choice(u'T' + GetSourceTypeClass(sourceKind, role));
}

TClassChoice TConvertSessionObjectFactory::DestClass(const QString& destKind, const QString& role) const {
    return Choice(u'T' + GetDestTypeClass(destKind, role));
}

TClassChoice TConvertSessionObjectFactory::SourceSetControllerClass(const TConvertTypeOptions& options) const {
    switch (ShapeOf(options)) {
        case TShape::OneToOne: return Choice(QStringLiteral("T1ItemSourceSetController"), {options.SourceType});
        case TShape::NToOne:
            return Choice(QStringLiteral("TNItemSourceSetController"),
                          {ItemKindOf(options.SourceType), QStringLiteral("SetTypeNTo1")});
        case TShape::NToN:
            return Choice(QStringLiteral("TNItemSourceSetController"),
                          {ItemKindOf(options.SourceType), QStringLiteral("SetTypeNToN")});
        case TShape::Other: break;
    }
    // Reached only for the Other shape, because every other case returns.
    RefuseShape(QStringLiteral("NewSourceSetController"), options);
}

TClassChoice TConvertSessionObjectFactory::DestSetControllerClass(const TConvertTypeOptions& options) const {
    switch (ShapeOf(options)) {
        case TShape::OneToOne:
        case TShape::NToOne: return Choice(QStringLiteral("T1ItemDestSetController"), {options.DestType});
        case TShape::NToN: return Choice(QStringLiteral("TNItemDestSetController"), {ItemKindOf(options.DestType)});
        case TShape::Other: break;
    }
    RefuseShape(QStringLiteral("NewDestSetController"), options);
}

TClassChoice TConvertSessionObjectFactory::SourceAreaUIPackageClass(const TConvertTypeOptions& options) const {
    switch (ShapeOf(options)) {
        case TShape::OneToOne: return SourceUIPackageClass(options.SourceType);
        case TShape::NToOne:
            return Choice(QStringLiteral("TNItemSourceSetUIPackage"),
                          {ItemKindOf(options.SourceType), QStringLiteral("SetTypeNTo1")});
        case TShape::NToN:
            return Choice(QStringLiteral("TNItemSourceSetUIPackage"),
                          {ItemKindOf(options.SourceType), QStringLiteral("SetTypeNToN")});
        case TShape::Other: break;
    }
    RefuseShape(QStringLiteral("NewSourceAreaUIPackage"), options);
}

TClassChoice TConvertSessionObjectFactory::DestAreaUIPackageClass(const TConvertTypeOptions& options) const {
    switch (ShapeOf(options)) {
        case TShape::OneToOne:
        // One to one and N to one take the destination kind's own UI package class from the table.
        case TShape::NToOne: return DestClass(options.DestType, QStringLiteral("DestUIPackage"));
        case TShape::NToN: return Choice(QStringLiteral("TNItemDestSetUIPackage"), {ItemKindOf(options.DestType)});
        case TShape::Other: break;
    }
    RefuseShape(QStringLiteral("NewDestAreaUIPackage"), options);
}

TClassChoice TConvertSessionObjectFactory::ExecuteUIPackageClass(const TConvertTypeOptions& options) const {
    switch (ShapeOf(options)) {
        case TShape::OneToOne: return Choice(QStringLiteral("TConvertExecuteUIPackage"));
        case TShape::NToOne:
        case TShape::NToN: return Choice(QStringLiteral("TNItemConvertExecuteUIPackage"));
        case TShape::Other: break;
    }
    RefuseShape(QStringLiteral("NewExecuteUIPackage"), options);
}

TClassChoice TConvertSessionObjectFactory::ExecuteControllerClass(const TConvertTypeOptions& options) const {
    switch (ShapeOf(options)) {
        case TShape::OneToOne: return Choice(QStringLiteral("TConvertSessionExecuteController"));
        case TShape::NToOne:
        case TShape::NToN: return Choice(QStringLiteral("TNItemConvertSessionExecuteController"));
        case TShape::Other: break;
    }
    RefuseShape(QStringLiteral("NewExcuteController"), options);
}

TClassChoice TConvertSessionObjectFactory::ItemMapUIPackageClass(const TConvertTypeOptions& options) const {
    switch (ShapeOf(options)) {
        case TShape::OneToOne:
        case TShape::NToOne: return Choice(QStringLiteral("TNullItemMapUIPackage"));
        case TShape::NToN: return Choice(QStringLiteral("TItemMapUIPackage"));
        case TShape::Other: break;
    }
    RefuseShape(QStringLiteral("NewItemMapUIPackage"), options);
}

TClassChoice TConvertSessionObjectFactory::ItemMapControllerClass(const TConvertTypeOptions& options) const {
    switch (ShapeOf(options)) {
        case TShape::OneToOne:
        case TShape::NToOne: return Choice(QStringLiteral("TNullItemMapController"));
        case TShape::NToN: return Choice(QStringLiteral("TNToNItemMapController"), {options.ConvertType});
        case TShape::Other: break;
    }
    // For the Other shape this returns an empty choice instead of raising, unlike the other
    // controller lookups.
    return {};
}

TClassChoice TConvertSessionObjectFactory::ConvertUIPackageClass(const TConvertTypeOptions& options) const {
    // Only N to N uses the batch package; every other shape, Other included, uses the single one.
    return Choice(options.IsNToN() ? QStringLiteral("TBatchConvertUIPackage") : QStringLiteral("TConvertUIPackage"));
}

TClassChoice TConvertSessionObjectFactory::PreviewUIPackageClass(const TConvertTypeOptions& options) const {
    // Both preview choices test only for the exact destination type "Table".
    return Choice(options.DestType == QLatin1String("Table") ? QStringLiteral("TGridPreviewUIPackage")
                                                             : QStringLiteral("TPartUIPackage"));
}

TClassChoice TConvertSessionObjectFactory::PreviewControllerClass(const TConvertTypeOptions& options) const {
    return Choice(options.DestType == QLatin1String("Table") ? QStringLiteral("TGridPreviewController")
                                                             : QStringLiteral("TNullPreviewController"));
}

namespace {
bool IsCollectionSet(const QString& destKind) {
    return destKind == QLatin1String("TableSet") || destKind == QLatin1String("MongoCollectionSet");
}
}  // namespace

TClassChoice TConvertSessionObjectFactory::FieldMapUIPackageClass(const TConvertTypeOptions& options) const {
    return Choice(IsCollectionSet(options.DestType) ? QStringLiteral("TPartUIPackage")
                                                    : QStringLiteral("TFieldMapUIPackage"));
}

TClassChoice TConvertSessionObjectFactory::FieldMapControllerClass(const TConvertTypeOptions& options) const {
    // Only collection-set destinations get a controller; every other destination type raises.
    if (IsCollectionSet(options.DestType)) return Choice(QStringLiteral("TNullFieldMapController"));
    throw Exception(kFactory + QStringLiteral("NewFieldMapController Error ConvertTypeOptions: ") + options.ConvertType);
}

TClassChoice TConvertSessionObjectFactory::WizardDlgClass(const QString& itemKind, const QString& dlgKind) const {
    // The summary dialog depends on the item kind being "Table". The convert dialog depends on
    // whether the kind is a set type. Any other dialog kind raises.
    if (dlgKind == QLatin1String("Summary"))
        return Choice(itemKind == QLatin1String("Table") ? QStringLiteral("TPreviewSummaryDlg")
                                                         : QStringLiteral("TSimpleSummaryDlg"));
    if (dlgKind == QLatin1String("Convert"))
        return Choice(TConvertTypeOptions::IsSetType(itemKind) ? QStringLiteral("TOutputAllDlg")
                                                               : QStringLiteral("TOutputDlg"));
    throw Exception(QStringLiteral("Error ItemType/DlgType: ") + itemKind + u'/' + dlgKind);
}

void TConvertSessionObjectFactory::InitTables() {
    // Each table is filled by its own Init method through the Add methods below.
    InitExtensions();
    InitFileSettings();
    InitFormClasses();
    InitClassTables();
}

void TConvertSessionObjectFactory::AddExtension(const QString& extension, const QString& convertType) {
    // Appended in order and duplicates are kept, so lookups find the first registration for an
    // extension.
    FExtensions.append({extension, convertType});
}

void TConvertSessionObjectFactory::AddFileSetting(const QString& convertType, const TSessionFileSetting& setting) {
    // A second setting for the same convert type replaces the first.
    FFileSettings.insert(convertType, setting);
}

void TConvertSessionObjectFactory::AddFormClass(const QString& name, const QString& className) {
    FFormClasses.insert(name, className);
}

void TConvertSessionObjectFactory::AddSourceClass(const QString& kind, const QString& role, const QString& shortName) {
    // Keyed by role and then by kind. The role's inner map is created on first use, and a later
    // name for the same kind and role replaces the earlier one.
    FSourceClasses[role].insert(kind, shortName);
}

void TConvertSessionObjectFactory::AddDestClass(const QString& kind, const QString& role, const QString& shortName) {
    FDestClasses[role].insert(kind, shortName);
}
