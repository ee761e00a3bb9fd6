#pragma once

#include "platform/UNameValueList.h"
#include "session/UDataConvertModel.h"
#include "session/UDestItemInfo.h"

#include <QStringList>
#include <memory>

class TDataWriter;
class TDateFormatMatcher;

// The destination of the current item as the session sees it: the options of one
// destination kind, pointed at each item in turn by their destination set. They hold the
// destination fields of the column mapping (in mapping order, with their formats, NULLIF
// texts and flags) and choose the writer of the item.
class TDestOptions : public TDataConvertModel {
public:
    // The destination database type of this process: its destination factory's, else Oracle.
    static QString DestDBType();

    TDestOptions();
    ~TDestOptions() override;

    // The mapped fields, their formats and NULLIF texts, compared as texts.
    bool Equals(const TDataConvertModel& other) const override;

    // False when the item only prepares its table and converts no rows ("Struct Only").
    virtual bool IsItemToConvert() const { return true; }
    // "Struct Only" into an offline load script: no table is created on a server, so the item
    // runs to write its script's table statements, and converts no rows.
    virtual bool WritesStructureOnly() const { return false; }
    virtual QString DescribeDest() const = 0;
    virtual QString GetItemDestName() const = 0;
    // The schema of the current item's destination table; empty when none is named.
    virtual QString GetItemDestSchema() const { return {}; }
    // One field per column of the destination, each with the format "auto detect".
    virtual void InitFieldsFromStruct() = 0;

    // Readies the destination of the current item and chooses its writer (a database
    // writer, or the SQL file writer when the session names a SQL file): AfterLoad,
    // FitToSource with the source's columns (in the order the reader gives them), then
    // PrepareWriter.
    virtual void PrepareConvert(const QStringList& sourceColumns = {});
    // Decides which destination columns the source's columns feed, and refuses what no row
    // could get into the table. Nothing in the base.
    virtual void FitToSource(const QStringList& sourceColumns) { (void)sourceColumns; }
    // A further source writing through the writer the first one prepared: refuses columns
    // that would feed other destination columns than the first source's did.
    virtual void CheckSharedSource(const QStringList& sourceColumns) { (void)sourceColumns; }
    // The source columns the writer takes, in its order, when the last FitToSource or
    // CheckSharedSource wants other than the source's chosen ones (a column named like one
    // the destination computes is left out; a further source's columns are put in the first
    // one's order); empty when the source's choice stands.
    const QStringList& SourceColumnsWanted() const { return FSourceColumnsWanted; }
    // The writer chosen by the last PrepareConvert; null before.
    virtual TDataWriter* GetDataWriter() const { return FCurrentWriter; }

    void ClearFields();
    // Keeps the format only for a field the date format matcher knows as a date field.
    void AddField(const TDestItemInfo& info);
    // Keeps the format as given (settings read from a file).
    void AddFieldAsStored(const TDestItemInfo& info);
    QString GetFieldName(int i) const { return FFieldNames.value(i); }
    QString GetFieldFormat(int i) const { return FFieldFormats.Value(GetFieldName(i)); }
    QString GetFieldNullIf(int i) const { return FFieldNullIfs.Value(GetFieldName(i)); }
    bool IsFieldFlagged(int i) const { return FFlaggedFields.contains(GetFieldName(i)); }
    int GetFieldCount() const { return int(FFieldNames.size()); }

    const QStringList& FieldNames() const { return FFieldNames; }
    const TNameValueList& FieldFormats() const { return FFieldFormats; }
    const TNameValueList& FieldNullIfs() const { return FFieldNullIfs; }
    TDateFormatMatcher& DateFormatMatcher() const { return *FMatcher; }

    // Several items write into one destination table through one writer: the table is
    // prepared for the first item and finished after the last.
    bool MultiItem = false;
    bool FirstItem = false;
    bool LastItem = false;

protected:
    virtual void CreateWriters() = 0;
    virtual void FreeWriters() { FCurrentWriter = nullptr; }
    // Chooses the writer of the current item and makes it current.
    virtual void PrepareWriter() = 0;
    void SetCurrentWriter(TDataWriter* writer) { FCurrentWriter = writer; }
    void SetSourceColumnsWanted(const QStringList& columns) { FSourceColumnsWanted = columns; }
    void SetDateFormatMatcher(std::unique_ptr<TDateFormatMatcher> matcher);

private:
    QStringList FFieldNames;
    TNameValueList FFieldFormats;
    TNameValueList FFieldNullIfs;
    QStringList FFlaggedFields;
    TDataWriter* FCurrentWriter = nullptr;
    QStringList FSourceColumnsWanted;
    std::unique_ptr<TDateFormatMatcher> FMatcher;
};
