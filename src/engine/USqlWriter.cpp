#include "engine/USqlWriter.h"

#include "db/UDBUtil.h"
#include "engine/USqlCreator.h"
#include "engine/USqlPlusScript.h"
#include "engine/UTableStruct.h"
#include "platform/UException.h"
#include "platform/UTextEncoding.h"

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
    const QString encoding = EffectiveEncoding();
    const TTextEncoding fileEncoding = EncodingOf(encoding);
    if (FSqlPlus && (fileEncoding == TTextEncoding::Utf16LE || fileEncoding == TTextEncoding::Utf16BE))
        throw Exception(QStringLiteral("An Oracle load script cannot be written in the encoding \"%1\": SQL*Plus reads "
                                       "scripts in the client character set (NLS_LANG), which is never UTF-16. Choose "
                                       "UTF-8, UTF-8 + BOM or ANSI.")
                            .arg(encoding));
    FAnsi = fileEncoding == TTextEncoding::Ansi;
    FSqlCreator->SetScriptLiterals(FSqlPlus);
    FRows = 0;
    FStatementTemplate = FSqlCreator->GetWriteTemplate();
    FStatement = FStatementTemplate;
    OpenFlatFile();
    if (FSqlPlus) WriteText(TSqlPlusScript::Prologue(!BomOf(encoding).isEmpty()));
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
    // A single-byte code page would write "?" for what it does not have, and the row would
    // load changed.
    if (FAnsi && !isNull && !TAnsiCodePage::CanEncode(value))
        throw Exception(QStringLiteral("The value of column %1 holds characters that the encoding ANSI (%2) cannot hold")
                            .arg(FSqlCreator->FieldNames().value(column), TAnsiCodePage::Name()));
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
    // The closing lines say the script is whole: after a refused write it is not, and it ends
    // where the last whole statement ended, so that nobody runs half a load believing it whole.
    if (IsOpen() && !WriteFailed()) {
        if (FSqlPlus) WriteText(TSqlPlusScript::Commit());
        if (!FTrailerText.isEmpty()) WriteText(FTrailerText);
        if (FSqlPlus) WriteText(TSqlPlusScript::Epilogue());
    }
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
    // A date column whose sampled values are all NULL is still a date column: its values are
    // read with the mask of the source's kind, never left to the session's NLS format.
    const bool oracle = GetShortDBType(FTableStruct->DBType).toLower() == u"oracle";
    for (int c = 0; oracle && c < FTableStruct->FieldNames.size(); ++c) {
        const QString& name = FTableStruct->FieldNames[c];
        const TFieldType kind = SourceFieldType(c);
        if (FTableStruct->DateFormats.IndexOfName(name) >= 0 || FTableStruct->DateParser().KindDBFormat(kind).isEmpty()) continue;
        FTableStruct->DateFormats.SetValue(name, TDateFormatParser::kAutoDetect);
        FSqlCreator->SetSourceDateKind(name, kind);
    }
    FSqlCreator->SetDateColumns(FTableStruct->DateFormats.Names());
}
