#pragma once

#include "db/UDBHelper.h"

// Oracle's dialect.
class TOracleDBHelper : public TDBHelper {
public:
    // The name in double quotes (a name already so quoted stays). Oracle names cannot hold a
    // double quote at all, so such a name is refused: no statement could reach it.
    QString QuoteName(const QString& name) const override;
    // MERGE INTO … USING dual ON (key) WHEN MATCHED … WHEN NOT MATCHED …
    QString GetUpsertSQL(const QString& schema, const QString& table, const QStringList& values,
                         const QStringList& columns, const QString& keyColumn) const override;
    // TO_DSINTERVAL(:p) for an INTERVAL DAY TO SECOND column, which takes "0 13:45:00".
    QString GetParamExpression(const QString& paramName, const QString& columnType) const override;
    QString GetCurrentDateFunction() const override { return QStringLiteral("sysdate"); }
    bool NeedsStringToDateFunction() const override { return true; }
    // to_date for date and time kinds, to_timestamp and to_timestamp_tz for time stamps.
    QString GetStringToDateFunction(TFieldType fieldType) const override;
    QString GetTestSQL() const override { return QStringLiteral("select sysdate from dual"); }
    // A transaction gets its id with its first change.
    QString GetPendingChangesSQL() const override {
        return QStringLiteral("select case when dbms_transaction.local_transaction_id is null then 0 else 1 end from dual");
    }
    // The statement as an inline view limited by ROWNUM, so its own WHERE, OR, GROUP BY and
    // ORDER BY keep their meaning and the first n rows are those of its order.
    QString AddRowLimit(const QString& statement, qint64 n) const override;
    QString GetDateSelectExpression(const QString& column, const QString& format) const override;
    QString GetNumberSelectExpression(const QString& column, const QString& format) const override;
    // Oracle cannot count a PIVOT/UNPIVOT statement wrapped in count(*).
    bool CanCountRecords(const QString& statement) const override;
};
