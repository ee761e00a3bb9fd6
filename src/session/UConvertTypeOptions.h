#pragma once

#include "session/UDataConvertModel.h"

#include <memory>

// The kind of a session: ConvertType is the source kind + "To" + the destination kind
// ("TableSetToTable"). A kind containing "Set" is a set kind; a session is one-to-one when
// neither side is a set kind, many-to-one when only the source is, many-to-many when both are.
class TConvertTypeOptions : public TDataConvertModel {
public:
    QString ConvertType;
    QString SourceType;
    QString DestType;
    QString SourceStoreType;  // kept in the file; empty for every kind of this product

    void Save(const QString& fileName, const QString& section) override;
    void Load(const QString& fileName, const QString& section) override;
    bool Equals(const TDataConvertModel& other) const override;

    // "ConvertType: …, SourceType: …, DestType: …, SourceStoreType: …" for messages.
    QString ToText() const;

    // Source kind = the part before the first "To", destination kind = the part after it;
    // both empty when there is no "To".
    static std::unique_ptr<TConvertTypeOptions> FromConvertType(const QString& convertType);
    // The options stored in the file's section, or null when the file has no recognised
    // section or names no source or destination kind.
    static std::unique_ptr<TConvertTypeOptions> LoadFromSessionFile(const QString& fileName);
    // A copy whose empty source or destination kind is filled from ConvertType.
    static std::unique_ptr<TConvertTypeOptions> Clone(const TConvertTypeOptions& options);

    bool IsOneToOne() const;
    bool IsNToOne() const;
    bool IsNToN() const;
    static bool IsSetType(const QString& kind);
    // "Table" for "TableSet".
    static QString GetItemTypeOfSet(const QString& kind);
};
