/*
 * Sends the values-array executor's batches as COPY text when Prepare finds the destination fit,
 * and otherwise hands every call to the base executor. StartRow and SetValue fill FRow and
 * FFilled, and Write turns that record into one tab-separated line of FBatchData while keeping its
 * literals for a resend. Write starts the COPY at a batch's first row and feeds it as rows come.
 * FlushBatch either completes the COPY or rebuilds each row as statement text for SendInserts.
 * Prepare must run first, since it sets FUseCopy, the column count and the COPY statement that
 * every other call relies on.
 */
#include "engine/UCopyValuesExecutor.h"

#include "base/ULog.h"
#include "db/UDBHelper.h"
#include "dbaccess/UDBConnection.h"
#include "dbaccess/UDBError.h"
#include "dbaccess/UDBQuery.h"
#include "engine/UTableStruct.h"

void TCopyValuesExecutor::AppendCopyField(QByteArray& out, const QString& text) {
    // Written straight into the buffer: this runs for every value of every row. A UTF-16 unit
    // takes at most three bytes (an escaped character two, a surrogate pair four for two).
    const qsizetype n = text.size();
    // QString holds UTF-16 code units, so they are read directly as char16_t.
    const char16_t* data = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype start = out.size();
    // Sized for the worst case and trimmed at the end. Example: "aé" is 2 units, so 6 bytes are
    // reserved and 3 are used.
    out.resize(start + 3 * n);
    char* d = out.data() + start;
    auto put = [&d](unsigned value) { *d++ = char(value); };
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = data[i];
        // ASCII is copied as one byte, except the four characters COPY's text form treats as
        // delimiters or escapes.
        if (c < 0x80) {
            switch (c) {
                case u'\\': put('\\'); put('\\'); break;
                case u'\t': put('\\'); put('t'); break;
                case u'\n': put('\\'); put('n'); break;
                case u'\r': put('\\'); put('r'); break;
                default: put(c); break;
            }
        } else if (c < 0x800) {
            // Two-byte UTF-8. Example: U+00E9 gives 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
            put(0xC0 | (c >> 6));
            put(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(data[i + 1])) {
            // The pre-increment consumes the low surrogate, so the pair becomes one four-byte
            // character.
            const char32_t u = QChar::surrogateToUcs4(c, data[++i]);
            put(0xF0 | (u >> 18));
            put(0x80 | ((u >> 12) & 0x3F));
            put(0x80 | ((u >> 6) & 0x3F));
            put(0x80 | (u & 0x3F));
        } else if (QChar::isSurrogate(c)) {
            // A lone surrogate is no character: "?" as Qt's own conversion writes it.
            put('?');
        } else {
            // The remaining units of the basic plane take three bytes.
            put(0xE0 | (c >> 12));
            put(0x80 | ((c >> 6) & 0x3F));
            put(0x80 | (c & 0x3F));
        }
    }
    // Drops the unused part of the worst-case reservation.
    out.truncate(d - out.constData());
}

void TCopyValuesExecutor::Prepare() {
    TValuesArrayExecutor::Prepare();
    // Set before DestinationTakesCopy, which refuses COPY when there are no columns.
    FColumnCount = int(FFieldNames.size());
    FRow.assign(size_t(FColumnCount), TLiteral());
    FFilled.assign(size_t(FColumnCount), false);
    ClearBatch();
    // Decided once per Prepare; every later call branches on it.
    FUseCopy = DestinationTakesCopy();
    FCopySql.clear();
    // The columns are listed in FFieldNames order, the same order in which Write emits the
    // tab-separated fields.
    if (FUseCopy)
        FCopySql = QStringLiteral("copy ") + Creator().GetQualifiedTableName() + QStringLiteral(" (") +
                   Creator().Helper().JoinQuotedNames(FFieldNames) + QStringLiteral(") from stdin");
    TLog::GetLogger().Debug(QStringLiteral("TCopyValuesExecutor.Prepare, copy: ") +
                            (FUseCopy ? QStringLiteral("yes") : QStringLiteral("no")));
}

