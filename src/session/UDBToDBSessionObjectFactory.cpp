/*
 * Configures the database-to-database factory: the constructor fills the base tables through the
 * Init overrides, and the remaining overrides answer fixed class names. Item map column objects
 * exist only for the "TableSet" kind, so those methods check the kind first and throw for any
 * other. Wizard dialogs and field map controllers come from small fixed rules, falling back to the
 * base factory when nothing matches.
 */
#include "session/UDBToDBSessionObjectFactory.h"

#include "base/URttiUtil.h"
#include "platform/UException.h"
#include "session/UConvertTypeOptions.h"
#include "session/UDataConvertModel.h"

namespace {
const QString kDBToDBFactory = QStringLiteral("TDBToDBSessionObjectFactory.");

// Throws, e.g., "TDBToDBSessionObjectFactory.NewItemMapDestColumnOptions Error DestType: Table"
// for any kind other than "TableSet"; the comparison is exact and case-sensitive.
void RequireTableSet(const QString& kind, const QString& operation, const char* side) {
    if (kind != QLatin1String("TableSet"))
        throw Exception(kDBToDBFactory + operation + QStringLiteral(" Error ") + QLatin1String(side) +
                        QStringLiteral("Type: ") + kind);
}
}  // namespace

TDBToDBSessionObjectFactory::TDBToDBSessionObjectFactory() {
    // Called here rather than in the base constructor: only once this constructor runs do the
    // virtual Init calls reach this class's overrides.
    InitTables();
}

void TDBToDBSessionObjectFactory::InitExtensions() {
    AddExtension(QStringLiteral(".uld"), QStringLiteral("TableToTable"));
    AddExtension(QStringLiteral(".ulq"), QStringLiteral("QueryToTable"));
    AddExtension(QStringLiteral(".uls"), QStringLiteral("TableSetToTable"));
    AddExtension(QStringLiteral(".ula"), QStringLiteral("TableSetToTableSet"));
}

void TDBToDBSessionObjectFactory::InitFileSettings() {
    const QString load = QStringLiteral("Load");
    // Each setting takes four texts in the setting's field order; the third repeats the extension
    // without its point, and all four kinds share the "Load" text.
    AddFileSetting(QStringLiteral("TableToTable"),
                   {QStringLiteral("TableSessions"), QStringLiteral("Import From Table Session(*.uld)|*.uld"),
                    QStringLiteral("uld"), load});
    AddFileSetting(QStringLiteral("QueryToTable"),
                   {QStringLiteral("QuerySessions"), QStringLiteral("Import From Query Session(*.ulq)|*.ulq"),
                    QStringLiteral("ulq"), load});
    AddFileSetting(QStringLiteral("TableSetToTable"),
                   {QStringLiteral("SimilarTablesSessions"),
                    QStringLiteral("Similar Tables To 1 Table Import Session(*.uls)|*.uls"), QStringLiteral("uls"),
                    load});
    AddFileSetting(QStringLiteral("TableSetToTableSet"),
                   {QStringLiteral("AllSessions"), QStringLiteral("Batch Table Import Session(*.ula)|*.ula"),
                    QStringLiteral("ula"), load});
}

// This factory registers no form classes, so its form class table stays empty.
void TDBToDBSessionObjectFactory::InitFormClasses() {}

void TDBToDBSessionObjectFactory::InitClassTables() {
    struct TRow {
        const char* Kind;
        const char* Classes[6];
    };
    // Role names line up by index with each row's six class names, so the order of both arrays
    // must stay the same.
    static const char* const kSourceRoles[6] = {"SourceUIPackage",          "SourceOptions",
                                                "SourceController",         "SourceSetChoiceUIPackage",
                                                "SourceSetChoiceOptions",   "SourceSetChoiceController"};
    static const TRow kSourceRows[] = {
        {"Table_Origin", {"TableSourceUIPackage", "TableSourceOptions", "TableSourceController", "", "", ""}},
        {"Query_Origin", {"QuerySourceUIPackage", "QuerySourceOptions", "QuerySourceController", "", "", ""}},
        {"Table",
         {"ShowDataSourceUIPackage", "TableSourceOptions", "ShowDataSourceController", "SchemaChoiceUIPackage",
          "SchemaChoiceOptions", "SchemaChoiceController"}},
        {"Query", {"ShowDataSourceUIPackage", "QuerySourceOptions", "ShowDataSourceController", "", "", ""}},
    };
    for (const TRow& row : kSourceRows)
        for (int role = 0; role < 6; ++role)
            if (*row.Classes[role])
                AddSourceClass(QLatin1String(row.Kind), QLatin1String(kSourceRoles[role]),
                               QLatin1String(row.Classes[role]));

    static const char* const kDestRoles[6] = {"DestUIPackage",          "DestOptions",
                                              "DestController",         "DestSetContainUIPackage",
                                              "DestSetContainOptions",  "DestSetContainController"};
    static const TRow kDestRows[] = {
        {"Table",
         {"TableDestUIPackage", "TableDestOptions", "TableDestController", "SchemaContainUIPackage",
          "SchemaContainOptions", "SchemaContainController"}},
    };
    // The one destination row names a class for all six roles, so unlike the source loop it adds
    // every entry without an empty check.
    for (const TRow& row : kDestRows)
        for (int role = 0; role < 6; ++role)
            AddDestClass(QLatin1String(row.Kind), QLatin1String(kDestRoles[role]), QLatin1String(row.Classes[role]));
}

