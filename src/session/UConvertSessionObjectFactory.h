#pragma once

#include "session/USessionFileSetting.h"
#include "session/USessionObjectFactory.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>

class TConvertTypeOptions;
class TDataConvertModel;
class TDestOptions;
class TDestSetOptions;
class TItemMapOptions;
class TSourceOptions;
class TSourceSetOptions;

// A class chosen by the factory for a role: its name as written in the code ("TFoo",
// created under "UFoo.TFoo") and the texts it is to be set up with, in order.
struct TClassChoice {
    QString ClassName;
    QStringList Arguments;

    bool operator==(const TClassChoice& other) const = default;
};

// Decides, for every session kind, which classes make up its sessions and wizards. Its
// tables (extensions, file settings, form classes, source and destination classes by kind
// and role) are filled once by the concrete factory, which calls InitTables from its
// constructor; classes named in them are created through the class registry.
class TConvertSessionObjectFactory : public TSessionObjectFactory {
public:
    bool IsSessionFile(const QString& fileName) const override;
    std::unique_ptr<TConvertSession> LoadSession(const QString& fileName) override;
    // Logs a warning for every key a section of the file holds more than once.
    static void WarnOfDuplicateKeys(const QString& fileName);

    // Lookups. The kinds "Csv" and "Tsv" are looked up as "Txt".
    QString GetSourceTypeClass(const QString& kind, const QString& role) const;
    QString GetDestTypeClass(const QString& kind, const QString& role) const;
    // An empty setting when the kind has none.
    TSessionFileSetting GetFileSetting(const QString& convertType) const;
    // ".uld" → "TableToTable"; empty when unknown (exact, case-sensitive, with the point).
    QString ConvertTypeOfExtension(const QString& extension) const;
    const QList<QPair<QString, QString>>& Extensions() const { return FExtensions; }
    // The noun for the items of a set kind: "tables" for "TableSet", else "files".
    static QString PluralNoun(const QString& setKind);

    // Option objects of one kind.
    std::unique_ptr<TSourceOptions> NewSourceOptions(const QString& sourceKind);
    std::unique_ptr<TDataConvertModel> NewSourceSetChoiceOptions(const QString& sourceKind);
    std::unique_ptr<TDestOptions> NewDestOptions(const QString& destKind);
    std::unique_ptr<TDataConvertModel> NewDestSetContainOptions(const QString& destKind);
    virtual std::unique_ptr<TDataConvertModel> NewItemMapSourceColumnOptions(const QString& sourceKind) = 0;
    virtual std::unique_ptr<TDataConvertModel> NewItemMapDestColumnOptions(const QString& destKind) = 0;

    // Option objects of one convert type; other shapes than one-to-one, many-to-one and
    // many-to-many are refused.
    std::unique_ptr<TSourceSetOptions> NewSourceSetOptions(const TConvertTypeOptions& options);
    std::unique_ptr<TDestSetOptions> NewDestSetOptions(const TConvertTypeOptions& options);
    std::unique_ptr<TItemMapOptions> NewItemMapOptions(const TConvertTypeOptions& options);

    // A new empty session of the kind, with the kind's file setting.
    std::unique_ptr<TConvertSession> NewSession(std::unique_ptr<TConvertTypeOptions> options);

    // The wizard classes of a kind or convert type, for the window layer to create.
    TClassChoice SourceUIPackageClass(const QString& sourceKind) const;
    TClassChoice SourceControllerClass(const QString& sourceKind) const;
    TClassChoice SourceSetChoiceClass(const QString& sourceKind, const QString& role) const;
    TClassChoice DestClass(const QString& destKind, const QString& role) const;
    TClassChoice SourceSetControllerClass(const TConvertTypeOptions& options) const;
    TClassChoice DestSetControllerClass(const TConvertTypeOptions& options) const;
    TClassChoice SourceAreaUIPackageClass(const TConvertTypeOptions& options) const;
    TClassChoice DestAreaUIPackageClass(const TConvertTypeOptions& options) const;
    TClassChoice ExecuteUIPackageClass(const TConvertTypeOptions& options) const;
    TClassChoice ExecuteControllerClass(const TConvertTypeOptions& options) const;
    TClassChoice ItemMapUIPackageClass(const TConvertTypeOptions& options) const;
    // Empty for shapes that have no item map page controller.
    TClassChoice ItemMapControllerClass(const TConvertTypeOptions& options) const;
    TClassChoice ConvertUIPackageClass(const TConvertTypeOptions& options) const;
    TClassChoice PreviewUIPackageClass(const TConvertTypeOptions& options) const;
    TClassChoice PreviewControllerClass(const TConvertTypeOptions& options) const;
    TClassChoice FieldMapUIPackageClass(const TConvertTypeOptions& options) const;
    virtual TClassChoice FieldMapControllerClass(const TConvertTypeOptions& options) const;
    virtual TClassChoice WizardDlgClass(const QString& itemKind, const QString& dlgKind) const;
    virtual TClassChoice ItemMapSourceColumnControllerClass(const QString& sourceKind) const = 0;
    virtual TClassChoice ItemMapDestColumnControllerClass(const QString& destKind) const = 0;
    virtual TClassChoice ItemMapFieldsConfigColumnControllerClass(const QString& destKind) const = 0;
    // Whether the field map page shows its NULLIF column.
    virtual bool UsesNullIf() const { return true; }

protected:
    // Fills the tables in their fixed order; called once from the concrete constructor.
    void InitTables();
    virtual void InitExtensions() = 0;
    virtual void InitFileSettings() = 0;
    virtual void InitFormClasses() = 0;
    virtual void InitClassTables() = 0;

    void AddExtension(const QString& extension, const QString& convertType);
    void AddFileSetting(const QString& convertType, const TSessionFileSetting& setting);
    void AddFormClass(const QString& name, const QString& className);
    void AddSourceClass(const QString& kind, const QString& role, const QString& shortName);
    void AddDestClass(const QString& kind, const QString& role, const QString& shortName);

private:
    using TClassTable = QHash<QString, QHash<QString, QString>>;  // role → kind → short name

    QList<QPair<QString, QString>> FExtensions;
    QHash<QString, TSessionFileSetting> FFileSettings;
    QHash<QString, QString> FFormClasses;
    TClassTable FSourceClasses;
    TClassTable FDestClasses;
};
