#pragma once

#include <QString>
#include <QStringList>

// Splits a script into the statements a server runs one at a time.
// Understands single-quoted literals (with '' inside), double-quoted names, "--" line comments,
// "/* */" block comments, PostgreSQL dollar quoting ($$ … $$, $tag$ … $tag$) and, for Oracle,
// PL/SQL blocks (DECLARE, BEGIN, CREATE … FUNCTION/PROCEDURE/PACKAGE/TRIGGER/TYPE) that end at a
// line holding only "/". A line holding only "/" also ends a plain Oracle statement.
// Plain statements lose their terminating ";" (Oracle refuses it); PL/SQL blocks keep theirs.
// Statements that hold nothing but comments and blanks are dropped.
class TSqlStatementSplitter {
public:
    enum TDialect { Postgres, Oracle };

    struct TStatement {
        QString Text;
        int Line = 1;  // 1-based line of the script where the statement starts
    };

    static QList<TStatement> Split(const QString& script, TDialect dialect);
    static QStringList SplitTexts(const QString& script, TDialect dialect);
};
