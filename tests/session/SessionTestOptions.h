/*
 * Declares the destination, destination container and item map option classes that session tests
 * build through the factory. Each class holds its settings in one struct field, and Equals
 * compares that field. kDestDefaultSchema seeds new destination settings and fills keys missing on
 * load. The N-item destination set owns a container created in Init, and the null-stored maps
 * compare only by dynamic class.
 */
#pragma once

// Stand-ins for the destination option classes, registered under the names the
// session object factory asks for. They keep their settings in the session file records
// of the program, so sessions built from them save and load through the real key code.

#include "session/UDestOptions.h"
#include "session/UDestSetOptions.h"
#include "session/UItemMapOptions.h"
#include "session/U1ItemSourceSetOptions.h"
#include "session/UNItemSourceSetOptions.h"
#include "session/UQuerySourceOptions.h"
#include "session/USchemaChoiceOptions.h"
#include "session/UTableSourceOptions.h"

#include "session/UDestBatchSettings.h"
#include "session/UDestTableSettings.h"
#include "session/UItemMapSettings.h"

#include <memory>

namespace sessiontest {
// The schema that new destination settings start with and that loading uses when the file has
// none.
inline const QString kDestDefaultSchema = QStringLiteral("SCOTT");
}  // namespace sessiontest

class TTableDestOptions : public TDestOptions {
public:
    // Starts on the default schema with every other setting empty.
    TDestTableSettings Table{sessiontest::kDestDefaultSchema, {}, {}, {}, {}, {}, {}};

    void Save(const QString& fileName, const QString& section) override;
    void Load(const QString& fileName, const QString& section) override;
    bool Equals(const TDataConvertModel& other) const override;
    // Every load type but "Struct Only", the empty one included, counts as an item to convert.
    bool IsItemToConvert() const override { return Table.LoadType != QLatin1String("Struct Only"); }
    QString DescribeDest() const override;
    QString GetItemDestName() const override { return Table.DestTable.trimmed(); }
};

class TSchemaContainOptions : public TDataConvertModel {
public:
    TDestBatchSettings Batch{sessiontest::kDestDefaultSchema, {}};

    void Save(const QString& fileName, const QString& section) override;
    void Load(const QString& fileName, const QString& section) override;
    bool Equals(const TDataConvertModel& other) const override;
};

class T1ItemDestSetOptions : public TDestSetOptions {
public:
    void Save(const QString& fileName, const QString& section) override;
    void Load(const QString& fileName, const QString& section) override;
    bool Equals(const TDataConvertModel& other) const override;
    QString DescribeSet() const override;
};

class TNItemDestSetOptions : public TDestSetOptions {
public:
    void Init(TConvertSessionObjectFactory& factory, const QString& destKind) override;
    void Save(const QString& fileName, const QString& section) override;
    void Load(const QString& fileName, const QString& section) override;
    bool Equals(const TDataConvertModel& other) const override;
    QString DescribeSet() const override;
    // Valid only after Init has created the container.
    TSchemaContainOptions& Container() const { return *FContainer; }

private:
    // Null until Init runs.
    std::unique_ptr<TSchemaContainOptions> FContainer;
};

// The one-to-one and many-to-one item maps store nothing.
class TNullStoredItemMapOptions : public TItemMapOptions {
public:
    void Save(const QString&, const QString&) override {}
    void Load(const QString&, const QString&) override {}
    // True for any object of exactly the same class, so a one-to-one map never equals a
    // many-to-one map.
    bool Equals(const TDataConvertModel& other) const override { return typeid(other) == typeid(*this); }
    void SelectItem(int index) override;
};
class T1To1ItemMapOptions : public TNullStoredItemMapOptions {};
class TNTo1ItemMapOptions : public TNullStoredItemMapOptions {};

class TNToNItemMapOptions : public TItemMapOptions {
public:
    TItemMapSettings Maps;

    void Save(const QString& fileName, const QString& section) override;
    void Load(const QString& fileName, const QString& section) override;
    bool Equals(const TDataConvertModel& other) const override;
    // Counts the selected table maps only.
    int GetItemCount() const override;
    void SelectItem(int index) override;
};
