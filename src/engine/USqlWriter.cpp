#include "engine/USqlWriter.h"

#include "db/UDBUtil.h"
#include "engine/USqlCreator.h"
#include "engine/USqlPlusScript.h"
#include "engine/UTableStruct.h"
#include "platform/UException.h"

TSqlWriter::TSqlWriter() : FSqlCreator(std::make_unique<TSqlCreator>()) {}
TSqlWriter::~TSqlWriter() = default;

void TSqlWriter::SetTableStruct(TTableStruct& tableStruct) {
    FTableStruct = &tableStruct;
    FSqlCreator->SetTableStruct(tableStruct);
    SetOutputFieldNames(tableStruct.FieldNames);
}

void TSqlWriter::BeforeWork() {
    if (!FTableStruct) throw Exception(QStringLiteral("TSqlWriter: the destination structure is not set"));
    // Built before the file is opened, so an unusable update key leaves no file behind.
    FSqlPlus = GetShortDBType(FTableStruct->DBType).toLower() == u"oracle";
    FSqlCreator->SetScriptLiterals(FSqlPlus);
    FRows = 0;
    FStatementTemplate = FSqlCreator->GetWriteTemplate();
    FStatement = FStatementTemplate;
    OpenFlatFile();
    if (FSqlPlus) WriteText(TSqlPlusScript::Prologue());
    if (!FHeaderText.isEmpty()) WriteText(FHeaderText);
    if (FTableStruct->LoadType.toLower() == u"replace") WriteText(FSqlCreator->GetDeleteSql() + QStringLiteral(";\r\n"));
}

// The statement is copied from the template once per run; clearing its fills is all a new
// record needs, where a copy per record would allocate.
void TSqlWriter::StartRecord() {
    FStatement.ClearFills();
    FLongBlobs.clear();
}

void TSqlWriter::SetValue(int column, const QString& value, bool isNull) {
    FSqlCreator->FillLiteral(FStatement, column, value, isNull);
}

void TSqlWriter::SetBytes(int column, const QByteArray& bytes) {
    if (FSqlPlus && bytes.size() > TSqlPlusScript::kMaxInlineBlobBytes) {
        FSqlCreator->FillLiteral(FStatement, column,
                                 TSqlCreator::TLiteral{TSqlCreator::TLiteral::TForm::Bare,
                                                       TSqlPlusScript::BlobVariable(int(FLongBlobs.size()))});
        FLongBlobs.emplace_back(column, bytes);
        return;
    }
    // Statement files carry binary values as hexadecimal text.
    FSqlCreator->FillLiteral(FStatement, column, QString::fromLatin1(bytes.toHex().toUpper()), false);
}

void TSqlWriter::Write() {
    // One buffer for every statement of the run: it keeps its capacity.
    FText.resize(0);
    if (!FSqlPlus) {
        FStatement.AppendTo(FText);
        FText += QLatin1String(";\r\n");
        WriteRecordText(FText);
        return;
    }
    if (FLongBlobs.empty()) {
        FStatement.AppendTo(FText);
        FText += QLatin1String(";\r\n");
    } else {
        const int count = int(FLongBlobs.size());
        FText = TSqlPlusScript::BlobBlockHead(count);
        for (int i = 0; i < count; ++i) TSqlPlusScript::AppendBlobPieces(FText, i, FLongBlobs[size_t(i)].second);
        FText += TSqlPlusScript::BlobBlockTail(FStatement.Text(), count);
    }
    TSqlPlusScript::WrapLongLines(FText);
    if (++FRows % TSqlPlusScript::kCommitRows == 0) FText += TSqlPlusScript::Commit();
    WriteRecordText(FText);
}

void TSqlWriter::AfterWork() {
    if (IsOpen() && FSqlPlus) WriteText(TSqlPlusScript::Commit());
    if (IsOpen() && !FTrailerText.isEmpty()) WriteText(FTrailerText);
    if (IsOpen() && FSqlPlus) WriteText(TSqlPlusScript::Epilogue());
    TFlatFileWriter::AfterWork();
}

void TSqlWriter::InitBySourceTableStruct(TTableStruct& source) {
    if (FSourceStructHandler) FSourceStructHandler(source);
    TFlatFileWriter::InitBySourceTableStruct(source);
    QStringList numbers;
    for (const QString& column : source.FieldNames)
        if (IsNumericType(source.FieldType(column))) numbers << column;
    FSqlCreator->SetSourceNumberColumns(numbers);
}

void TSqlWriter::ReadSourceSample(const TSampleRows& sample) {
    if (!FTableStruct) return;
    FTableStruct->ReadSourceSampleForToFile(sample);
    FSqlCreator->SetDateColumns(FTableStruct->DateFormats.Names());
}
