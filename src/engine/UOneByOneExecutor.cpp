#include "engine/UOneByOneExecutor.h"

#include "base/ULog.h"
#include "db/UDBHelper.h"
#include "db/UDBObjectFactory.h"
#include "db/UDBUtil.h"
#include "dbaccess/UDBConnection.h"
#include "dbaccess/UDBQuery.h"
#include "dbaccess/UFieldKindGroups.h"
#include "engine/USqlCreator.h"
#include "engine/UTableStruct.h"
#include "platform/UBoolText.h"
#include "platform/UException.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// "(12)" stands for 12: the text between the first "(" and the next ")".
QString InsideParentheses(const QString& value) {
    const qsizetype open = value.indexOf(u'(');
    if (open < 0) return value;
    const qsizetype close = value.indexOf(u')', open + 1);
    return close < 0 ? value.mid(open + 1) : value.mid(open + 1, close - open - 1);
}

bool IsPlainNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral(R"(^[-+]?(\d+(\.\d*)?|\.\d+)([eE][-+]?\d+)?$)"));
    return number.match(text).hasMatch();
}

bool IsSmallIntegerKind(TFieldType kind) {
    return kind == TFieldType::ftSmallint || kind == TFieldType::ftInteger || kind == TFieldType::ftWord ||
           kind == TFieldType::ftAutoInc;
}

bool IsExactNumberKind(TFieldType kind) {
    return kind == TFieldType::ftFloat || kind == TFieldType::ftCurrency || kind == TFieldType::ftBCD ||
           kind == TFieldType::ftLargeint;
}

}  // namespace

TOneByOneExecutor::TOneByOneExecutor() = default;
TOneByOneExecutor::~TOneByOneExecutor() = default;

void TOneByOneExecutor::SetQuery(TDBQuery& query, TDBConnection& connection) {
    TDBWriteExecutor::SetQuery(query, connection);
    FHelper = TDBObjectFactory::NewDBHelper(connection.ProviderName());
}

bool TOneByOneExecutor::UsesTransactions() const { return FHelper && FHelper->UseTransactions(); }

void TOneByOneExecutor::Prepare() {
    FAllDatesText.clear();
    FUncommitted = 0;
    FLostRows = {};
    FUnmatched = 0;
    FCountsUnmatched = Creator().TableStruct() && Creator().TableStruct()->LoadType.toLower() == u"update";
    FProviderName = Connection().ProviderName().toLower();
    FBatchSize = FHelper->GetCommitCount();
    FUseUnicode = Connection().SpecificOptions().BoolValue(QStringLiteral("UseUnicode"));
    if (UsesTransactions() && Connection().InTransaction()) Connection().Rollback();
    TDBQuery& query = Query();
    if (query.Prepared()) query.Unprepare();
    query.SetParamCheck(true);
    query.SetSQL(Creator().GetWriteSql());
    try {
        if (!Creator().HasLobColumns()) query.Prepare();
        if (UsesTransactions()) Connection().StartTransaction();
        FParams.clear();
        FFieldTypes.clear();
        for (int i = 0; i < FFieldNames.size(); ++i) {
            FParams.push_back(&query.ParamByName(Creator().GetParamName(i)));
            FFieldTypes.push_back(Creator().GetFieldType(i));
        }
    } catch (const std::exception& e) {
        throw Exception(StatementError(query.SQL(), MessageOf(e)));
    }
}

TDBParam& TOneByOneExecutor::Param(int column) const {
    if (column < 0 || size_t(column) >= FParams.size())
        throw Exception(QStringLiteral("TOneByOneExecutor: no column ") + QString::number(column));
    return *FParams[size_t(column)];
}

void TOneByOneExecutor::SetValue(std::int64_t row, int column, const QString& value, bool isNull) {
    (void)row;
    const QString name = FFieldNames.value(column);
    try {
        TDBParam& param = Param(column);
        param.Clear();
        const TFieldType kind = FFieldTypes[size_t(column)];
        if (isNull || Creator().IsNullIf(name, value)) {
            param.SetNull(kind);
            return;
        }
        Creator().CheckNotEmpty(column, value);
        BindValue(param, column, value);
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("TOneByOneExecutor.SetValue ") + name + QStringLiteral("\r\n") + MessageOf(e));
    }
}

void TOneByOneExecutor::BindValue(TDBParam& param, int column, const QString& value) {
    const TFieldType kind = FFieldTypes[size_t(column)];
    if (IsMemoType(kind)) {
        param.SetClob(value);
        return;
    }
    if (IsBinaryKind(kind)) {
        // Binary values come through SetBytes; text given for such a column is stored as it is.
        param.SetBlob(value.toUtf8());
        return;
    }
    if (IsSmallIntegerKind(kind)) {
        BindInteger(param, column, value);
        return;
    }
    if (kind == TFieldType::ftBoolean) {
        if (!value.isEmpty() && value.compare(QLatin1String("N/A"), Qt::CaseInsensitive) != 0)
            param.SetBoolean(BoolFromText(value));
        else
            param.SetNull(kind);
        return;
    }
    if (IsExactNumberKind(kind)) {
        BindDecimal(param, column, value);
        return;
    }
    if (IsDateTimeType(kind)) {
        const QString v = value.trimmed();
        const QString name = FFieldNames.value(column);
        FAllDatesText += name + QStringLiteral("=>\"") + v + QStringLiteral("\"    ");
        if (TSqlCreator::IsNullDate(v))
            param.SetNull(kind);
        else
            param.SetString(Creator().FormatDateValue(name, v));
        return;
    }
    // A number kept as text (NUMBER without precision, or with decimals) is read by the server,
    // which rounds digits past the 38th and takes values below its range as zero: a row error
    // here, as in a script.
    if (kind == TFieldType::ftFMTBcd) Creator().CheckNumberDigits(column, QStringView(value).trimmed());
    const QString text = Creator().IntervalValue(column, value);
    if (FUseUnicode)
        param.SetWideString(text);
    else
        param.SetString(text);
}