bool TCopyValuesExecutor::DestinationTakesCopy() {
    TSqlCreator& creator = Creator();
    const TTableStruct* structure = creator.TableStruct();
    // Without the table's column types, the values' kinds are unknown, so statements are used.
    if (!structure || structure->FieldTypes.isEmpty() || FColumnCount == 0) return false;
    // The creator's columns must match the executor's exactly, or a COPY field would land in
    // another column.
    if (creator.FieldNames() != FFieldNames) return false;
    if (!creator.HasPlainValueExpressions() || creator.HasBinaryLob()) return false;
    if (!Connection().CanCopyIn()) return false;
    try {
        TDBQuery check(Connection());
        // Reads whether the table is ordinary or partitioned, has rules or row security, and
        // whether string literals are standard-conforming.
        check.SetSQL(QStringLiteral(
            "select c.relkind::text, c.relhasrules, c.relrowsecurity, current_setting('standard_conforming_strings') "
            "from pg_catalog.pg_class c where c.oid = pg_catalog.to_regclass(:name)"));
        check.ParamByName(QStringLiteral("name")).SetString(creator.GetQualifiedTableName());
        check.Open();
        // to_regclass yields no row for an unknown name, which leaves the statement path.
        if (check.Eof()) return false;
        const QString kind = check.Value(0);
        return (kind == u"r" || kind == u"p") && check.Value(1) == u"False" && check.Value(2) == u"False" &&
               check.Value(3) == u"on";
    } catch (const std::exception& e) {
        TLog::GetLogger().Debug(QStringLiteral("TCopyValuesExecutor.Prepare, no copy: ") + MessageOf(e));
        return false;
    }
}

void TCopyValuesExecutor::ClearBatch() {
    FBatchData.clear();
    FBatchLiterals.clear();
    FBatchFilled.clear();
    FBatchRows = 0;
    FBatchNeedsStatements = false;
}

void TCopyValuesExecutor::StartRow(std::int64_t row) {
    if (!FUseCopy) return TValuesArrayExecutor::StartRow(row);
    // A column not given before Write stays unfilled and forces the batch onto statements.
    std::fill(FFilled.begin(), FFilled.end(), false);
}

void TCopyValuesExecutor::SetValue(std::int64_t row, int column, const QString& value, bool isNull) {
    if (!FUseCopy) return TValuesArrayExecutor::SetValue(row, column, value, isNull);
    // Out-of-range columns go to the statement template, so the failure matches the base
    // executor's.
    if (column < 0 || column >= FColumnCount)
        // The statement has no slot for it: the values-array executor fails the same way.
        return CurrentRow().Fill(column, Creator().LiteralText(Creator().Literal(column, value, isNull)), false);
    FRow[size_t(column)] = Creator().Literal(column, value, isNull);
    FFilled[size_t(column)] = true;
}