std::unique_ptr<TDataConvertModel> TDBToDBSessionObjectFactory::NewItemMapSourceColumnOptions(
    const QString& sourceKind) {
    // The check runs before creation, so a wrong kind throws and no object is made.
    RequireTableSet(sourceKind, QStringLiteral("NewItemMapSourceColumnOptions"), "Source");
    return CreateObjectAs<TDataConvertModel>(TRttiUtil::QualifiedName(QStringLiteral("TTableItemMapSourceColumnOptions")),
                                             QStringLiteral("TItemMapSourceColumnOptions"));
}

std::unique_ptr<TDataConvertModel> TDBToDBSessionObjectFactory::NewItemMapDestColumnOptions(const QString& destKind) {
    RequireTableSet(destKind, QStringLiteral("NewItemMapDestColumnOptions"), "Dest");
    return CreateObjectAs<TDataConvertModel>(TRttiUtil::QualifiedName(QStringLiteral("TTableItemMapDestColumnOptions")),
                                             QStringLiteral("TItemMapDestColumnOptions"));
}

TClassChoice TDBToDBSessionObjectFactory::ItemMapSourceColumnControllerClass(const QString& sourceKind) const {
    RequireTableSet(sourceKind, QStringLiteral("NewItemMapSourceColumnController"), "Source");
    // A fixed name with no set-up texts; the kind only decides whether to throw.
    return {QStringLiteral("TTableItemMapSourceColumnController"), {}};
}

TClassChoice TDBToDBSessionObjectFactory::ItemMapDestColumnControllerClass(const QString& destKind) const {
    RequireTableSet(destKind, QStringLiteral("NewItemMapDestColumnController"), "Dest");
    return {QStringLiteral("TTableItemMapDestColumnController"), {}};
}

TClassChoice TDBToDBSessionObjectFactory::ItemMapFieldsConfigColumnControllerClass(const QString& destKind) const {
    RequireTableSet(destKind, QStringLiteral("NewItemMapFiledsConfigColumnController"), "Dest");
    return {QStringLiteral("TTableItemMapFiledsConfigColumnController"), {}};
}

TClassChoice TDBToDBSessionObjectFactory::FieldMapControllerClass(const TConvertTypeOptions& options) const {
    // Only the destination kind decides: any session writing to a single "Table", such as
    // "QueryToTable", gets this controller; others, including "TableSetToTableSet", get the base
    // choice.
    if (options.DestType == QLatin1String("Table")) return {QStringLiteral("TTableFieldMapController"), {}};
    return TConvertSessionObjectFactory::FieldMapControllerClass(options);
}

TClassChoice TDBToDBSessionObjectFactory::WizardDlgClass(const QString& itemKind, const QString& dlgKind) const {
    struct TRow {
        const char* Dlg;
        const char* Item;
        const char* ClassName;
    };
    // Rows are keyed by dialog kind then item kind, while the method takes item kind first; e.g.
    // itemKind "TableSet" with dlgKind "SourceSet" gives "TSelectSourceDBSchemaDlg".
    static const TRow kRows[] = {
        {"Source", "Table", "TOpenTableDlg"},
        {"Source", "Query", "TOpenQueryDlg"},
        {"SourceSet", "TableSet", "TSelectSourceDBSchemaDlg"},
        {"Dest", "Table", "TSetTableDlg"},
        {"DestSet", "TableSet", "TSelectDestDBSchemaDlg"},
    };
    for (const TRow& row : kRows)
        if (dlgKind == QLatin1String(row.Dlg) && itemKind == QLatin1String(row.Item))
            return {QLatin1String(row.ClassName), {}};
    // No row matched, e.g. a "Query" destination dialog, so the base factory decides.
    return TConvertSessionObjectFactory::WizardDlgClass(itemKind, dlgKind);
}
