#pragma once

#include "engine/UFlatFileWriter.h"
#include "engine/USqlTemplate.h"

#include <QByteArray>
#include <functional>
#include <memory>
#include <vector>

class TSqlCreator;

// Writes the INSERT, UPDATE or upsert statement of every record into a text file instead of
// executing it: one statement per record, each ending with ";". For "Replace" the file
// starts with a delete statement. For an Oracle destination the file is an SQL*Plus script
// (TSqlPlusScript): its settings first, a commit every 1000 rows as a live load makes, and
// a final commit and EXIT, written only when every statement reached the file. SQL*Plus
// cannot read UTF-16, so such an encoding is refused for a script; in ANSI a value with
// characters the code page lacks is a row error.
class TSqlWriter : public TFlatFileWriter {
public:
    TSqlWriter();
    ~TSqlWriter() override;

    // The destination structure (not owned): its columns are the output columns.
    void SetTableStruct(TTableStruct& tableStruct);
    TSqlCreator& SqlCreator() const { return *FSqlCreator; }
    // Text written before the first statement (a script's CREATE TABLE) and after the last
    // (its CREATE INDEX statements, so the rows go in before the indexes are built).
    void SetHeaderText(const QString& text) { FHeaderText = text; }
    void SetTrailerText(const QString& text) { FTrailerText = text; }
    const QString& HeaderText() const { return FHeaderText; }
    const QString& TrailerText() const { return FTrailerText; }
    // Called with the source's structure before the statements are built, so that a
    // destination table known only to the script can take its columns from its source.
    using TSourceStructHandler = std::function<void(TTableStruct& source)>;
    void SetSourceStructHandler(TSourceStructHandler handler) { FSourceStructHandler = std::move(handler); }

    void BeforeWork() override;
    void StartRecord() override;
    void SetValue(int column, const QString& value, bool isNull = false) override;
    void SetBytes(int column, const QByteArray& bytes) override;
    void Write() override;
    void AfterWork() override;
    void InitBySourceTableStruct(TTableStruct& source) override;
    bool NeedReadSourceSample() const override { return true; }
    void ReadSourceSample(const TSampleRows& sample) override;

protected:
    // SQL*Plus and every Linux tool read UTF-8; UTF-16 without a mark they cannot.
    QString DefaultEncoding() const override { return QStringLiteral("UTF-8"); }

private:
    bool FSqlPlus = false;
    bool FAnsi = false;
    int FRows = 0;
    std::vector<std::pair<int, QByteArray>> FLongBlobs;  // column, value: this record's BLOBs built in PL/SQL
    TSqlTemplate FStatementTemplate;
    TSqlTemplate FStatement;
    QString FText;
    std::unique_ptr<TSqlCreator> FSqlCreator;
    TTableStruct* FTableStruct = nullptr;
    QString FHeaderText;
    QString FTrailerText;
    TSourceStructHandler FSourceStructHandler;
};
