#include "engine/UBadFileCreator.h"

#include "base/ULog.h"
#include "engine/UDBWriteExecutor.h"
#include "engine/UDataReader.h"
#include "platform/UUserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TBadFileCreator::TBadFileCreator() {
    FWriter.SetEncoding(QStringLiteral("UTF-8"));
    FWriter.RemoveLineBreaks = false;
    FWriter.NullAsBareEmpty = true;
}

void TBadFileCreator::StartCreate() {
    FHasBadRows = false;
    FFailure.clear();
    FLostRows = 0;
    FLostReported = 0;
}

void TBadFileCreator::CountLost(std::int64_t failing) { FLostRows += failing + FWriter.TakeLostRows().Rows; }

// Rejected rows that cannot be kept are a failure of the item, not a detail: the first one is
// logged as an error naming the file, and the item does not end as a success.
void TBadFileCreator::Fail(const QString& what, const QString& message) {
    if (!FFailure.isEmpty()) return;
    FFailure = QStringLiteral("Cannot write the rejected rows to \"%1\": ").arg(FFileName) + message;
    TLog::GetLogger().Error(what + message);
    TLog::GetLogger().Error(FFailure);
}

void TBadFileCreator::SetReader(TDataReader& reader) {
    FReader = &reader;
    FFileName = reader.GetBadFileName();
    FWriter.Delimiter = QStringLiteral(",");
    FWriter.QuoteChar = QStringLiteral("\"");
    FWriter.WriteHeader = reader.NeedHeader();
    FColumnCount = reader.GetFieldCount();
    QStringList names;
    for (int i = 0; i < FColumnCount; ++i) names << reader.GetFieldName(i);
    FWriter.SetOutputFieldNames(names);
    FWriter.SetSourceFieldNames(names);
}

bool TBadFileCreator::CanCreateAt(const QString& path) {
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) return false;
    if (!QFileInfo(info.absolutePath()).isWritable()) return false;
    return !info.exists() || info.isWritable();
}

bool TBadFileCreator::EnsureOpen() {
    if (FOpen) return true;
    // Tried once: a file that could not be created is not tried again for every row.
    if (!FFailure.isEmpty()) return false;
    try {
        FHasBadRows = false;
        // Probed without touching an existing file: opening moves it to ".bak" intact.
        if (!CanCreateAt(FFileName))
            FFileName = TUserFolders::DocumentsDataFolder() + QFileInfo(FFileName).fileName();
        FWriter.SetFileName(FFileName);
        FWriter.BeforeWork();
        FOpen = true;
    } catch (const std::exception& e) {
        Fail(QStringLiteral("Create bad file error: "), TDBWriteExecutor::MessageOf(e));
    }
    return FOpen;
}

void TBadFileCreator::WriteCurrentRecord() {
    try {
        if (!EnsureOpen() || !FReader) return;
        FWriter.StartRecord();
        for (int i = 0; i < FColumnCount; ++i) FWriter.SetValue(i, FReader->GetValue(i), FReader->IsNull(i));
        FWriter.Write();
        FHasBadRows = true;
    } catch (const std::exception& e) {
        CountLost(1);
        Fail(QStringLiteral("Write bad file error: "), TDBWriteExecutor::MessageOf(e));
    }
}

void TBadFileCreator::WriteRecord(const QStringList& values, const std::vector<bool>& nulls) {
    try {
        if (!EnsureOpen()) return;
        FWriter.StartRecord();
        for (int i = 0; i < FColumnCount; ++i)
            FWriter.SetValue(i, values.value(i), size_t(i) < nulls.size() && nulls[size_t(i)]);
        FWriter.Write();
        FHasBadRows = true;
    } catch (const std::exception& e) {
        CountLost(1);
        Fail(QStringLiteral("Write bad file error: "), TDBWriteExecutor::MessageOf(e));
    }
}

void TBadFileCreator::AppendRowsText(const QString& text) {
    try {
        // Through the same writer: one encoding for the whole file, and the file is opened
        // once, so these rows are never moved aside by a later open.
        if (!EnsureOpen()) return;
        FWriter.WriteText(text + QStringLiteral("\r\n"));
        FHasBadRows = true;
    } catch (const std::exception& e) {
        Fail(QStringLiteral("Write bad file error: "), TDBWriteExecutor::MessageOf(e));
    }
}

void TBadFileCreator::FinishBadFile() {
    if (FOpen) {
        FOpen = false;
        try {
            FWriter.AfterWork();
        } catch (const std::exception& e) {
            CountLost(0);
            Fail(QStringLiteral("Close bad file error: "), TDBWriteExecutor::MessageOf(e));
        }
    }
    if (FLostRows > FLostReported) {
        FLostReported = FLostRows;
        const QString lost = QStringLiteral("%1 rejected rows could not be written to the Bad File \"%2\" and are lost; "
                                            "it holds the rows written before")
                                 .arg(FLostRows)
                                 .arg(FFileName);
        TLog::GetLogger().Error(lost);
        // The item's report names the count too.
        FFailure += QStringLiteral(". ") + lost;
    }
    if (!FHasBadRows && !FFileName.isEmpty()) QFile::remove(FFileName);
}
