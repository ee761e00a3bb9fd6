#pragma once

#include "dbaccess/UFieldKind.h"
#include "engine/UDBWriteExecutor.h"

#include <memory>
#include <utility>
#include <vector>

class TDBHelper;
class TDBParam;

// Executes one prepared statement with typed parameters per row. Where the dialect uses
// explicit transactions (Oracle) the rows go in one transaction that is committed after every
// BatchSize written rows and at the end.
class TOneByOneExecutor : public TDBWriteExecutor {
public:
    TOneByOneExecutor();
    ~TOneByOneExecutor() override;

    void SetQuery(TDBQuery& query, TDBConnection& connection) override;
    void Prepare() override;
    void Finish() override;
    void SetValue(std::int64_t row, int column, const QString& value, bool isNull) override;
    void SetBytes(std::int64_t row, int column, const QByteArray& bytes) override;
    void Write(std::int64_t row) override;

    // Rows executed since the last commit: a failing commit takes them all back.
    std::int64_t UncommittedRowCount() const override { return FUncommitted; }

    const QString& AllDatesText() const { return FAllDatesText; }

protected:
    bool UsesTransactions() const;
    // Commits the open block and, with startNext, starts the next. When the commit fails,
    // every row of the block is lost: the rows besides the last `failingRows` become lost
    // rows, the next block starts anew and the error passes on.
    void CommitBlock(std::int64_t failingRows, bool startNext = true);
    void RestartTransaction();
    std::int64_t FUncommitted = 0;
    // An Update: rows whose key matched nothing are counted.
    bool FCountsUnmatched = false;
    // The date values bound since the last written row, handed over and forgotten here.
    QString TakeAllDatesText() { return std::exchange(FAllDatesText, {}); }

private:
    void BindValue(TDBParam& param, int column, const QString& value);
    void BindInteger(TDBParam& param, int column, const QString& value);
    void BindDecimal(TDBParam& param, int column, const QString& value);
    TDBParam& Param(int column) const;

    QString FAllDatesText;
    QString FProviderName;
    bool FUseUnicode = false;
    std::unique_ptr<TDBHelper> FHelper;
    std::vector<TDBParam*> FParams;
    std::vector<TFieldType> FFieldTypes;
};
