#pragma once

#include "session/UConvertSessionObjectFactory.h"

// The session object factory of database-to-database conversions: the four session kinds
// "TableToTable" (.uld), "QueryToTable" (.ulq), "TableSetToTable" (.uls) and
// "TableSetToTableSet" (.ula), their file settings and their classes.
class TDBToDBSessionObjectFactory : public TConvertSessionObjectFactory {
public:
    TDBToDBSessionObjectFactory();

    std::unique_ptr<TDataConvertModel> NewItemMapSourceColumnOptions(const QString& sourceKind) override;
    std::unique_ptr<TDataConvertModel> NewItemMapDestColumnOptions(const QString& destKind) override;
    TClassChoice ItemMapSourceColumnControllerClass(const QString& sourceKind) const override;
    TClassChoice ItemMapDestColumnControllerClass(const QString& destKind) const override;
    TClassChoice ItemMapFieldsConfigColumnControllerClass(const QString& destKind) const override;
    TClassChoice FieldMapControllerClass(const TConvertTypeOptions& options) const override;
    TClassChoice WizardDlgClass(const QString& itemKind, const QString& dlgKind) const override;
    // The field map page of database sessions has no NULLIF column.
    bool UsesNullIf() const override { return false; }

protected:
    void InitExtensions() override;
    void InitFileSettings() override;
    void InitFormClasses() override;
    void InitClassTables() override;
};