namespace {
// A boolean source reads as "True"/"False"; a number column (Oracle's number(1)) takes 1/0.
QString BooleanWordAsNumber(const QString& value) {
    const QString word = value.trimmed();
    if (word.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return QStringLiteral("1");
    if (word.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return QStringLiteral("0");
    return value;
}
}  // namespace

void TOneByOneExecutor::BindInteger(TDBParam& param, int column, const QString& text) {
    const TFieldType kind = FFieldTypes[size_t(column)];
    const QString value = BooleanWordAsNumber(text);
    const QString v = InsideParentheses(value.trimmed());
    if (value.trimmed().isEmpty()) {
        param.SetNull(kind);
        return;
    }
    const QString s = Creator().ParseNumber(column, v, TNumberFormatParser::kDBOutput).trimmed();
    if (s.size() > 9) {
        param.SetString(s);
        return;
    }
    bool ok = false;
    const int n = s.toInt(&ok);
    if (!ok) throw Exception(QStringLiteral("'%1' is not a valid integer value").arg(s));
    param.SetInteger(n);
}

void TOneByOneExecutor::BindDecimal(TDBParam& param, int column, const QString& text) {
    const TFieldType kind = FFieldTypes[size_t(column)];
    const QString value = BooleanWordAsNumber(text);
    if (value.trimmed().isEmpty()) {
        param.SetNull(kind);
        return;
    }
    // NaN and the infinities go as the words the destination reads for them.
    const QString special = Creator().FloatSpecialText(column, value);
    if (!special.isEmpty()) {
        param.SetString(special);
        return;
    }
    // The literal form keeps every digit; a double would round large integers and decimals.
    const QString s = Creator().ParseNumber(column, InsideParentheses(value.trimmed()), TNumberFormatParser::kSQLOutput).trimmed();
    if (!IsPlainNumber(s)) throw Exception(QStringLiteral("'%1' is not a valid floating point value").arg(value.trimmed()));
    Creator().CheckNumberDigits(column, s);
    param.SetDecimal(s);
}

void TOneByOneExecutor::SetBytes(std::int64_t row, int column, const QByteArray& bytes) {
    (void)row;
    try {
        TDBParam& param = Param(column);
        param.Clear();
        param.SetBlob(bytes);
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("TOneByOneExecutor.SetValue ") + FFieldNames.value(column) + QStringLiteral("\r\n") +
                        MessageOf(e));
    }
}

void TOneByOneExecutor::Write(std::int64_t row) {
    FRowIndex = row;
    TDBQuery& query = Query();
    bool executed = false;
    try {
        query.Execute();
        executed = true;
        if (FCountsUnmatched && query.RowsAffected() == 0) ++FUnmatched;
        if (UsesTransactions()) {
            ++FUncommitted;
            if (FBatchSize > 0 && (row + 1) % FBatchSize == 0) CommitBlock(1);
        }
    } catch (const std::exception& e) {
        // The row was not refused: the connection that would have stored it is gone. A row
        // executed before a commit that lost it is among the uncommitted rows already.
        if (ConnectionLost()) {
            if (!executed) ++FUnsentRows;
            throw;
        }
        if (row <= 20 && !FAllDatesText.isEmpty()) {
            TLog::GetLogger().Error(QStringLiteral("In TUniDBWriter.Write, All Date: ") + FAllDatesText);
            FAllDatesText.clear();
        }
        throw Exception(StatementError(query.SQL(), MessageOf(e)));
    }
    FAllDatesText.clear();
}

void TOneByOneExecutor::CommitBlock(std::int64_t failingRows, bool startNext) {
    try {
        Connection().Commit();
    } catch (const std::exception& e) {
        // A connection that is gone took the block with it: its rows stay uncommitted, not
        // written and not refused, and nothing more is started on the connection.
        if (ConnectionLost()) throw;
        // The database rolled back every row since the last commit, not only the last one:
        // all of them are lost. The last `failingRows` fail with the call that commits.
        FLostRows.Rows += std::max<std::int64_t>(FUncommitted - failingRows, 0);
        FLostRows.Message = StatementError(Query().SQL(), MessageOf(e));
        FUncommitted = 0;
        if (startNext) RestartTransaction();
        throw;
    }
    FUncommitted = 0;
    if (startNext) Connection().StartTransaction();
}

void TOneByOneExecutor::RestartTransaction() {
    // After a failed commit the next rows start a block of their own, as far as the
    // connection still allows; when it does not, they fail on their own.
    try {
        if (Connection().InTransaction()) Connection().Rollback();
    } catch (const std::exception&) {
    }
    try {
        Connection().StartTransaction();
    } catch (const std::exception&) {
    }
}

void TOneByOneExecutor::Finish() {
    if (UsesTransactions() && Connection().InTransaction()) {
        try {
            CommitBlock(0, false);
        } catch (const std::exception& e) {
            // Nothing of the open transaction stays behind for the next run on the connection.
            try {
                if (Connection().InTransaction()) Connection().Rollback();
            } catch (const std::exception&) {
            }
            throw Exception(QStringLiteral("The last commit failed: ") + MessageOf(e));
        }
    }
    if (!Creator().HasLobColumns() && Query().Prepared()) Query().Unprepare();
    FAllDatesText.clear();
}