void TCopyValuesExecutor::Write(std::int64_t row) {
    if (!FUseCopy) return TValuesArrayExecutor::Write(row);
    FRowIndex = row;
    // Reserved once per batch, at its first row.
    if (FBatchRows == 0) FBatchData.reserve(16 * 1024);
    for (int c = 0; c < FColumnCount; ++c) {
        if (c > 0) FBatchData.append('\t');
        TLiteral& literal = FRow[size_t(c)];
        const bool filled = FFilled[size_t(c)];
        // An empty field is still written, so the line keeps its column count, but the COPY will
        // not be used for this batch.
        if (!filled) {
            FBatchNeedsStatements = true;
        } else {
            switch (literal.Form) {
                case TLiteral::TForm::Null:
                case TLiteral::TForm::NullWhole:
                    // \N is COPY's NULL marker in text form.
                    FBatchData.append("\\N", 2);
                    break;
                case TLiteral::TForm::Quoted:
                    AppendCopyField(FBatchData, literal.Text);
                    break;
                case TLiteral::TForm::Bare:
                    AppendCopyField(FBatchData, literal.Text);
                    break;
                case TLiteral::TForm::Whole:
                    // A function call; only statement text can carry it.
                    FBatchNeedsStatements = true;
                    break;
            }
        }
        // The literal is moved out; the next SetValue refills the slot.
        FBatchLiterals.push_back(std::move(literal));
        FBatchFilled.push_back(filled);
        // Reset here so the next record starts with every column unfilled.
        FFilled[size_t(c)] = false;
    }
    FBatchData.append('\n');
    ++FBatchRows;
    // Whichever limit comes first: the row target, which keeps commit points, or the byte cap for
    // wide rows.
    if (FBatchRows >= BatchTarget() || FBatchData.size() >= kBatchBytes) return FlushBatch();
    // The server prepares the COPY and reads the first rows while the rest are made; the
    // rows are stored only when the batch is sent whole, as before.
    if (FBatchNeedsStatements) return;
    // The COPY is started with row 1 and gets the batch text at rows 8, 16, 24 and so on. Once a
    // row needs statements, nothing more is fed.
    if (FBatchRows == 1)
        Connection().StartCopyIn(FCopySql);
    else if (FBatchRows % kFeedRows == 0)
        Connection().FeedCopyIn(FBatchData);
}

void TCopyValuesExecutor::Finish() {
    if (!FUseCopy) return TValuesArrayExecutor::Finish();
    if (FBatchRows > 0) FlushBatch();
    RaiseUntakenFailures();
}

std::int64_t TCopyValuesExecutor::PendingRowCount() const {
    return FUseCopy ? FBatchRows : TValuesArrayExecutor::PendingRowCount();
}

void TCopyValuesExecutor::SendPendingRows() {
    if (!FUseCopy) return TValuesArrayExecutor::SendPendingRows();
    if (FBatchRows > 0) FlushBatch();
}

void TCopyValuesExecutor::FlushBatch() {
    // A COPY already started for this batch is abandoned, because its rows will go as statements.
    if (FBatchNeedsStatements) Connection().CancelCopyIn();
    QString refusal;
    if (!FBatchNeedsStatements) {
        try {
            // On success the rows count as resolved for the late-failure positions, and the batch
            // is cleared.
            Connection().CopyIn(FCopySql, FBatchData);
            FResolved += FBatchRows;
            ClearBatch();
            return;
        } catch (const std::exception& e) {
            // Nothing of the batch was stored. A lost connection leaves it unsent (the rows
            // stay counted in the batch); otherwise statements find the rows that fail and why.
            if (ConnectionLost()) throw;
            // A COPY that was stopped or waited for a lock in vain is not sent again: the
            // statements would wait just as long, row after row.
            const auto* error = dynamic_cast<const TDBError*>(&e);
            // The refusal is passed on to SendInserts instead of being retried row by row.
            if (error && error->EndedWaiting())
                refusal = StatementError(FCopySql, MessageOf(e));
            else
                TLog::GetLogger().Debug(QStringLiteral("TCopyValuesExecutor, batch sent as statements: ") + MessageOf(e));
        }
    }
    QStringList rows;
    rows.reserve(FBatchRows);
    TSqlTemplate& statement = CurrentRow();
    // Literals are stored row-major. Example: with 3 columns, row 2 column 1 is at index 7.
    for (std::int64_t r = 0; r < FBatchRows; ++r) {
        statement.ClearFills();
        for (int c = 0; c < FColumnCount; ++c) {
            const size_t at = size_t(r) * size_t(FColumnCount) + size_t(c);
            // Unfilled columns are left unfilled in the template, as the base executor would leave
            // them.
            if (FBatchFilled[at]) Creator().FillLiteral(statement, c, FBatchLiterals[at]);
        }
        rows << statement.Text();
    }
    // Cleared so the shared template is empty for its next user.
    statement.ClearFills();
    // Cleared before sending, so these rows no longer count as the COPY batch in UnsentRowCount
    // while the statements handle them.
    ClearBatch();
    SendInserts(rows, refusal);
}
