#pragma once

#include "dbaccess/UFieldKind.h"
#include "engine/UDataWriter.h"

#include <QHash>
#include <QString>
#include <QStringList>

// A writer into a file: knows the file name (with date placeholders such as "#yyyy#"
// replaced), the text encoding and the columns it writes.
class TFileWriter : public TDataWriter {
public:
    QStringList GetFieldNames() const override { return FOutputFieldNames; }
    QString GetDescription() const override { return QStringLiteral("To File: ") + FReplacedFileName; }
    // The source's table name, column names (as output names when none are set yet) and
    // field kinds.
    void InitBySourceTableStruct(TTableStruct& source) override;
    // Keeps the structure and writes its columns.
    virtual void SetSourceStruct(TTableStruct& source);

    void SetFileName(const QString& fileName);
    const QString& FileName() const { return FFileName; }
    const QString& ReplacedFileName() const { return FReplacedFileName; }
    void SetEncoding(const QString& encoding) { FEncoding = encoding; }
    const QString& Encoding() const { return FEncoding; }
    void SetOutputFieldNames(const QStringList& names) { FOutputFieldNames = names; }
    void SetSourceFieldNames(const QStringList& names) { FSourceFieldNames = names; }
    const QStringList& SourceFieldNames() const { return FSourceFieldNames; }
    const QString& SourceTableName() const { return FSourceTableName; }

protected:
    // The kind of source column `column`; unknown when the source gave none.
    TFieldType SourceFieldType(int column) const;

    QString FSourceTableName;
    QList<TFieldType> FSourceFieldTypes;  // kind of each source column, in order
    QString FEncoding;
    QString FFileName;
    QString FReplacedFileName;
    QStringList FOutputFieldNames;
    QStringList FSourceFieldNames;
    TTableStruct* FSourceStruct = nullptr;
};
