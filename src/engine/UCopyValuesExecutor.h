#pragma once

#include "engine/USqlCreator.h"
#include "engine/UValuesArrayExecutor.h"

#include <QByteArray>
#include <vector>

// The values-array executor with a bulk path: where the destination takes it, each batch goes
// to the server as one "COPY … FROM STDIN" of the same rows, which the server parses far
// faster than statement text. A batch stores all its rows or none; one that fails is sent
// again exactly as the values-array executor sends it (one multi-row INSERT, then row by row),
// so rows, counts, messages and rejected rows stay those of statement text. Batch size, and
// with it the commit points, do not change, except that a batch of wide rows is cut by its
// size (kBatchBytes). The COPY is sent with a batch's first row and
// given rows as they are made, so the server prepares it and parses them meanwhile; it stores
// them only when the batch is complete.
//
// COPY is used only where a row stored by COPY equals the row the INSERT stores: a plain table
// (no rules, no row security), every value expression a bare marker (no conversion call
// around a date), known column kinds and standard-conforming string literals. Otherwise the
// executor is the values-array executor.
class TCopyValuesExecutor : public TValuesArrayExecutor {
public:
    void Prepare() override;
    void Finish() override;
    void StartRow(std::int64_t row) override;
    void SetValue(std::int64_t row, int column, const QString& value, bool isNull) override;
    void Write(std::int64_t row) override;
    std::int64_t PendingRowCount() const override;
    void SendPendingRows() override;

    bool UsesCopy() const { return FUseCopy; }
    std::int64_t UnsentRowCount() const override {
        return TValuesArrayExecutor::UnsentRowCount() + (FUseCopy ? FBatchRows : 0);
    }
    const QString& CopySql() const { return FCopySql; }

    // The field of a value in COPY's text form: backslash, tab, line feed and carriage return
    // escaped, in UTF-8.
    static void AppendCopyField(QByteArray& out, const QString& text);

private:
    using TLiteral = TSqlCreator::TLiteral;
    // Rows handed to a started COPY at a time.
    static constexpr int kFeedRows = 8;
    // A batch of wide rows is sent once its COPY text reaches this size, before its row count
    // is reached: the batch is held twice (its text and the values for a resend).
    static constexpr qsizetype kBatchBytes = 8 << 20;

    bool DestinationTakesCopy();
    void FlushBatch();
    void ClearBatch();

    bool FUseCopy = false;
    QString FCopySql;
    int FColumnCount = 0;
    // The record being built: its literals and which columns were given.
    std::vector<TLiteral> FRow;
    std::vector<bool> FFilled;
    // The written rows of the batch: their COPY text, and their literals for a resend.
    QByteArray FBatchData;
    std::vector<TLiteral> FBatchLiterals;
    std::vector<bool> FBatchFilled;
    std::int64_t FBatchRows = 0;
    // Some row holds what COPY cannot carry (a column left without a value, a function call).
    bool FBatchNeedsStatements = false;
};
