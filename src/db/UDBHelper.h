#pragma once

#include "dbaccess/UFieldKind.h"
#include "platform/UObject.h"

#include <QString>
#include <QStringList>

// Answers every SQL question whose answer depends on the database: quoting, row limits,
// string-to-date functions, upsert statements, large-object type names, transactions.
// Helpers hold no state.
class TDBHelper : public TObject {
public:
    // The base helper leaves names as they are.
    virtual QString QuoteName(const QString& name) const { return name; }
    // The text as a string literal's body: every "'" doubled.
    virtual QString QuoteString(const QString& text) const;
    // The text as the body of a string literal that means the text whatever the server's
    // settings; escapeForm tells that the body must be opened with E' instead of '.
    virtual QString QuoteLiteralBody(const QString& text, bool& escapeForm) const;
    // The whole string literal of the text, quotes (and an E when needed) included.
    QString QuoteLiteral(const QString& text) const;
    virtual bool UseTransactions() const { return true; }
    virtual int GetCommitCount() const { return 1000; }
    // An insert-or-update of one row: values[i] is the value text (a parameter marker or a
    // literal) of columns[i]; the key column must be one of the columns (throws otherwise).
    virtual QString GetUpsertSQL(const QString& schema, const QString& table, const QStringList& values,
                                 const QStringList& columns, const QString& keyColumn) const;
    virtual QString GetParamExpression(const QString& paramName, const QString& columnType) const;
    virtual QString GetLobParamExpression(const QString& paramName, const QString& columnType) const;
    virtual QString GetCurrentDateFunction() const { return {}; }
    virtual bool NeedsStringToDateFunction() const { return false; }
    // The function that turns a text into a value of the field type; throws for a helper that
    // needs one but does not say which.
    virtual QString GetStringToDateFunction(TFieldType fieldType) const;
    // A cheap statement that proves a connection works.
    virtual QString GetTestSQL() const { return {}; }
    // A query of one row and one column, 1 when the session's open transaction holds changes
    // not yet committed, else 0; empty when the database cannot tell.
    virtual QString GetPendingChangesSQL() const { return {}; }
    // The statement reduced to its first n rows.
    virtual QString AddRowLimit(const QString& statement, qint64 n) const { (void)n; return statement; }
    virtual QString GetDateSelectExpression(const QString& column, const QString& format) const;
    virtual QString GetNumberSelectExpression(const QString& column, const QString& format) const;
    virtual QString GetBlobTypeName() const { return QStringLiteral("BLOB"); }
    virtual QString GetClobTypeName() const { return QStringLiteral("CLOB"); }
    // Whether the reader may count the statement's rows with a count(*) around it.
    virtual bool CanCountRecords(const QString& statement) const { (void)statement; return true; }
    virtual void AddExtraTypeNames(QStringList& list) const { (void)list; }

    // QuoteName(table), preceded by QuoteName(schema) + "." when the schema is not blank.
    QString GetQualifiedName(const QString& schema, const QString& table) const;
    // QuoteName of every item, joined by ",".
    QString JoinQuotedNames(const QStringList& names) const;

protected:
    // A well-formed double-quoted identifier: inner quotes doubled. A name that already is
    // such an identifier is returned as it is, so quoting twice changes nothing.
    static QString DoubleQuoteIdentifier(const QString& name);
    struct TUpsertParts {
        QString Qualified, Columns, Values, Assignments, KeyCondition;
    };
    TUpsertParts UpsertParts(const QString& schema, const QString& table, const QStringList& values,
                             const QStringList& columns, const QString& keyColumn) const;
};
