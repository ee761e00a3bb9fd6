#pragma once

#include "engine/UDateFormatParser.h"
#include "session/UDataConvertModel.h"
#include "session/USourceColumnsSettings.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class TDataReader;
class TIniFile;
class TPartColumnDataReaderAdapter;
class TTableStruct;
class TUniDBReader;

// The source of the current item (a table or a query) as the session sees it: the options
// of one source kind, re-pointed at each item in turn by their source set. It knows the
// item's columns and a sample of its first rows, the columns chosen for the conversion,
// the item's structure, and configures the reader the conversion pulls from.
class TSourceOptions : public TDataConvertModel {
public:
    // Rows a sample read takes at most.
    static constexpr int kSampleRowCount = 10;

    TSourceOptions();
    ~TSourceOptions() override;

    // A fresh sample read.
    void AfterLoad() override;
    QString Describe() const override;

    // The structure class of the kind; a plain one in the base.
    virtual std::unique_ptr<TTableStruct> CreateStruct() const;
    // The reader the conversion pulls from: the reader itself when the whole item is
    // converted in source order, else a column-subset reader over it.
    virtual TDataReader* GetDataReader();
    virtual std::unique_ptr<TUniDBReader> CreateReader() const = 0;
    // Points the reader at the chosen columns of the item.
    virtual void ConfigureReader(TUniDBReader& reader) const = 0;
    // Points the reader at every column of the item, for the sample.
    virtual void ConfigureReaderForSample(TUniDBReader& reader) const { ConfigureReader(reader); }
    // Rebuilds the structure of the current item; the base knows only the chosen names.
    virtual void BuildStruct();
    // The chosen columns' names, in selection order.
    virtual QStringList GetSelectedNames() const;
    // Makes the stored selection fit the columns the sample found: a selection kept by name
    // takes the columns' current positions, and fails naming a chosen column the item no
    // longer has; a selection of positions only is dropped when a position lies past the end.
    virtual void DropStaleSelection();
    // Whether a stored selection is identified by its column names rather than positions.
    virtual bool SelectionByName() const { return true; }
    virtual void BeforePrepare() {}
    // The 0-based position of the column in AllColumnNames, or -1.
    virtual int IndexOfColumn(const QString& name) const;
    virtual void RefreshStruct() { BuildStruct(); }
    // The source for the log and the summary ("DB: …, Table: …" or the query text).
    virtual QString DescribeSource() const = 0;
    // The display name of the current item's source.
    virtual QString GetItemSourceName() const = 0;
    virtual void SetItemSourceName(const QString& name) = 0;

    // Readies the current item for a conversion: a fresh sample, a selection that fits the
    // item (all columns when none is chosen), the structure and the reader's statement.
    void PrepareConvert();
    // Reads the column names and up to kSampleRowCount rows of the current item. Skipped
    // when the process has no source side (nothing can be read) or no item is named.
    void ReadSample();

    // The structure's field types ("name=ftString" …) of the columns taking part.
    QStringList GetStructFieldTypes() const;
    void SelectAllColumns();
    void ClearSelection();
    void AddSelectedColumn(int position, const QString& name);
    // Chooses, of a prepared selection, the named columns in the order given, and points the
    // reader at them.
    void ReselectColumns(const QStringList& names);
    bool IsColumnSelected(int position) const { return SelectedIndexOf(position) >= 0; }
    int SelectedIndexOf(int position) const { return int(FColumns.Positions.indexOf(position)); }
    int GetSelectedCount() const { return int(FColumns.Positions.size()); }
    int GetColumnCount() const { return int(FAllColumnNames.size()); }

    const QString& SetType() const { return FSetType; }
    void SetSetType(const QString& setType) { FSetType = setType; }
    const QString& ItemName() const { return FItemName; }
    const QString& SuggestedDestName() const { return FSuggestedDestName; }
    bool MapColumns() const { return FColumns.MapColumns; }
    void SetMapColumns(bool map) { FColumns.MapColumns = map; }
    const QList<int>& SelectedIndexes() const { return FColumns.Positions; }
    const QStringList& SelectedNames() const { return FColumns.Names; }
    // The names came from the older UnloadFields key and are the column list itself.
    bool NamesFromUnloadFields() const { return FColumns.NamesFromUnloadFields; }
    const QStringList& AllColumnNames() const { return FAllColumnNames; }
    const TSampleRows& SampleRows() const { return FSampleRows; }
    // The structure of the current item; empty until PrepareConvert (or RefreshStruct).
    TTableStruct& GetStruct();
    const TTableStruct* Struct() const { return FStruct.get(); }
    // The reader, made on first use.
    TUniDBReader& Reader();

protected:
    void SaveColumns(TIniFile& ini, const QString& section) const { FColumns.Save(ini, section); }
    void LoadColumns(const TIniFile& ini, const QString& section, bool tableSource);
    bool ColumnsEqual(const TSourceOptions& other) const;
    // Whether there is an item to read (a table or query is named).
    virtual bool HasItem() const = 0;
    void SetItemNames(const QString& itemName, const QString& suggestedDestName);
    void ReplaceStruct(std::unique_ptr<TTableStruct> structure);
    // The selected positions resolved against the current columns, by name when the
    // selection is kept by name; a chosen column the item no longer has is an error.
    QList<int> ResolvedPositions() const;

private:
    QString FSetType = QStringLiteral("SetType1To1");
    QString FItemName;
    QString FSuggestedDestName;
    TSourceColumnsSettings FColumns;
    QStringList FAllColumnNames;
    TSampleRows FSampleRows;
    std::unique_ptr<TUniDBReader> FReader;
    std::unique_ptr<TTableStruct> FStruct;
    std::unique_ptr<TPartColumnDataReaderAdapter> FAdapter;
};
