/*
 * Serves a fixed in-memory list of rows through the data-reader interface, where an absent
 * optional is a NULL. FRecordIndex is one-based: Open sets it to 1, Next advances it, and HasNext
 * holds while it does not pass the row count. Row reads index minus one, so the index must lie
 * between 1 and the row count when a value is read. Binary access reports no bytes, and the
 * rejected-rows file name is the documents data folder plus the lowercased table text and
 * "_bad.csv".
 */
#pragma once

#include "engine/UDataReader.h"
#include "platform/UUserFolders.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace testsupport {

// Rows held in memory; a null is an absent value.
class TRowsReader : public TDataReader {
public:
    TRowsReader(QString table, QStringList names, QList<QList<std::optional<QString>>> rows)
        : FTable(std::move(table)), FNames(std::move(names)), FRows(std::move(rows)) {}

    void Open() override { FRecordIndex = 1; }
    void Close() override {}
    void GotoIndex(std::int64_t index) override { FRecordIndex = index; }
    bool HasNext() const override { return FRecordIndex <= FRows.size(); }
    void Next() override { ++FRecordIndex; }
    QString GetFieldName(int column) const override { return FNames.value(column); }
    // A column past the row's end gives an empty text, and IsNull reports it as null, because
    // QList::value returns a default-constructed optional.
    QString GetValue(int column) const override { return Row().value(column).value_or(QString()); }
    bool IsNull(int column) const override { return !Row().value(column).has_value(); }
    QByteArray GetBytes(int) const override { return {}; }
    bool IsBinary(int) const override { return false; }
    std::int64_t GetRecordCount() const override { return FRows.size(); }
    int GetFieldCount() const override { return int(FNames.size()); }
    QString GetDescription() const override { return FTable; }
    QString GetBadFileName() const override {
        return TUserFolders::DocumentsDataFolder() + FTable.toLower() + QStringLiteral("_bad.csv");
    }

private:
    const QList<std::optional<QString>>& Row() const { return FRows.at(qsizetype(FRecordIndex - 1)); }
    QString FTable;
    QStringList FNames;
    QList<QList<std::optional<QString>>> FRows;
};

}  // namespace testsupport
